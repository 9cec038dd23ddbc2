#include "test_support.h"

#include "app/exercise_notice.h"
#include "app/kestrin1.h"
#include "exercise/answer_panel.h"
#include "runtime/number_settings.h"
#include "runtime/random.h"
#include "widgets/announcer.h"
#include "widgets/answer_field.h"

#include <QAccessible>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface) {
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    }
    return interface;
}

QString accessibleName(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

QString accessibleDescription(QObject *object)
{
    return accessible(object)->text(QAccessible::Description);
}

// Every shown field reads as its label's caption, and the label is its label to a screen reader.
void verifyFieldsNamedByLabels(const TfKestrin &window, const QString &where)
{
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = window.edits()[r][c];
            if (!edit || edit->isHidden()) {
                continue;
            }
            QLabel *label = window.labels()[r][c];
            QVERIFY2(accessibleName(edit) == label->text(),
                     qPrintable(where + ": " + edit->objectName() + " reads " +
                                accessibleName(edit) + ", its label " + label->text()));
            bool labelled = false;
            for (const auto &[other, relation] : accessible(edit)->relations(QAccessible::Label)) {
                labelled = labelled || other->object() == label;
            }
            QVERIFY2(labelled, qPrintable(where + ": " + edit->objectName()));
        }
    }
}

QStringList visibleFieldNames(const TfKestrin &window)
{
    QStringList names;
    for (const auto &row : window.edits()) {
        for (QLineEdit *edit : row) {
            if (edit && !edit->isHidden()) {
                names << accessibleName(edit);
            }
        }
    }
    return names;
}

QStringList evaluationCells(TfKestrin &window)
{
    QAccessibleTableInterface *table = accessible(window.sgEval)->tableInterface();
    QStringList cells;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 2; ++column) {
            cells << table->cellAt(row, column)->text(QAccessible::Name);
        }
    }
    return cells;
}

// The first field in grid order that is shown and open: where a new exercise puts the focus.
QLineEdit *firstOpenInGridOrder(const TfKestrin &window)
{
    for (const auto &row : window.edits()) {
        for (QLineEdit *edit : row) {
            if (edit && !edit->isHidden() && !edit->isReadOnly()) {
                return edit;
            }
        }
    }
    return nullptr;
}

// What a screen reader is told of the verdict: the notice, once; the focused button is not
// described by it, or the verdict would be spoken with the button's new caption as well.
void verifyVerdictTold(TfKestrin &window, const QString &verdict, const QString &where)
{
    const QString context = where + QStringLiteral(": ");
    QVERIFY2(
        accessibleDescription(window.btTest).isEmpty(),
        qPrintable(context + "the button is described " + accessibleDescription(window.btTest)));
    QVERIFY2(accessibleName(window.verdictNotice) == verdict,
             qPrintable(context + "the notice reads " + accessibleName(window.verdictNotice)));
    QVERIFY2(window.verdictNotice->isVisible() == !verdict.isEmpty(), qPrintable(context));
    QCOMPARE(accessible(window.verdictNotice)->state().invisible, verdict.isEmpty());
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldsReadAsTheirLabels_data();
    void fieldsReadAsTheirLabels();
    void namesFollowRecaptionedLabels();
    void resultPictureTellsTheVerdict_data();
    void resultPictureTellsTheVerdict();
    void figureSaysWhatItShows_data();
    void figureSaysWhatItShows();
    void flatFigureSaysItIsFlat();
    void picturesReadAsImages();
    void evaluationTableNamedWithItsHiddenHeaders();
    void verdictToldWithoutMovingTheFocus_data();
    void verdictToldWithoutMovingTheFocus();
    void newExerciseMovesTheFocusOnce_data();
    void newExerciseMovesTheFocusOnce();
    void newExerciseToldWithGivenAndAsked_data();
    void newExerciseToldWithGivenAndAsked();
    void summaryOfAHandMadeExercise_data();
    void summaryOfAHandMadeExercise();
};

