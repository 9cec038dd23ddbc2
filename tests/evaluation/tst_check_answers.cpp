/*
 * These tests drive the real window through its button to check how a pupil's entries are judged,
 * counted and shown. Each judging test creates the picture folder and a fresh window, puts known
 * values and entries into an open exercise, presses the button and reads back the counts, picture,
 * table and button text. The button's text carries the state: Start or Next opens an exercise,
 * Check judges it, and a check that fails leaves it at Check. The number settings are shared by
 * the whole process, so they are put back after each test.
 */
#include "test_support.h"

#include "app/kestrin1.h"
#include "evaluation/check_answers.h"
#include "evaluation/evaluation_table.h"
#include "exercise/answer_panel.h"
#include "runtime/number_settings.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QtTest>

namespace {

// Opens a new exercise and replaces it by a hand-made one: a triangle panel with three open
// fields holding `values` and the pupil's `entries`.
void setUpExercise(TfKestrin &window, const std::array<double, 3> &values,
                   const QStringList &entries)
{
    // The button must not be at Check, or the press below would judge the previous exercise
    // instead of opening a new one.
    QVERIFY(window.btTest->text() == "Start" || window.btTest->text() == "Next");
    QVERIFY(!pressButton(window).shown);
    GivenTable given{};
    // The zeroed table marks no cell as given, so all three fields stay open for the entries
    // written below. The panel is set up before the values and texts go in.
    SetupAnswerPanel(0, window.labels(), window.edits(), given);
    for (int c = 0; c < 3; ++c) {
        window.values()[0][c] = values[c];
        window.edits()[0][c]->setText(entries[c]);
    }
}

// Reads the figures from top to bottom: exercises, correct, wrong, success rate. The texts keep
// their leading blanks, so comparing them checks the layout too.
QStringList evaluationColumn(const TfKestrin &window)
{
    QStringList column;
    for (int row = 0; row < 4; ++row) {
        column << window.sgEval->item(row, 1)->text();
    }
    return column;
}

QImage pictureFile(const QString &name)
{
    return QImage(assetsFolder() + "/" + name);
}

} // namespace

// Qt Test runs a slot once for each row of its _data partner, and each run builds its own window,
// so the counts start from zero and no row depends on another.
class CheckAnswersTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row as well as each plain test, so the comma settings of one test can't
    // change how the next one reads "0.125".
    void cleanup() { SetNumberSettings(NumberSettings{}); }

    void judgesAtTheHundredth_data();
    void judgesAtTheHundredth();
    void countsAndLaysOutTheTable();
    void successRateRoundsHalvesToEven_data();
    void successRateRoundsHalvesToEven();
    void readsEntriesWithTheLocaleSeparator();
    void errorLeavesTheCheckUndone_data();
    void errorLeavesTheCheckUndone();
    void missingPictureCountsNothing_data();
    void missingPictureCountsNothing();
    void formatCount_data();
    void formatCount();
};

void CheckAnswersTest::judgesAtTheHundredth_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("correct");
    // 100 * 0.125 = 12.5 rounds to 12, so 0.12 and 0.125 pass and 0.13 does not.
    QTest::newRow("0.125 vs 0.12") << 0.125 << "0.12" << true;
    QTest::newRow("0.125 vs 0.125") << 0.125 << "0.125" << true;
    QTest::newRow("0.125 vs 0.13") << 0.125 << "0.13" << false;
    // The entry is rounded too: 224.5 goes to 224.
    QTest::newRow("2.24 vs 2.245") << 2.24 << "2.245" << true;
    QTest::newRow("2.25 vs 2.245") << 2.25 << "2.245" << false;
    // A value is judged on its three-decimal display.
    QTest::newRow("2.2451 vs 2.24") << 2.2451 << "2.24" << true;
    // Taken directly, 224.51 would round to 225 and this entry would pass. The display gives
    // 2.245, whose hundredfold 224.5 goes to 224, so 2.24 passes and 2.25 fails.
    QTest::newRow("2.2451 vs 2.25") << 2.2451 << "2.25" << false;
    // An empty field reads as 0. The value 0.004 gives 0.4, which rounds to 0 and agrees; 0.006
    // gives 0.6, which rounds to 1 and does not.
    QTest::newRow("empty vs 0.004") << 0.004 << "" << true;
    QTest::newRow("empty vs 0.006") << 0.006 << "" << false;
    // The value shows as 31.812 and its hundredfold rounds to 3181, as does that of 31.81 once the
    // blanks and the tab are dropped.
    QTest::newRow("blanks around") << 31.8119 << "  31.81\t" << true;
    QTest::newRow("whole value") << 34.0 << "34" << true;
    QTest::newRow("off by a hundredth") << 34.0 << "34.01" << false;
    QTest::newRow("negative entry") << 3.0 << "-3" << false;
}

