/*
 * Checks that the form stays usable on a screen smaller than its layout. The placement table tests
 * PlaceWindow as plain arithmetic, with no window shown. The other tests show a real window on the
 * 1024 x 768 screen that main arranges before the application exists, and examine the scroll area
 * around the form. Each of them builds its own window and waits until it is exposed or active
 * before it measures or sends keys.
 */
#include "test_support.h"

#include "app/kestrin1.h"
#include "widgets/window_placement.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// The window as laid out: 1279 x 635 below a menu bar of 24 pixels, at 114,104.
const QPoint laidOutAt(114, 104);
const QSize laidOutSize(1279, 659);

bool wholeInView(QScrollArea *scroller, QWidget *control)
{
    // mapTo follows the current scroll offset, so the result holds only for the present scroll
    // position. The control must be a descendant of the viewport; one pixel cut off is enough for
    // false.
    const QRect inViewport(control->mapTo(scroller->viewport(), QPoint(0, 0)), control->size());
    return scroller->viewport()->rect().contains(inViewport);
}

} // namespace

class SmallScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void windowLiesInsideTheScreen();
    void everyControlCanBeScrolledTo_data();
    void everyControlCanBeScrolledTo();
    void tabBringsEachFieldIntoView();
};

void SmallScreenTest::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrolled");
    const QMargins none;
    const QMargins decorated(4, 30, 4, 4);
    QTest::newRow("full HD") << QRect(0, 0, 1920, 1080) << decorated << laidOutAt << laidOutSize
                             << false;
    // 114 + 1279 = 1393 and 104 + 659 = 763: the smallest area at the origin that changes nothing.
    QTest::newRow("just holds it")
        << QRect(0, 0, 1393, 763) << none << laidOutAt << laidOutSize << false;
    // The position is the corner of the frame, the size leaves the frame out. 4 + 1279 + 4 = 1287,
    // and 1400 - 1287 = 113.
    QTest::newRow("frame one pixel too wide") << QRect(0, 0, 1400, 900) << QMargins(4, 30, 4, 4)
                                              << QPoint(113, 104) << laidOutSize << false;
    QTest::newRow("short laptop, moved up")
        << QRect(0, 0, 1366, 740) << none << QPoint(87, 81) << laidOutSize << false;
    QTest::newRow("panel at the top")
        << QRect(0, 27, 1920, 1053) << none << laidOutAt << laidOutSize << false;
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << none << QPoint(0, 104)
                                << QSize(1024, 659) << true;
    // Both frame sides come off the width: 1024 - 8 = 1016. The framed height is 30 + 659 + 4 =
    // 693, so the top moves up to 24 + 744 - 693 = 75.
    QTest::newRow("1024 x 768 with panel and frame")
        << QRect(0, 24, 1024, 744) << decorated << QPoint(0, 75) << QSize(1016, 659) << true;
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << none << QPoint(0, 0) << QSize(800, 600)
                               << true;
    // 1600 and 1000 divided by 1.5 round to 1067 and 667, which leaves 667 - 659 = 8 above the
    // window.
    QTest::newRow("scale 1.5 on 1600 x 1000")
        << QRect(0, 0, 1067, 667) << none << QPoint(0, 8) << QSize(1067, 659) << true;
    // The wanted x of 114 lies left of this screen, so its left edge at 1920 is taken.
    QTest::newRow("second screen")
        << QRect(1920, 0, 1024, 768) << none << QPoint(1920, 104) << QSize(1024, 659) << true;
}

void SmallScreenTest::placement()
{
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(bool, scrolled);
    const WindowPlacement placed = PlaceWindow(available, laidOutAt, laidOutSize, frame);
    QCOMPARE(placed.position, position);
    QCOMPARE(placed.size, size);
    QCOMPARE(placed.scrolled, scrolled);
    QVERIFY(available.contains(QRect(placed.position, placed.size.grownBy(frame))));
}

void SmallScreenTest::windowLiesInsideTheScreen()
{
    auto window = MakeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 1024, 768));
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QString("frame at %1,%2, %3 x %4")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    // centralWidget() is the scroll area; the member centralwidget is the form inside it.
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QVERIFY(scroller);
    QCOMPARE(scroller->widget(), window->centralwidget);
    // The form keeps its layout; only the view onto it is smaller.
    QCOMPARE(window->centralwidget->size(), QSize(1279, 635));
    QCOMPARE(window->btTest->geometry(), QRect(1176, 595, 94, 31));
    QVERIFY(scroller->horizontalScrollBar()->isVisible());
    // A scroller that accepted focus could become an extra stop in the Tab order tested below.
    QCOMPARE(scroller->focusPolicy(), Qt::NoFocus);
}

void SmallScreenTest::everyControlCanBeScrolledTo_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         {"StaticText1", "laQuestion", "imExercise", "Label2", "laT1", "edT1ac", "edFunc3", "laT2",
          "edT2ac", "edT2ab", "Label1", "sgEval", "imEval", "btTest"}) {
        QTest::newRow(name) << QString(name);
    }
}

void SmallScreenTest::everyControlCanBeScrolledTo()
{
    QFETCH(QString, name);
    auto window = MakeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QVERIFY(scroller);
    auto *control = window->centralwidget->findChild<QWidget *>(name);
    QVERIFY(control);
    if (control->width() > scroller->viewport()->width()) {
        QSKIP("wider than the view: scrolled into view in parts");
    }
    const QRect area(control->mapTo(window->centralwidget, QPoint(0, 0)), control->size());
    // The margins reach from the centre past both edges, the 1 making up for the halves rounded
    // down. A width of 94 starting at 1176 has its centre at 1222 and a margin of 48, so 1174 to
    // 1270 is shown.
    scroller->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 1,
                            area.height() / 2 + 1);
    QVERIFY(wholeInView(scroller, control));
}

void SmallScreenTest::tabBringsEachFieldIntoView()
{
    auto window = MakeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QVERIFY(scroller);
    QCOMPARE(QApplication::focusWidget(), window->btTest);
    const QStringList expected{"edT1ac", "edT1bc",  "edT1ab",  "edT2ac",  "edT2bc",
                               "edT2ab", "edFunc1", "edFunc2", "edFunc3", "btTest"};
    // The walk starts on btTest and ends there, so it also shows that the Tab order closes into a
    // ring. Each key goes to whichever widget the previous one focused.
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
        QVERIFY2(wholeInView(scroller, QApplication::focusWidget()), qPrintable(name));
    }
}

int main(int argc, char *argv[])
{
    // A screen of 1024 x 768, smaller than the window: offscreen, unless tools/test runs these
    // tests on an X screen of that size.
    QTemporaryFile screens;
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("xcb")) {
        if (!UseOffscreenScreen(screens, QStringLiteral("small"), 1024, 768)) {
            return 1;
        }
    }
    // The platform and its screen are fixed when the application is constructed, so the setup has
    // to come first. Being declared earlier, the temporary file also outlives the application.
    QApplication application(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_small_screen.moc"
