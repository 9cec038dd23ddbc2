/*
 * Drives the test's cycle of Start, Check and Next through the real button and menu items, then
 * reads the window's captions, counters, tables, pictures and focus. The button's caption is the
 * state: a press on Start or Next gives an exercise, a press on Check evaluates it, so two presses
 * make one full round. Actions that may open a message box run through helpers that close it and
 * return what was seen, since a modal box would otherwise block the test. Each test builds its own
 * window, and the shared random generator is seeded again before each one.
 */
#include "test_support.h"

#include "app/kestrin1.h"
#include "exercise/answer_panel.h"
#include "runtime/random.h"
#include "triangle/exercise_types.h"
#include "widgets/answer_field.h"

#include <QMessageBox>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The position in the list is the type's index, so mExercises1 stands for type 0.
QList<QAction *> typeItems(TfKestrin &window)
{
    return {window.mExercises1, window.mExercises2, window.mExercises3, window.mExercises4,
            window.mExercises5};
}

// Exercise numbers count from 1, types from 0.
QString title(int number, int type)
{
    return QString("Exercice %1: %2.").arg(number).arg(ExerciseNames[type]);
}

} // namespace

class TestControllerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so the draws
    // don't depend on which tests ran earlier or on their order.
    void init() { RandSeed(20261221); }

    void transitions_data();
    void transitions();
    void cycleStartCheckNext();
    void noTypeSelected_data();
    void noTypeSelected();
    void toggleFollowsTheCheckMark();
    void drawsOnlySelectedTypes_data();
    void drawsOnlySelectedTypes();
    void newTestInTheMiddleOfAnExercise();
    void changingTypesLeavesTheExercise();
    void onlyExactCaptionsStartAnExercise();
    void focusGoesToTheFirstOpenField();
    void focusEndsWhereTheWalkEnds();
    void aboutBox();
    void otherBoxesArePlainText_data();
    void otherBoxesArePlainText();
    void exitClosesTheWindow();
};

// The test's states, told apart by the button's caption.
void TestControllerTest::transitions_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("typeSelected");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("exercisesAfter");
    QTest::addColumn<bool>("boxShown");
    const QStringList states{"Start", "Check", "Next"};
    // From Ready no exercise has been given; Answering and Reviewing are in exercise 1.
    const auto exercisesIn = [](const QString &state) { return state == "Start" ? 0 : 1; };
    // Start and Next both lead to Check and add one exercise: 0 becomes 1 from Start, 1 becomes 2
    // from Next. Without a selected type they keep state and count and show a box. Check doesn't
    // ask for a selection, so it has a single button row.
    for (const QString &from : states) {
        const QByteArray name = from.toLatin1();
        if (from != "Check") {
            QTest::newRow(name + " button, a type selected")
                << from << "button" << true << "Check" << exercisesIn(from) + 1 << false;
            QTest::newRow(name + " button, no type selected")
                << from << "button" << false << from << exercisesIn(from) << true;
        } else {
            QTest::newRow(name + " button") << from << "button" << true << "Next" << 1 << false;
        }
        QTest::newRow(name + " Test > New") << from << "new" << true << "Start" << 0 << false;
        QTest::newRow(name + " toggle a type")
            << from << "toggle" << true << from << exercisesIn(from) << false;
        QTest::newRow(name + " About")
            << from << "about" << true << from << exercisesIn(from) << true;
    }
}

void TestControllerTest::transitions()
{
    QFETCH(QString, from);
    QFETCH(QString, event);
    QFETCH(bool, typeSelected);
    QFETCH(QString, to);
    QFETCH(int, exercisesAfter);
    QFETCH(bool, boxShown);
    pictureFolder pictures;
    auto window = makeWindow();
    // Reaches the state by real presses: none for Start, one for Check, two for Next. A box on the
    // way fails the row instead of letting the loop run on.
    while (window->btTest->text() != from) {
        QVERIFY(!pressButton(*window).shown);
    }
    // Cleared only now, because the presses above need a selected type.
    if (!typeSelected) {
        selectTypes(*window, {});
    }
    SeenMessageBox box;
    if (event == "button") {
        box = pressButton(*window);
    } else if (event == "new") {
        // No box is expected here, but one that did open would be closed and reported by the
        // comparison below.
        box = runClosingMessageBox([&] { window->mTestNew->trigger(); });
    } else if (event == "toggle") {
        box = runClosingMessageBox([&] { window->mExercises2->trigger(); });
    } else {
        box = runClosingMessageBox([&] { window->mHelpAbout->trigger(); });
    }
    QCOMPARE(box.shown, boxShown);
    QCOMPARE(window->btTest->text(), to);
    QCOMPARE(window->exercises(), exercisesAfter);
}