void AccessibilityTest::fieldsReadAsTheirLabels_data()
{
    const QString ratio = QStringLiteral("(cos|sin|tan|cot|sec|csc)\\(α\\)");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("names"); // patterns, in grid order
    QTest::newRow("Pythagorean theorem") << 0 << QStringList{"Side AC", "Side BC", "Side AB"};
    QTest::newRow("similar right triangles")
        << 1 << QStringList{"Side AC", "Side BC", "Side AB", "Side A'C'", "Side B'C'", "Side A'B'"};
    QTest::newRow("trigonometric ratios")
        << 2 << QStringList{"Side AC", "Side BC", "Side AB", ratio, ratio, ratio};
    QTest::newRow("oblique triangles")
        << 3 << QStringList{"Side AC", "Side BC", "Side AB", "Length AD",
                            "Angle α", "Angle β", "Angle γ"};
    QTest::newRow("law of sines") << 4 << QStringList{"Side AC", "Side BC", "Side AB",
                                                      "Angle α", "Angle β", "Angle γ"};
}

void AccessibilityTest::fieldsReadAsTheirLabels()
{
    QFETCH(int, type);
    QFETCH(QStringList, names);
    auto window = makeWindow();
    // Before the first exercise all nine fields show with their design captions.
    QCOMPARE(visibleFieldNames(*window),
             QStringList({"Side AC", "Side BC", "Side AB", "cos(α)", "cos(α)", "cos(α)",
                          "Side A'C'", "Side B'C'", "Side A'B'"}));
    verifyFieldsNamedByLabels(*window, "start-up");

    selectTypes(*window, {type});
    QVERIFY(!pressButton(*window).shown);
    const QStringList shown = visibleFieldNames(*window);
    QCOMPARE(shown.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QRegularExpression pattern(QRegularExpression::anchoredPattern(names[i]));
        QVERIFY2(pattern.match(shown[i]).hasMatch(), qPrintable(shown[i]));
    }
    verifyFieldsNamedByLabels(*window, "exercise");
    // The captions carry no access letter, so the buddies bring no keyboard shortcut.
    for (const auto &row : window->labels()) {
        for (QLabel *label : row) {
            if (label) {
                QVERIFY(!label->text().contains('&'));
            }
        }
    }
}

// The function labels are recaptioned by every ratio exercise and by the oblique one; the names
// of their fields follow, whatever came before.
void AccessibilityTest::namesFollowRecaptionedLabels()
{
    RandSeed(20261222);
    auto window = makeWindow();
    pictureFolder pictures;
    selectTypes(*window, {0, 1, 2, 3, 4});
    for (int exercise = 1; exercise <= 60; ++exercise) {
        QVERIFY(!pressButton(*window).shown); // new exercise
        verifyFieldsNamedByLabels(*window, QStringLiteral("exercise %1").arg(exercise));
        QVERIFY(!pressButton(*window).shown); // check
    }
}

void AccessibilityTest::resultPictureTellsTheVerdict_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("right") << "3"
                           << "correct"
                           << QStringList{"Exercises", "Exercises: 1", "Correct", "Correct: 1",
                                          "False",     "False: 0",     "Success", "Success: 100%"};
    QTest::newRow("wrong") << "3.1"
                           << "false"
                           << QStringList{"Exercises", "Exercises: 1", "Correct", "Correct: 0",
                                          "False",     "False: 1",     "Success", "Success: 0%"};
}

void AccessibilityTest::resultPictureTellsTheVerdict()
{
    QFETCH(QString, entry);
    QFETCH(QString, verdict);
    QFETCH(QStringList, cells);
    const QStringList emptyCells{"Exercises", "", "Correct", "", "False", "", "Success", ""};
    pictureFolder pictures;
    auto window = makeWindow();
    QVERIFY(accessibleName(window->imEval).isEmpty());
    QCOMPARE(evaluationCells(*window), emptyCells);

    openThreeFourFive(*window, entry, "4");
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(accessibleName(window->imEval), verdict);
    QCOMPARE(evaluationCells(*window), cells);

    // The next exercise clears the picture, and the verdict with it; the table keeps its figures.
    QVERIFY(!pressButton(*window).shown);
    QVERIFY(window->imEval->picture().isNull());
    QVERIFY(accessibleName(window->imEval).isEmpty());
    QCOMPARE(evaluationCells(*window), cells);

    openThreeFourFive(*window, entry, "4");
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(accessibleName(window->imEval), verdict);
    window->mTestNew->trigger();
    QVERIFY(accessibleName(window->imEval).isEmpty());
    QCOMPARE(evaluationCells(*window), emptyCells);
}