void CheckAnswersTest::judgesAtTheHundredth()
{
    QFETCH(double, value);
    QFETCH(QString, entry);
    QFETCH(bool, correct);
    pictureFolder pictures;
    auto window = makeWindow();
    // Two locked-looking fields that agree, and the field under test last, so that every
    // visible field is seen to take part.
    setUpExercise(*window, {12, 9, value}, {"12", "9", entry});
    const SeenMessageBox box = pressButton(*window);
    QVERIFY2(!box.shown, qPrintable(box.text));
    QCOMPARE(window->correctCount(), correct ? 1 : 0);
    QCOMPARE(window->imEval->picture(), pictureFile(correct ? "correct.png" : "false.png"));
    QCOMPARE(window->btTest->text(), QString("Next"));
}

void CheckAnswersTest::countsAndLaysOutTheTable()
{
    pictureFolder pictures;
    auto window = makeWindow();
    setUpExercise(*window, {12, 9, 15}, {"12", "9", "15"});
    pressButton(*window);
    QCOMPARE(evaluationColumn(*window), QStringList({"    1", "    1", "    0", " 100%"}));

    setUpExercise(*window, {12, 9, 15}, {"12", "9", "14"});
    // While the next exercise is open the table still shows the last check.
    QCOMPARE(evaluationColumn(*window), QStringList({"    1", "    1", "    0", " 100%"}));
    // An exercise counts from the moment it is opened, so the window is already at 2 while the
    // table, written by a completed check, still says 1.
    QCOMPARE(window->exercises(), 2);
    QVERIFY(window->imEval->picture().isNull());
    pressButton(*window);
    QCOMPARE(evaluationColumn(*window), QStringList({"    2", "    1", "    1", "  50%"}));

    // A hidden field is not judged, whatever it holds.
    setUpExercise(*window, {12, 9, 15}, {"12", "9", "15"});
    window->edT2ac->setText("not a number");
    pressButton(*window);
    // Two of three is 66.7, shown as 67%. Had the hidden field been read, its text would have
    // ended the check with an error and the table would still show two exercises.
    QCOMPARE(evaluationColumn(*window), QStringList({"    3", "    2", "    1", "  67%"}));
}

void CheckAnswersTest::successRateRoundsHalvesToEven_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<int>("exercises");
    QTest::addColumn<QString>("rate");
    // 12.5 goes down to the even 12, where rounding halves up would give 13. In the next row 37.5
    // goes up to the even 38, which rules out simply cutting the fraction off.
    QTest::newRow("1 of 8") << 1 << 8 << "  12%";
    QTest::newRow("3 of 8") << 3 << 8 << "  38%";
    QTest::newRow("2 of 3") << 2 << 3 << "  67%";
    QTest::newRow("0 of 1") << 0 << 1 << "   0%";
}

void CheckAnswersTest::successRateRoundsHalvesToEven()
{
    QFETCH(int, correct);
    QFETCH(int, exercises);
    QFETCH(QString, rate);
    pictureFolder pictures;
    auto window = makeWindow();
    // The first `correct` exercises are answered right and the rest wrong, in one window, so the
    // counts add up.
    for (int i = 0; i < exercises; ++i) {
        setUpExercise(*window, {12, 9, 15}, {"12", "9", i < correct ? "15" : "16"});
        pressButton(*window);
    }
    QCOMPARE(window->sgEval->item(3, 1)->text(), rate);
    QCOMPARE(window->sgEval->item(2, 1)->text().trimmed().toInt(), exercises - correct);
}

void CheckAnswersTest::readsEntriesWithTheLocaleSeparator()
{
    SetNumberSettings(NumberSettings{u',', u'.'});
    pictureFolder pictures;
    auto window = makeWindow();
    setUpExercise(*window, {12.5, 9, 15}, {"12,5", "9", "15"});
    pressButton(*window);
    QCOMPARE(window->correctCount(), 1);

    // The point is the second separator in these settings and is refused, not skipped or read as a
    // decimal point. The count stays at 1 from the check above.
    setUpExercise(*window, {12.5, 9, 15}, {"12.5", "9", "15"});
    const SeenMessageBox box = pressButton(*window);
    QCOMPARE(box.text, QString("\"12.5\" is an invalid float"));
    QCOMPARE(window->correctCount(), 1);
}

void CheckAnswersTest::errorLeavesTheCheckUndone_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a number") << "abc"
                                  << "\"abc\" is an invalid float";
    QTest::newRow("comma in a point locale") << "12,5"
                                             << "\"12,5\" is an invalid float";
    // 1e17 is a readable number, but its hundredfold 1e19 exceeds the largest signed 64-bit
    // integer, about 9.22e18. The failure comes from the rounding, hence a different message from
    // that of unreadable text.
    QTest::newRow("hundredfold beyond 64 bits") << "1e17"
                                                << "Invalid floating point operation";
    QTest::newRow("infinite") << "Inf"
                              << "Invalid floating point operation";
    QTest::newRow("not a number word") << "NaN"
                                       << "Invalid floating point operation";
}