void TestControllerTest::cycleStartCheckNext()
{
    pictureFolder pictures;
    auto window = makeWindow();
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Check"));
    QCOMPARE(window->exercises(), 1);
    // Type 0 is certain here and for the second exercise because a fresh window has only the first
    // type selected.
    QCOMPARE(window->laQuestion->text(), title(1, 0));
    // The check writes the table; the next exercise clears the picture but keeps the table.
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Next"));
    QVERIFY(!window->imEval->picture().isNull());
    // The number is padded with blanks to five characters, and the comparison includes them.
    QCOMPARE(window->sgEval->item(0, 1)->text(), QString("    1"));
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Check"));
    QCOMPARE(window->laQuestion->text(), title(2, 0));
    QVERIFY(window->imEval->picture().isNull());
    QCOMPARE(window->sgEval->item(0, 1)->text(), QString("    1"));
}

void TestControllerTest::noTypeSelected_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("Ready") << "Start";
    QTest::newRow("Reviewing") << "Next";
}

void TestControllerTest::noTypeSelected()
{
    QFETCH(QString, caption);
    pictureFolder pictures;
    auto window = makeWindow();
    // Two presses give an exercise and check it, which leaves the caption at Next.
    if (caption == "Next") {
        pressButton(*window);
        pressButton(*window);
    }
    QCOMPARE(window->btTest->text(), caption);
    const int exercises = window->exercises();
    const QString question = window->laQuestion->text();
    selectTypes(*window, {});
    QCOMPARE(window->exerciseTypes(), (std::array<bool, 5>{}));
    // The second click shows that the first refusal changed nothing: the same box returns, with
    // caption, count and question as before.
    for (int click = 0; click < 2; ++click) {
        const SeenMessageBox box = pressButton(*window);
        QVERIFY(box.shown);
        QCOMPARE(box.title, QString("Trigonometry test"));
        QCOMPARE(box.text, QString("You must select at least one exercise type!"));
        QCOMPARE(box.icon, int(QMessageBox::Critical));
        QCOMPARE(window->btTest->text(), caption);
        QCOMPARE(window->exercises(), exercises);
        QCOMPARE(window->laQuestion->text(), question);
    }
}

void TestControllerTest::toggleFollowsTheCheckMark()
{
    auto window = makeWindow();
    const QList<QAction *> items = typeItems(*window);
    for (int type = 0; type < 5; ++type) {
        const bool before = items[type]->isChecked();
        items[type]->trigger(); // as a click in the menu
        QCOMPARE(items[type]->isChecked(), !before);
        QCOMPARE(window->exerciseTypes()[type], !before);
    }
    // The handler itself toggles, also when called from code.
    window->mExercises3Click(nullptr);
    QCOMPARE(window->mExercises3->isChecked(), false);
    QCOMPARE(window->exerciseTypes()[2], false);
}

void TestControllerTest::drawsOnlySelectedTypes_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("law of sines only") << QList<int>{4};
    QTest::newRow("similar and oblique") << QList<int>{1, 3};
    QTest::newRow("all five") << QList<int>{0, 1, 2, 3, 4};
}

void TestControllerTest::drawsOnlySelectedTypes()
{
    QFETCH(QList<int>, selected);
    pictureFolder pictures;
    auto window = makeWindow();
    selectTypes(*window, selected);
    std::array<int, 5> seen{};
    // 200 exercises for each selected type make 200 the expected count in every row: 400 draws for
    // two types, 1000 for five.
    const int exercises = 200 * int(selected.size());
    for (int i = 1; i <= exercises; ++i) {
        pressButton(*window);
        const int type = window->exerciseType();
        QVERIFY2(selected.contains(type), qPrintable(QString::number(type)));
        QCOMPARE(window->laQuestion->text(), title(i, type));
        ++seen[type];
        // Checks the exercise, so that the next turn's press gives a new one and the number in the
        // title rises by one each time.
        pressButton(*window);
    }
    // Every selected type comes up about equally often.
    for (int type : selected) {
        // With a single type the count is exactly 200. With two or five the standard deviation is
        // about 10 or 13, so a margin of 60 leaves ample room for chance. The fixed seed makes the
        // outcome repeatable.
        QVERIFY2(seen[type] > 140 && seen[type] < 260, qPrintable(QString::number(seen[type])));
    }
}

