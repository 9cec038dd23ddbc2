/*
 * Drives the answer grid of the main window through SetupAnswerPanel and ShowGivenValues and reads
 * the result back from the widgets. The first call lays out fields, captions and headings for an
 * exercise type and clears the given flags; the second fills and locks the fields whose flags the
 * test has set since. Two helpers turn the grid into a mask string and a caption list, so one
 * comparison covers a whole layout. The tests take types 0 to 4, first one at a time, then in
 * ordered pairs, because one panel is reused and state could leak from one type into the next.
 */
#include "test_support.h"

#include "app/kestrin1.h"
#include "exercise/answer_panel.h"

#include <QtTest>

namespace {

// Which cells of the grid show for a type, as a 12-character mask, row 0 then row 1.
QString visibleMask(const TfKestrin &window)
{
    // Tests isHidden(), not isVisible(): a child of a window that was never shown counts as not
    // visible even when nothing hid it. '-' marks a cell without a field, '.' a hidden one, 'x' a
    // shown one. '?' marks a field and label that disagree; no expected mask has it, so such a
    // cell fails the comparison.
    QString mask;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = window.edits()[r][c];
            QLabel *label = window.labels()[r][c];
            if (!edit) {
                mask += '-';
                continue;
            }
            // A label shows exactly when its field does.
            mask += edit->isHidden() != label->isHidden() ? '?' : edit->isHidden() ? '.' : 'x';
        }
    }
    return mask;
}

// Walks the labels in the same row order as the mask, so the n-th caption belongs to the n-th 'x'.
QStringList shownCaptions(const TfKestrin &window)
{
    QStringList captions;
    for (const auto &row : window.labels()) {
        for (QLabel *label : row) {
            if (label && !label->isHidden()) {
                captions << label->text();
            }
        }
    }
    return captions;
}

} // namespace

class AnswerPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void layoutPerType_data();
    void layoutPerType();
    void givenValuesAreLocked();
    void hiddenFieldsKeepTheirState();
    void captionsComeBack();
    void layoutFollowsEveryType_data();
    void layoutFollowsEveryType();
};

void AnswerPanelTest::layoutPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("heading1");
    QTest::addColumn<bool>("heading2Shown");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("captions");
    // Read the mask in halves of six: "xxx..." is row 0 with three sides shown, "...---" is row 1
    // with three hidden fields and three cells that have none.
    QTest::newRow("0") << 0 << "Triangle" << false << "xxx......---"
                       << QStringList{"Side AC", "Side BC", "Side AB"};
    QTest::newRow("1") << 1 << "Triangle 1" << true << "xxx...xxx---"
                       << QStringList{"Side AC",   "Side BC",   "Side AB",
                                      "Side A'C'", "Side B'C'", "Side A'B'"};
    QTest::newRow("2") << 2 << "Triangle" << false << "xxxxxx...---"
                       << QStringList{"Side AC", "Side BC", "Side AB",
                                      "cos(α)",  "cos(α)",  "cos(α)"};
    // Seven 'x' and seven captions: "xxxx.." gives the three sides and Length AD, "xxx---" gives
    // the three angles.
    QTest::newRow("3") << 3 << "Triangle" << false << "xxxx..xxx---"
                       << QStringList{"Side AC", "Side BC", "Side AB", "Length AD",
                                      "Angle α", "Angle β", "Angle γ"};
    QTest::newRow("4") << 4 << "Triangle" << false << "xxx...xxx---"
                       << QStringList{"Side AC", "Side BC", "Side AB",
                                      "Angle α", "Angle β", "Angle γ"};
}

void AnswerPanelTest::layoutPerType()
{
    QFETCH(int, type);
    QFETCH(QString, heading1);
    QFETCH(bool, heading2Shown);
    QFETCH(QString, mask);
    QFETCH(QStringList, captions);
    auto window = makeWindow();
    // Start from a panel that an earlier exercise left locked and filled.
    for (const auto &row : window->edits()) {
        for (QLineEdit *edit : row) {
            if (edit) {
                edit->setText("9");
                edit->setReadOnly(true);
            }
        }
    }
    // All flags start true, so the check below that they are false proves that SetupAnswerPanel
    // cleared them.
    GivenTable given;
    for (auto &row : given) {
        row.fill(true);
    }
    SetupAnswerPanel(type, window->labels(), window->edits(), given);
    QCOMPARE(window->laT1->text(), heading1);
    QCOMPARE(!window->laT2->isHidden(), heading2Shown);
    if (heading2Shown) {
        QCOMPARE(window->laT2->text(), QString("Triangle 2"));
    }
    QCOMPARE(visibleMask(*window), mask);
    QCOMPARE(shownCaptions(*window), captions);
    for (const auto &row : given) {
        for (bool flag : row) {
            QVERIFY(!flag);
        }
    }
    // Hidden fields are skipped since they may keep the "9" and the lock set above.
    for (const auto &row : window->edits()) {
        for (QLineEdit *edit : row) {
            if (edit && !edit->isHidden()) {
                QVERIFY(edit->text().isEmpty());
                // The function fields' locks are never touched, so only check the sides.
                if (edit != window->edFunc1 && edit != window->edFunc2 && edit != window->edFunc3) {
                    QVERIFY(!edit->isReadOnly());
                    QVERIFY(edit->focusPolicy() & Qt::TabFocus);
                }
            }
        }
    }
    // Every shown label is wide enough for its caption.
    for (const auto &row : window->labels()) {
        for (QLabel *label : row) {
            if (label && !label->isHidden()) {
                QVERIFY(label->width() >= label->sizeHint().width());
            }
        }
    }
}