void CheckAnswersTest::errorLeavesTheCheckUndone()
{
    QFETCH(QString, entry);
    QFETCH(QString, message);
    pictureFolder pictures;
    auto window = makeWindow();
    setUpExercise(*window, {12, 9, 15}, {"12", "9", "15"});
    pressButton(*window);
    // The earlier right answer gives the table real figures, so a failed check that altered or
    // cleared them would be noticed.
    const QStringList tableBefore = evaluationColumn(*window);

    // The first field already disagrees; the bad entry in the last one still ends the check.
    setUpExercise(*window, {12, 9, 15}, {"13", "9", entry});
    const SeenMessageBox box = pressButton(*window);
    QVERIFY(box.shown);
    QCOMPARE(box.icon, int(QMessageBox::Critical));
    QCOMPARE(box.text, message);
    QCOMPARE(window->btTest->text(), QString("Check"));
    QCOMPARE(window->correctCount(), 1);
    QCOMPARE(evaluationColumn(*window), tableBefore);
    QVERIFY(window->imEval->picture().isNull());

    // Mended, the exercise is judged and counted once.
    window->edT1ac->setText("12");
    // Both fields need mending, since the first held a wrong but readable 13.
    window->edT1ab->setText("15");
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->correctCount(), 2);
    QCOMPARE(evaluationColumn(*window), QStringList({"    2", "    2", "    0", " 100%"}));
}

void CheckAnswersTest::missingPictureCountsNothing_data()
{
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("replacement"); // "" absent, "dir" a folder, "text" not a PNG
    QTest::addColumn<bool>("answerRight");
    // A right answer needs correct.png and a wrong one false.png, so `answerRight` must match the
    // missing picture for the check to ask for it.
    QTest::newRow("correct.png absent") << "correct.png"
                                        << "" << true;
    QTest::newRow("false.png absent") << "false.png"
                                      << "" << false;
    QTest::newRow("correct.png a folder") << "correct.png"
                                          << "dir" << true;
    QTest::newRow("false.png not a picture") << "false.png"
                                             << "text" << false;
}

void CheckAnswersTest::missingPictureCountsNothing()
{
    QFETCH(QString, missing);
    QFETCH(QString, replacement);
    QFETCH(bool, answerRight);
    pictureFolder pictures;
    // The bare name is resolved against the current folder, so the picture folder has to be set up
    // before this line.
    QFile::remove(missing);
    if (replacement == "dir") {
        QVERIFY(QDir().mkdir(missing));
    } else if (replacement == "text") {
        QFile file(missing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture\n");
    }
    auto window = makeWindow();
    setUpExercise(*window, {12, 9, 15}, {"12", "9", answerRight ? "15" : "14"});
    const SeenMessageBox box = pressButton(*window);
    QVERIFY(box.shown);
    // An absent file and a folder in its place give the same full message. For a file that opens
    // but holds no picture, only the quoted file name is required.
    if (replacement != "text") {
        QCOMPARE(box.text, QString("Unable to open file \"%1\"").arg(missing));
    } else {
        QVERIFY2(box.text.contains("\"" + missing + "\""), qPrintable(box.text));
    }
    QCOMPARE(window->correctCount(), 0);
    QCOMPARE(window->btTest->text(), QString("Check"));
    // The cell exists but is empty until a first check succeeds.
    QCOMPARE(window->sgEval->item(0, 1)->text(), QString());

    // With the picture back, the same check counts once.
    QDir(missing).removeRecursively();
    // Between them, the two removals clear a folder or a plain file. QFile::copy does not
    // overwrite, so the name must be free first.
    QFile::remove(missing);
    QVERIFY(QFile::copy(assetsFolder() + "/" + missing, missing));
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->correctCount(), answerRight ? 1 : 0);
    QCOMPARE(window->sgEval->item(0, 1)->text(), QString("    1"));
}

void CheckAnswersTest::formatCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << ""
                       << "    0";
    QTest::newRow("7") << 7 << ""
                       << "    7";
    QTest::newRow("42") << 42 << ""
                        << "   42";
    QTest::newRow("100") << 100 << ""
                         << "  100";
    // Shorter counts are padded to five characters, but the blanks stop at two, so four digits
    // make six characters.
    QTest::newRow("1000") << 1000 << ""
                          << "  1000";
    QTest::newRow("7%") << 7 << "%"
                        << "   7%";
    QTest::newRow("42%") << 42 << "%"
                         << "  42%";
    // The suffix takes the place of one blank: 100 has two blanks before it, 100% has one, and
    // both are five characters wide.
    QTest::newRow("100%") << 100 << "%"
                          << " 100%";
}

void CheckAnswersTest::formatCount()
{
    QFETCH(int, n);
    QFETCH(QString, suffix);
    QFETCH(QString, text);
    QCOMPARE(FormatCount(n, suffix), text);
}

QTEST_MAIN(CheckAnswersTest)
#include "tst_check_answers.moc"