void TestControllerTest::newTestInTheMiddleOfAnExercise()
{
    pictureFolder pictures;
    auto window = makeWindow();
    pressButton(*window);
    pressButton(*window);
    pressButton(*window); // the second exercise is open
    QCOMPARE(window->btTest->text(), QString("Check"));
    std::array<bool, 6> lockedBefore{};
    // The first three fields of the top row are enough to compare the locks before and after the
    // reset.
    for (int c = 0; c < 3; ++c) {
        lockedBefore[c] = window->edits()[0][c]->isReadOnly();
    }
    // Gives the reset some text to remove; without it the check for empty fields could pass with
    // nothing cleared.
    window->edT1ab->setText("12");
    window->mTestNew->trigger();
    QCOMPARE(window->laQuestion->text(), QString("Exercise."));
    QCOMPARE(window->btTest->text(), QString("Start"));
    QCOMPARE(window->exercises(), 0);
    QCOMPARE(window->correctCount(), 0);
    QVERIFY(window->imEval->picture().isNull());
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(window->sgEval->item(row, 1)->text(), QString());
    }
    for (const auto &row : window->edits()) {
        for (QLineEdit *edit : row) {
            // The grid has null entries where there is no field.
            QVERIFY(!edit || edit->text().isEmpty());
        }
    }
    // The panel keeps the layout and the locks of the last exercise until the next one.
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(window->edits()[0][c]->isReadOnly(), lockedBefore[c]);
    }
    QVERIFY(window->edT2ac->isHidden());
    const QImage figure = window->imExercise->picture();
    QCOMPARE(figure.pixelColor(0, 0), QColor(Qt::black));
    // The copy starts one pixel in, past the border whose corner was just compared. The first byte
    // of the one-bit image holds the eight leftmost pixels of its top row.
    QCOMPARE(figure.copy(1, 1, 898, 498).convertToFormat(QImage::Format_Mono).bits()[0], uchar(0));
    // The counter starts over, so this is exercise 1 again although two were given before the
    // reset.
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->laQuestion->text(), title(1, 0));
}

void TestControllerTest::changingTypesLeavesTheExercise()
{
    pictureFolder pictures;
    auto window = makeWindow();
    pressButton(*window);
    const ValueTable values = window->values();
    const QString question = window->laQuestion->text();
    // Type 4 is switched on before type 0 is switched off, so the selection isn't empty in
    // between.
    window->mExercises5->trigger();
    window->mExercises1->trigger();
    QCOMPARE(window->values(), values);
    QCOMPARE(window->laQuestion->text(), question);
    QCOMPARE(window->exercises(), 1);
    QCOMPARE(window->btTest->text(), QString("Check"));
    // The first press checks the open exercise and the second draws the next one, where the new
    // selection first takes effect. Only type 4 is left to draw.
    pressButton(*window);
    pressButton(*window);
    QCOMPARE(window->exerciseType(), 4);
}

void TestControllerTest::onlyExactCaptionsStartAnExercise()
{
    pictureFolder pictures;
    auto window = makeWindow();
    pressButton(*window);
    QCOMPARE(window->exercises(), 1);
    // The captions differ from the real ones in case or by a trailing blank. The unchanged count
    // is what tells a check from a new exercise.
    for (const char *caption : {"next", "Start ", "START"}) {
        window->btTest->setText(caption);
        QVERIFY(!pressButton(*window).shown);
        // Any other caption runs the check.
        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(window->exercises(), 1);
    }
}

void TestControllerTest::focusGoesToTheFirstOpenField()
{
    pictureFolder pictures;
    auto window = makeWindow();
    selectTypes(*window, {0, 1, 2, 3, 4});
    // Focus is only reported for an active window, so the window has to be shown and active before
    // the first press.
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Sixty draws from all five types let the layouts and locks vary.
    for (int i = 0; i < 60; ++i) {
        pressButton(*window);
        QLineEdit *first = nullptr;
        // Searches row by row from the left and stops both loops at the first hit. isHidden asks
        // about the field itself, not about whether its parents are shown.
        for (int r = 0; r < 2 && !first; ++r) {
            for (int c = 0; c < 6 && !first; ++c) {
                QLineEdit *edit = window->edits()[r][c];
                if (edit && !edit->isHidden() && !edit->isReadOnly()) {
                    first = edit;
                }
            }
        }
        QVERIFY(first);
        QCOMPARE(QApplication::focusWidget(), first);
        // In type 2 the search has to pass over every field that comes before edFunc1 in the grid.
        if (window->exerciseType() == 2) {
            QCOMPARE(first, window->edFunc1);
        }
        pressButton(*window);
    }
}