void AccessibilityTest::figureSaysWhatItShows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("description");
    QTest::newRow("Pythagorean theorem") << 0 << "Right triangle ABC with the right angle at C";
    QTest::newRow("similar right triangles")
        << 1 << "Similar right triangles ABC and A'B'C' with the right angles at C and C'";
    QTest::newRow("trigonometric ratios") << 2 << "Right triangle ABC with the right angle at C";
    QTest::newRow("oblique triangles")
        << 3 << "Triangle ABC with the height from B to its foot D on the line AC";
    QTest::newRow("law of sines") << 4 << "Triangle ABC";
}

void AccessibilityTest::figureSaysWhatItShows()
{
    QFETCH(int, type);
    QFETCH(QString, description);
    auto window = makeWindow();
    QCOMPARE(accessibleName(window->imExercise), QString("Figure"));
    QCOMPARE(accessibleDescription(window->imExercise), QString("Empty figure"));
    selectTypes(*window, {type});
    // A drawn Pythagorean exercise is now and then the flat one, with its own description
    // (flatFigureSaysItIsFlat); this seed draws none.
    RandSeed(1);
    QVERIFY(!pressButton(*window).shown);
    QVERIFY(window->values()[0][1] != 0.0);
    QCOMPARE(accessibleName(window->imExercise), QString("Figure"));
    QCOMPARE(accessibleDescription(window->imExercise), description);
    window->mTestNew->trigger();
    QCOMPARE(accessibleDescription(window->imExercise), QString("Empty figure"));
}

// The Pythagorean exercise whose leg BC rounds to 0 draws the line AC with B at C; its
// description says so, and every other one of the type keeps the right triangle's.
void AccessibilityTest::flatFigureSaysItIsFlat()
{
    auto window = makeWindow();
    selectTypes(*window, {0});
    int flat = 0;
    for (std::uint32_t seed = 0; seed < 400; ++seed) {
        RandSeed(seed);
        QVERIFY(!pressButton(*window).shown);
        const ValueTable &values = window->values();
        const bool isFlat = values[0][1] == 0.0;
        flat += isFlat;
        QCOMPARE(accessibleDescription(window->imExercise),
                 isFlat ? QString("Flat triangle ABC: the line AC, with B at C")
                        : QString("Right triangle ABC with the right angle at C"));
        window->mTestNew->trigger();
    }
    QVERIFY(flat > 0);
}

// A screen reader skips fillers; both pictures are images, with their names and descriptions.
void AccessibilityTest::picturesReadAsImages()
{
    pictureFolder pictures;
    auto window = makeWindow();
    openThreeFourFive(*window, "3", "4");
    QVERIFY(!pressButton(*window).shown);
    for (ImageView *picture : {window->imExercise, window->imEval}) {
        QAccessibleInterface *interface = accessible(picture);
        QCOMPARE(interface->role(), QAccessible::Graphic);
        QCOMPARE(interface->object(), picture);
        QVERIFY(!interface->state().focusable);
    }
    QCOMPARE(accessibleName(window->imEval), QString("correct"));
    QCOMPARE(accessible(window->verdictNotice)->role(), QAccessible::Notification);
}