void AnswerPanelTest::givenValuesAreLocked()
{
    auto window = makeWindow();
    // The table has no initial values here; SetupAnswerPanel sets the flags to false, so it must
    // run before single flags are raised.
    GivenTable given;
    SetupAnswerPanel(4, window->labels(), window->edits(), given);
    ValueTable values{};
    // Only flagged cells reach the screen: 22.92112 appears as "22.921" and 37 as "37", while
    // 13.898 and 20 are in the table but their fields must stay empty.
    values[0] = {22.92112, 13.898, 20, 15.97, 0, 0};
    values[1] = {37, 83, 60, 0, 0, 0};
    given[0][0] = true;
    given[1][0] = true;
    given[1][2] = true;
    given[1][4] = true; // no field there: nothing happens
    ShowGivenValues(values, given, window->edits());
    QCOMPARE(window->edT1ac->text(), QString("22.921"));
    QCOMPARE(window->edT2ac->text(), QString("37"));
    QCOMPARE(window->edT2ab->text(), QString("60"));
    // A locked field is read-only and also left out of the Tab order, so both are checked.
    for (QLineEdit *edit : {window->edT1ac, window->edT2ac, window->edT2ab}) {
        QVERIFY(edit->isReadOnly());
        QVERIFY(!(edit->focusPolicy() & Qt::TabFocus));
    }
    for (QLineEdit *edit : {window->edT1bc, window->edT1ab, window->edT2bc}) {
        QVERIFY(edit->text().isEmpty());
        QVERIFY(!edit->isReadOnly());
        QVERIFY(edit->focusPolicy() & Qt::TabFocus);
    }
}

// Follows one field through given, hidden and shown again: clearing happens when a layout shows
// the field, not when it hides it.
void AnswerPanelTest::hiddenFieldsKeepTheirState()
{
    auto window = makeWindow();
    GivenTable given;
    SetupAnswerPanel(4, window->labels(), window->edits(), given);
    ValueTable values{};
    values[1][0] = 37;
    given[1][0] = true;
    ShowGivenValues(values, given, window->edits());
    QVERIFY(window->edT2ac->isReadOnly());

    // Type 0 hides row 1. The flag of this field is now false although the field is still locked,
    // so the table does not describe hidden fields.
    SetupAnswerPanel(0, window->labels(), window->edits(), given);
    QVERIFY(window->edT2ac->isHidden());
    QCOMPARE(window->edT2ac->text(), QString("37"));
    QVERIFY(window->edT2ac->isReadOnly());

    // Type 1 shows the field again, and only now must the old 37 and its lock be gone.
    SetupAnswerPanel(1, window->labels(), window->edits(), given);
    QVERIFY(!window->edT2ac->isHidden());
    QVERIFY(window->edT2ac->text().isEmpty());
    QVERIFY(!window->edT2ac->isReadOnly());
}

void AnswerPanelTest::captionsComeBack()
{
    auto window = makeWindow();
    GivenTable given;
    // Type 3 puts angle captions on the row 1 labels and "Length AD" on laFunc1, so the later
    // layouts must write their own captions back.
    SetupAnswerPanel(3, window->labels(), window->edits(), given);
    QCOMPARE(window->laFunc1->text(), QString("Length AD"));
    SetupAnswerPanel(1, window->labels(), window->edits(), given);
    QCOMPARE(window->laT2ac->text(), QString("Side A'C'"));
    QCOMPARE(window->laT2bc->text(), QString("Side B'C'"));
    QCOMPARE(window->laT2ab->text(), QString("Side A'B'"));
    SetupAnswerPanel(0, window->labels(), window->edits(), given);
    // A hidden heading keeps its caption.
    QVERIFY(window->laT2->isHidden());
    QCOMPARE(window->laT2->text(), QString("Triangle 2"));
    SetupAnswerPanel(3, window->labels(), window->edits(), given);
    SetupAnswerPanel(2, window->labels(), window->edits(), given);
    QCOMPARE(window->laFunc1->text(), QString("cos(α)"));
}

void AnswerPanelTest::layoutFollowsEveryType_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("type");
    // Gives 25 rows, including a type that follows itself, where no field changes between hidden
    // and shown.
    for (int before = 0; before < 5; ++before) {
        for (int type = 0; type < 5; ++type) {
            QTest::addRow("%d after %d", type, before) << before << type;
        }
    }
}

// Whatever the panel showed before, it ends exactly as the type shows it from the design state,
// on screen as well: controls that stay shown keep their place in the focus chain.
void AnswerPanelTest::layoutFollowsEveryType()
{
    QFETCH(int, before);
    QFETCH(int, type);
    // The reference window gets a single layout and is never shown; its mask is still comparable
    // because isHidden() does not depend on the window being on screen.
    auto fresh = makeWindow();
    GivenTable given;
    SetupAnswerPanel(type, fresh->labels(), fresh->edits(), given);
    const QString expectedMask = visibleMask(*fresh);
    const QStringList expectedCaptions = shownCaptions(*fresh);

    auto window = makeWindow();
    window->show();
    // The window has to be on screen before the two layouts, or the isVisible() check at the end
    // would fail for each field.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    SetupAnswerPanel(before, window->labels(), window->edits(), given);
    SetupAnswerPanel(type, window->labels(), window->edits(), given);
    QCOMPARE(visibleMask(*window), expectedMask);
    QCOMPARE(shownCaptions(*window), expectedCaptions);
    QCOMPARE(window->laT2->isHidden(), fresh->laT2->isHidden());
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (QLineEdit *edit = window->edits()[r][c]; edit && !edit->isHidden()) {
                // Stricter than the mask: isVisible() also needs the parents of the field to be
                // shown.
                QVERIFY(edit->isVisible());
                QVERIFY(edit->text().isEmpty());
            }
        }
    }
}

QTEST_MAIN(AnswerPanelTest)
#include "tst_answer_panel.moc"