// The focus of a new exercise goes straight to the field where giving it to every open field in
// turn, backwards through the grid, leaves it: also with fields hidden, locked or disabled in
// any mix, and nowhere when none is open.
void TestControllerTest::focusEndsWhereTheWalkEnds()
{
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // A generator of its own keeps these draws apart from the exercises' generator. The seed
    // matters: its 300 rounds must include a grid with no open field, so another seed, other odds
    // or fewer rounds can fail the last check.
    QRandomGenerator random(20261222);
    int nowhere = 0;
    for (int round = 0; round < 300; ++round) {
        for (const auto &row : window->edits()) {
            for (AnswerField *edit : row) {
                if (edit) {
                    // A field is shown in 3 of 4 draws, read-only in 1 of 3 and enabled in 4 of 5,
                    // each independent of the others.
                    edit->setVisible(random.bounded(4) != 0);
                    edit->setReadOnly(random.bounded(3) == 0);
                    edit->setEnabled(random.bounded(5) != 0);
                }
            }
        }
        // Gives the walk a known start. Focus stays here if no field takes it, and this is how an
        // empty result is recognised.
        window->btTest->setFocus();
        // Going backwards, the last field to accept focus is the first in reading order. Disabled
        // fields aren't filtered out here; Qt ignores setFocus on them. If the first field is
        // disabled and the second is open, focus ends on the second.
        for (int r = 1; r >= 0; --r) {
            for (int c = 5; c >= 0; --c) {
                QLineEdit *edit = window->edits()[r][c];
                if (edit && !edit->isHidden() && !edit->isReadOnly()) {
                    edit->setFocus();
                }
            }
        }
        QWidget *walked = QApplication::focusWidget();
        // Puts focus back, so firstOpenField can't find its answer in the focus the walk left
        // behind.
        window->btTest->setFocus();
        AnswerField *first = firstOpenField(window->edits());
        // A null result stands for no open field, which the walk shows as focus still on the
        // button.
        QCOMPARE(first ? static_cast<QWidget *>(first) : window->btTest, walked);
        nowhere += first ? 0 : 1;
    }
    QVERIFY(nowhere > 0); // the draws reached a grid without an open field
}

void TestControllerTest::aboutBox()
{
    auto window = makeWindow();
    const SeenMessageBox box = runClosingMessageBox([&] { window->mHelpAbout->trigger(); });
    QVERIFY(box.shown);
    QCOMPARE(box.icon, int(QMessageBox::Information));
    QCOMPARE(box.title, QString("About \"Kestrin1\""));
    QVERIFY(box.text.startsWith("Numerical trigonometry: Triangles.\r\n"
                                "Freeware mathematics exercise generator.\r\n\r\n"
                                "Version 1.0"));
    // All three line breaks belong to the beginning compared above, so the version line is the
    // last one.
    QCOMPARE(box.text.count("\r\n"), 3);
    QCOMPARE(window->btTest->text(), QString("Start"));
}

void TestControllerTest::otherBoxesArePlainText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("start"); // how the text begins

    QTest::newRow("About") << "About"
                           << "Numerical trigonometry: Triangles.\r\n";
    QTest::newRow("no type selected") << "no type"
                                      << "You must select at least one exercise type!";
}

// Like the error box, whose entries may hold markup, the program's other boxes show plain text
// and fit the screen.
void TestControllerTest::otherBoxesArePlainText()
{
    QFETCH(QString, box);
    QFETCH(QString, start);

    auto window = makeWindow();
    SeenMessageBox seen;
    if (box == QLatin1String("About")) {
        seen = runClosingMessageBox([&] { window->mHelpAbout->trigger(); });
    } else {
        // An empty selection makes the press on Start refuse and open the second box.
        selectTypes(*window, {});
        seen = pressButton(*window);
    }
    QVERIFY(seen.shown);
    QCOMPARE(seen.textFormat, int(Qt::PlainText));
    QVERIFY2(seen.text.startsWith(start), qPrintable(seen.text));
    QVERIFY(seen.available.contains(seen.frame));
}

void TestControllerTest::exitClosesTheWindow()
{
    auto window = makeWindow();
    window->show();
    // Makes the last check meaningful: a window that was not shown would count as invisible
    // without any exit.
    QVERIFY(window->isVisible());
    window->mTestExit->trigger();
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestControllerTest)
#include "tst_test_controller.moc"