// The headers stay hidden, so the table looks as laid out; to a screen reader its columns and
// rows have names, and so has the table.
void AccessibilityTest::evaluationTableNamedWithItsHiddenHeaders()
{
    const QStringList titles{"Exercises", "Correct", "False", "Success"};
    auto window = makeWindow();
    QVERIFY(window->sgEval->horizontalHeader()->isHidden());
    QVERIFY(window->sgEval->verticalHeader()->isHidden());
    QAccessibleInterface *table = accessible(window->sgEval);
    QCOMPARE(table->text(QAccessible::Name), QString("Evaluation"));
    QAccessibleTableInterface *grid = table->tableInterface();
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnDescription(0), QString("Title"));
    QCOMPARE(grid->columnDescription(1), QString("Value"));
    QStringList rows;
    for (int row = 0; row < 4; ++row) {
        rows << grid->rowDescription(row);
    }
    QCOMPARE(rows, titles);
    // The header cells among the table's children, as a screen reader walks them.
    QStringList columnHeaders;
    QStringList rowHeaders;
    for (int i = 0; i < table->childCount(); ++i) {
        QAccessibleInterface *child = table->child(i);
        if (child->role() == QAccessible::ColumnHeader) {
            columnHeaders << child->text(QAccessible::Name);
        } else if (child->role() == QAccessible::RowHeader) {
            rowHeaders << child->text(QAccessible::Name);
        }
    }
    QCOMPARE(columnHeaders, QStringList({"Title", "Value"}));
    QCOMPARE(rowHeaders, titles);
}

void AccessibilityTest::verdictToldWithoutMovingTheFocus_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("right") << "3"
                           << "correct";
    QTest::newRow("wrong") << "3.1"
                           << "false";
}

// The pupil presses the focused button; the verdict is told there, and the focus stays.
void AccessibilityTest::verdictToldWithoutMovingTheFocus()
{
    QFETCH(QString, entry);
    QFETCH(QString, verdict);
    pictureFolder pictures;
    auto window = shownWindow();
    QVERIFY(window);
    verifyVerdictTold(*window, QString(), "start-up");
    // The notice takes no room and no mouse, so that nothing of the window changes.
    QVERIFY(window->verdictNotice->size().isEmpty());
    QVERIFY(window->verdictNotice->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(window->verdictNotice->focusPolicy(), Qt::NoFocus);

    for (const char *step : {"first check", "check after Next"}) {
        openThreeFourFive(*window, entry, "4");
        window->btTest->setFocus();
        QSignalSpy focusChanges(qApp, &QApplication::focusChanged);
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(focusChanges.count(), 0);
        QCOMPARE(QApplication::focusWidget(), window->btTest);
        verifyVerdictTold(*window, verdict, step);
        QVERIFY(!pressButton(*window).shown); // the next exercise takes the verdict back
        verifyVerdictTold(*window, QString(), step);
    }

    openThreeFourFive(*window, entry, "4");
    QVERIFY(!pressButton(*window).shown);
    verifyVerdictTold(*window, verdict, "before Test > New");
    window->mTestNew->trigger();
    verifyVerdictTold(*window, QString(), "Test > New");

    // A check that ends on an error tells no verdict.
    openThreeFourFive(*window, "x", "4");
    QVERIFY(pressButton(*window).shown);
    verifyVerdictTold(*window, QString(), "refused entry");
}

void AccessibilityTest::newExerciseMovesTheFocusOnce_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("Pythagorean theorem") << 0;
    QTest::newRow("similar right triangles") << 1;
    QTest::newRow("trigonometric ratios") << 2;
    QTest::newRow("oblique triangles") << 3;
    QTest::newRow("law of sines") << 4;
}

// Every focus change is spoken: a new exercise gives the focus once, to the first open field,
// however many fields are open.
void AccessibilityTest::newExerciseMovesTheFocusOnce()
{
    QFETCH(int, type);
    RandSeed(20261222 + type);
    pictureFolder pictures;
    auto window = shownWindow();
    QVERIFY(window);
    selectTypes(*window, {type});
    for (int exercise = 1; exercise <= 12; ++exercise) {
        // The pupil presses the button from the keyboard, so the focus starts there.
        window->btTest->setFocus();
        QSignalSpy focusChanges(qApp, &QApplication::focusChanged);
        QVERIFY(!pressButton(*window).shown); // Start or Next
        QLineEdit *first = firstOpenInGridOrder(*window);
        QVERIFY(first);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(focusChanges.count(), 1);
        QCOMPARE(focusChanges.first().at(0).value<QWidget *>(), window->btTest);
        QCOMPARE(focusChanges.first().at(1).value<QWidget *>(), first);
        QVERIFY(!pressButton(*window).shown); // Check
    }
}

void AccessibilityTest::newExerciseToldWithGivenAndAsked_data()
{
    newExerciseMovesTheFocusOnce_data();
}

