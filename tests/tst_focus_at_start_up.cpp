/*
 * Drives a newly shown window by keyboard alone. Each test opens its own window, so the walk and
 * the key press start from the button that holds the focus at start-up. Keys go to whichever
 * widget has the focus at that moment, so one wrong stop also shifts the steps after it.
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
};

void FocusAtStartUpTest::buttonHasTheFocus()
{
    auto window = ShownWindow();
    QVERIFY(window);
    QCOMPARE(QApplication::focusWidget(), window->btTest);
    QVERIFY(window->edT1ac->text().isEmpty());
}

void FocusAtStartUpTest::tabWalksTheFieldsFromTheButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("expected");
    // The lists begin with the stop after the button and end with the button itself, so they also
    // test that the focus wraps round.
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
    auto window = ShownWindow();
    QVERIFY(window);
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void FocusAtStartUpTest::spacePressesTheButton()
{
    auto window = ShownWindow();
    QVERIFY(window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->exercises(), 1);
    QCOMPARE(window->btTest->text(), QString("Check"));
    for (const auto &row : window->edits()) {
        for (QLineEdit *edit : row) {
            // Given fields hold numbers, so the open ones are tested: the space that starts the
            // exercise must not end up as text in them.
            if (edit && !edit->isReadOnly()) {
                QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
            }
        }
    }
}

QTEST_MAIN(FocusAtStartUpTest)
#include "tst_focus_at_start_up.moc"
