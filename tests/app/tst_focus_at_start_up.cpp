/*
 * Sends key clicks to check where the keyboard focus is in a window from shownWindow() and after
 * Test > New. Most keys go to whatever QApplication::focusWidget() reports, not to a named
 * control, so a wrong focus makes the steps after it fail too. The _data functions supply the rows
 * that the tests of the same name fetch.
 */
#include "test_support.h"

#include "app/kestrin1.h"

#include <QtTest>

class FocusAtStartUpTest : public QObject
{
    Q_OBJECT

private slots:
    void buttonHasTheFocus();
    void tabWalksTheFieldsFromTheButton_data();
    void tabWalksTheFieldsFromTheButton();
    void spacePressesTheButton();
    void newTestGivesTheButtonTheFocus_data();
    void newTestGivesTheButtonTheFocus();
};

void FocusAtStartUpTest::buttonHasTheFocus()
{
    auto window = shownWindow();
    QVERIFY(window);
    QCOMPARE(QApplication::focusWidget(), window->btTest);
    QVERIFY(window->edT1ac->text().isEmpty());
}

void FocusAtStartUpTest::tabWalksTheFieldsFromTheButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Tab") << Qt::Key_Tab
                         << QStringList{"edT1ac", "edT1bc",  "edT1ab",  "edT2ac",  "edT2bc",
                                        "edT2ab", "edFunc1", "edFunc2", "edFunc3", "btTest"};
    QTest::newRow("Backtab") << Qt::Key_Backtab
                             << QStringList{"edFunc3", "edFunc2", "edFunc1", "edT2ab", "edT2bc",
                                            "edT2ac",  "edT1ab",  "edT1bc",  "edT1ac", "btTest"};
}

void FocusAtStartUpTest::tabWalksTheFieldsFromTheButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, expected);
    auto window = shownWindow();
    QVERIFY(window);
    // Each key goes to the widget the one before it reached, so the names form a chain: the first
    // Tab reaches edT1ac, the second edT1bc, and the tenth must come back to btTest.
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void FocusAtStartUpTest::spacePressesTheButton()
{
    auto window = shownWindow();
    QVERIFY(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->exercises(), 1);
    QCOMPARE(window->btTest->text(), QString("Check"));
    // A blank typed into a field would show here. Entries of edits() can be null, and read-only
    // fields are skipped because only those open for typing must be empty.
    for (const auto &row : window->edits()) {
        for (QLineEdit *edit : row) {
            if (edit && !edit->isReadOnly()) {
                QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
            }
        }
    }
}

// Test > New from wherever the focus was: the button has it again, so Space starts the test
// rather than typing a blank into a field.
void FocusAtStartUpTest::newTestGivesTheButtonTheFocus_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("exercise open, focus in a field") << false;
    QTest::newRow("exercise checked, focus in a field") << true;
}

void FocusAtStartUpTest::newTestGivesTheButtonTheFocus()
{
    QFETCH(bool, checked);
    pictureFolder pictures;
    auto window = shownWindow();
    QVERIFY(window);
    QTest::keyClick(window->btTest, Qt::Key_Space);
    QCOMPARE(window->btTest->text(), QString("Check"));
    if (checked) {
        QVERIFY(!pressButton(*window).shown);
        QCOMPARE(window->btTest->text(), QString("Next"));
    }
    QLineEdit *field = nullptr;
    // Picks the first field that is shown and open for typing instead of naming one; once field is
    // set, the rest of the loop changes nothing.
    for (const auto &row : window->edits()) {
        for (QLineEdit *edit : row) {
            if (!field && edit && !edit->isHidden() && !edit->isReadOnly()) {
                field = edit;
            }
        }
    }
    QVERIFY(field);
    field->setFocus();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field, 5000);

    window->mTestNew->trigger();
    QCOMPARE(QApplication::focusWidget(), window->btTest);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // One and not two: the exercise opened before New no longer counts.
    QCOMPARE(window->exercises(), 1);
    QCOMPARE(window->btTest->text(), QString("Check"));
}

QTEST_MAIN(FocusAtStartUpTest)
#include "tst_focus_at_start_up.moc"