// A new exercise is told with what is given and what is asked, as the window shows them: the
// caption, each given field's caption and shown value, each open field's caption; the notice
// is not the verdict's, and the focus stays on the first open field.
void AccessibilityTest::newExerciseToldWithGivenAndAsked()
{
    QFETCH(int, type);
    RandSeed(20270103 + type);
    pictureFolder pictures;
    auto window = shownWindow();
    QVERIFY(window);
    selectTypes(*window, {type});
    for (int exercise = 1; exercise <= 6; ++exercise) {
        window->btTest->setFocus();
        QVERIFY(!pressButton(*window).shown); // Start or Next
        QStringList given;
        QStringList asked;
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 6; ++c) {
                const QLineEdit *edit = window->edits()[r][c];
                if (edit && !edit->isHidden()) {
                    const QString caption = window->labels()[r][c]->text();
                    if (edit->isReadOnly()) {
                        given << caption + ' ' + edit->text();
                    } else {
                        asked << caption;
                    }
                }
            }
        }
        QVERIFY(!given.isEmpty() && !asked.isEmpty());
        const QString expected = window->laQuestion->text() + " Given " + given.join(", ") +
                                 ". Asked " + asked.join(", ") + '.';
        const auto notices = window->centralwidget->findChildren<Announcer *>();
        Announcer *told = nullptr;
        for (Announcer *notice : notices) {
            if (notice != window->verdictNotice && notice->isVisible()) {
                QVERIFY2(!told, "two notices tell the exercise");
                told = notice;
            }
        }
        QVERIFY2(told, qPrintable(QString("exercise %1 is not told").arg(exercise)));
        QCOMPARE(accessibleName(told), expected);
        QCOMPARE(accessible(told)->role(), QAccessible::Notification);
        QVERIFY(told->size().isEmpty());
        QCOMPARE(told->focusPolicy(), Qt::NoFocus);
        QCOMPARE(QApplication::focusWidget(), firstOpenInGridOrder(*window));
        QVERIFY(!pressButton(*window).shown); // Check
    }
}

void AccessibilityTest::summaryOfAHandMadeExercise_data()
{
    QTest::addColumn<QList<double>>("sides"); // AC, BC, AB
    QTest::addColumn<QList<bool>>("given");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("summary");
    QTest::newRow("whole sides")
        << QList<double>{20, 15, 25} << QList<bool>{true, true, false} << QChar(u'.')
        << "Exercice 1: Pythagorean theorem. Given Side AC 20, Side BC 15. Asked Side AB.";
    QTest::newRow("decimals as shown")
        << QList<double>{2.5, 6.25, 0.125} << QList<bool>{true, false, true} << QChar(u'.')
        << "Exercice 1: Pythagorean theorem. Given Side AC 2.5, Side AB 0.125. Asked Side BC.";
    QTest::newRow("the locale's decimal comma")
        << QList<double>{2.5, 6.25, 0.125} << QList<bool>{false, true, true} << QChar(u',')
        << "Exercice 1: Pythagorean theorem. Given Side BC 6,25, Side AB 0,125. Asked Side AC.";
}

// The summary's words for an exercise set up by hand: the values as FormatValue shows them,
// with the locale's separator.
void AccessibilityTest::summaryOfAHandMadeExercise()
{
    QFETCH(QList<double>, sides);
    QFETCH(QList<bool>, given);
    QFETCH(QChar, decimal);
    QFETCH(QString, summary);
    pictureFolder pictures;
    auto window = shownWindow();
    QVERIFY(window);
    QVERIFY(!pressButton(*window).shown);
    SetNumberSettings(NumberSettings{decimal, decimal == u',' ? u'.' : u','});
    GivenTable marks{};
    SetupAnswerPanel(0, window->labels(), window->edits(), marks);
    for (int c = 0; c < 3; ++c) {
        window->values()[0][c] = sides[c];
        marks[0][c] = given[c];
    }
    ShowGivenValues(window->values(), marks, window->edits());
    setCaption(window->laQuestion, "Exercice 1: Pythagorean theorem.");
    const QString told = exerciseSummary(*window);
    SetNumberSettings(NumberSettings{});
    QCOMPARE(told, summary);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
