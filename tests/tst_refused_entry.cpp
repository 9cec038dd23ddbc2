#include "test_support.h"

#include "app/kestrin1.h"
#include "exercise/answer_panel.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// Presses the window's button; the error box it opens is closed with `key` as the pupil would,
// or with its OK button when `key` is 0. Returns whether a box showed.
bool pressClosingWithKey(TfKestrin &window, int key)
{
    if (key == 0) {
        return pressButton(window).shown;
    }
    bool shown = false;
    int waited = 0;
    QTimer timer;
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        // A key reaches the box's button once the box has given it the focus; a box that never
        // does is closed with its button, and the test fails.
        if (!box->focusWidget() && ++waited < 2000) {
            return;
        }
        timer.stop();
        if (box->focusWidget()) {
            shown = true;
            QTest::keyClick(box->focusWidget(), Qt::Key(key));
        } else {
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer.start();
    window.btTest->click();
    return shown;
}

} // namespace

class RefusedEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void focusGoesToTheRefusedField_data();
    void focusGoesToTheRefusedField();
};

void RefusedEntryTest::focusGoesToTheRefusedField_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("closingKey");
    QTest::newRow("not a number, first field") << 0 << "abc" << 0;
    QTest::newRow("not a number, last field") << 2 << "1,5" << 0;
    QTest::newRow("hundredfold beyond 64 bits") << 1 << "1e17" << 0;
    QTest::newRow("infinite") << 2 << "-Inf" << 0;
    QTest::newRow("blanks around a bad entry") << 0 << " 12x " << 0;
    QTest::newRow("box closed with Return") << 1 << "x" << int(Qt::Key_Return);
    QTest::newRow("box closed with Space") << 1 << "x" << int(Qt::Key_Space);
    QTest::newRow("box closed with Escape") << 1 << "x" << int(Qt::Key_Escape);
}

// The pupil mends a refused entry by typing at once: the error box closes onto that field with
// the entry selected, not onto the button.
void RefusedEntryTest::focusGoesToTheRefusedField()
{
    QFETCH(int, column);
    QFETCH(QString, entry);
    QFETCH(int, closingKey);
    pictureFolder pictures;
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(!pressButton(*window).shown);
    GivenTable given{};
    SetupAnswerPanel(0, window->labels(), window->edits(), given);
    const QStringList entries{"3", "4", "5"};
    for (int c = 0; c < 3; ++c) {
        window->values()[0][c] = entries[c].toDouble();
        window->edits()[0][c]->setText(c == column ? entry : entries[c]);
    }
    window->btTest->setFocus(Qt::TabFocusReason);

    QVERIFY(pressClosingWithKey(*window, closingKey));
    QCOMPARE(window->btTest->text(), QString("Check"));
    QLineEdit *refused = window->edits()[0][column];
    QCOMPARE(window->focusWidget(), refused);
    // The offscreen platform has no window manager to give the window back its activation when
    // the box closes; a desktop does, and Qt then restores the window's focus widget.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), refused);
    QCOMPARE(refused->selectedText(), entry);

    QTest::keyClicks(refused, entries[column]);
    QCOMPARE(refused->text(), entries[column]);
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->btTest->text(), QString("Next"));
    QCOMPARE(window->correctCount(), 1);
}

QTEST_MAIN(RefusedEntryTest)
#include "tst_refused_entry.moc"
