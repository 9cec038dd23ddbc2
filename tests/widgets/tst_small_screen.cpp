/*
 * Checks that a window laid out larger than the screen is still fully usable there. The placement
 * tests feed screen sizes, frames and scale factors straight to placeWindowOnPixels and check the
 * position, size and scrolled flag it returns, without opening a window. The remaining tests show
 * the real window on a screen of 1024 x 768 and check that its frame fits, that the form inside
 * the scroll area keeps its size, and that controls come into view by scrolling or by Tab. They
 * depend on main setting up that screen before the application object exists.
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

// Mapping to the viewport takes the current scroll offset into account, so the answer holds only
// until the next scroll. A control that exactly touches the viewport's edges still counts as in
// view.
bool wholeInView(QScrollArea *scroller, QWidget *control)
{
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
    void placementOnPixels_data();
    void placementOnPixels();
    void windowLiesInsideTheScreen();
    void everyControlCanBeScrolledTo_data();
    void everyControlCanBeScrolledTo();
    void tabBringsEachFieldIntoView();
};

// At factor 1, where the device-independent pixels are the screen's own.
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
    // The limit case: 114 + 1279 = 1393 and 104 + 659 = 763, so neither a move nor a cut is
    // needed.
    QTest::newRow("just holds it")
        << QRect(0, 0, 1393, 763) << none << laidOutAt << laidOutSize << false;
    // With the frame the window is 4 + 1279 + 4 = 1287 wide and would end at 1401, so it moves
    // left by one, to 113.
    QTest::newRow("frame one pixel too wide") << QRect(0, 0, 1400, 900) << QMargins(4, 30, 4, 4)
                                              << QPoint(113, 104) << laidOutSize << false;
    // Both directions move without a cut: 1366 - 1279 = 87 and 740 - 659 = 81.
    QTest::newRow("short laptop, moved up")
        << QRect(0, 0, 1366, 740) << none << QPoint(87, 81) << laidOutSize << false;
    QTest::newRow("panel at the top")
        << QRect(0, 27, 1920, 1053) << none << laidOutAt << laidOutSize << false;
    // Only the width is cut. The height still fits at the laid-out position, since 104 + 659 =
    // 763.
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << none << QPoint(0, 104)
                                << QSize(1024, 659) << true;
    // The available area ends at 24 + 744 = 768 and the framed height is 30 + 659 + 4 = 693, which
    // puts the top at 75. The width left inside the frame is 1024 - 8 = 1016.
    QTest::newRow("1024 x 768 with panel and frame")
        << QRect(0, 24, 1024, 744) << decorated << QPoint(0, 75) << QSize(1016, 659) << true;
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600) << none << QPoint(0, 0) << QSize(800, 600)
                               << true;
    QTest::newRow("scale 1.5 on 1600 x 1000")
        << QRect(0, 0, 1067, 667) << none << QPoint(0, 8) << QSize(1067, 659) << true;
    // Positions are in desktop coordinates, so a window cut to this screen starts at its left
    // edge, 1920, and not at 0.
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
    const WindowPlacement placed =
        placeWindowOnPixels(available, ScreenPixels{}, laidOutAt, laidOutSize, frame);
    QCOMPARE(placed.position, position);
    QCOMPARE(placed.size, size);
    QCOMPARE(placed.scrolled, scrolled);
    // The position is the corner of the frame while the size excludes the frame, so the margins
    // are added before the comparison.
    QVERIFY(available.contains(QRect(placed.position, placed.size.grownBy(frame))));
}

void SmallScreenTest::placementOnPixels_data()
{
    // A screen and a window manager's frame in the screen's own pixels, and the scale factor.
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<bool>("scrolled");
    const QMargins openbox(1, 21, 1, 5);
    // This row and the next both round to an available area of 1067 x 667, the first upwards from
    // 1066.67 and the second downwards from 1067.33. One and the same placement therefore has to
    // fit 1600 pixels and still nearly fill 1601.
    QTest::newRow("1600 x 1000 at 1.5") << QSize(1600, 1000) << openbox << 1.5 << true;
    QTest::newRow("1601 x 1001 at 1.5") << QSize(1601, 1001) << openbox << 1.5 << true;
    QTest::newRow("1366 x 768 at 1.25") << QSize(1366, 768) << openbox << 1.25 << true;
    QTest::newRow("1920 x 1080 at 1.75")
        << QSize(1920, 1080) << QMargins(4, 30, 4, 4) << 1.75 << true;
    QTest::newRow("1024 x 768 at 1") << QSize(1024, 768) << openbox << 1.0 << true;
    QTest::newRow("1920 x 1080 at 1") << QSize(1920, 1080) << openbox << 1.0 << false;
    QTest::newRow("3840 x 2160 at 2") << QSize(3840, 2160) << openbox << 2.0 << false;
    QTest::newRow("2560 x 1600 at 1.5") << QSize(2560, 1600) << openbox << 1.5 << false;
}

// Qt gives the screen and the frame rounded to device-independent pixels and maps the window's
// back to the screen's pixels; whatever it rounded, the frame must lie on the screen, and a
// window cut to the screen fills it but for a few pixels.
void SmallScreenTest::placementOnPixels()
{
    QFETCH(QSize, screen);
    QFETCH(QMargins, frame);
    QFETCH(qreal, factor);
    QFETCH(bool, scrolled);
    const QRect available(QPoint(0, 0),
                          QSize(qRound(screen.width() / factor), qRound(screen.height() / factor)));
    const QMargins rounded(qRound(frame.left() / factor), qRound(frame.top() / factor),
                           qRound(frame.right() / factor), qRound(frame.bottom() / factor));
    const WindowPlacement placed =
        placeWindowOnPixels(available, {QPoint(0, 0), factor}, laidOutAt, laidOutSize, rounded);
    QCOMPARE(placed.scrolled, scrolled);
    // Position and size are rounded separately, as the screen would show them, so their errors can
    // add up. A width of 1067 at 1.5 becomes 1601 pixels, one more than a screen of 1600 has. The
    // frame is added in its true pixels, because its rounded margins lose precision: 5 becomes 3,
    // which stands for only 4.5.
    const int left = qRound(placed.position.x() * factor);
    const int top = qRound(placed.position.y() * factor);
    const int right = left + frame.left() + qRound(placed.size.width() * factor) + frame.right();
    const int bottom = top + frame.top() + qRound(placed.size.height() * factor) + frame.bottom();
    const QString where = QStringLiteral("frame from %1,%2 to %3,%4 on %5 x %6")
                              .arg(left)
                              .arg(top)
                              .arg(right)
                              .arg(bottom)
                              .arg(screen.width())
                              .arg(screen.height());
    // The right and bottom values lie one past the last pixel, so they may equal the screen's
    // size.
    QVERIFY2(left >= 0 && top >= 0 && right <= screen.width() && bottom <= screen.height(),
             qPrintable(where));
    // Only the width is compared, as each scrolled row has a screen narrower than the form but not
    // necessarily one too low for it.
    if (scrolled) {
        QVERIFY2(screen.width() - (right - left) <= 4, qPrintable(where));
    } else {
        QCOMPARE(placed.position, laidOutAt);
        QCOMPARE(placed.size, laidOutSize);
    }
}

void SmallScreenTest::windowLiesInsideTheScreen()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    // The expected numbers below hold only for this screen, so a wrong platform setup fails here
    // first.
    QCOMPARE(available, QRect(0, 0, 1024, 768));
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QString("frame at %1,%2, %3 x %4")
                            .arg(window->frameGeometry().x())
                            .arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QVERIFY(scroller);
    // Two similar names: centralWidget() is the scroll area, while the member centralwidget is the
    // form inside it.
    QCOMPARE(scroller->widget(), window->centralwidget);
    // The form keeps its layout; only the view onto it is smaller.
    QCOMPARE(window->centralwidget->size(), QSize(1279, 635));
    QCOMPARE(window->btTest->geometry(), QRect(1176, 595, 94, 31));
    QVERIFY(scroller->horizontalScrollBar()->isVisible());
    // A scroll area accepts focus by default and would then be an extra stop in the Tab order.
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
    // A fresh window for each row, so that no row profits from where an earlier one scrolled to.
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QVERIFY(scroller);
    auto *control = window->centralwidget->findChild<QWidget *>(name);
    QVERIFY(control);
    // Such a control can never pass wholeInView. The skip ends this row only.
    if (control->width() > scroller->viewport()->width()) {
        QSKIP("wider than the view: scrolled into view in parts");
    }
    const QRect area(control->mapTo(window->centralwidget, QPoint(0, 0)), control->size());
    // ensureVisible takes a point and margins around it, here the centre and half the size. The
    // extra pixel makes up for integer halving: an area from 1176, 94 wide, has its centre at
    // 1222, and the margin of 48 reaches from 1174 to 1270, past both edges.
    scroller->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 1,
                            area.height() / 2 + 1);
    QVERIFY(wholeInView(scroller, control));
}

// Nothing here scrolls the view directly; moving the focus has to do it. Starting from the button,
// ten Tabs pass through the nine fields and wrap round to the button again.
void SmallScreenTest::tabBringsEachFieldIntoView()
{
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    // Focus and key handling need an active window, not merely an exposed one.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QVERIFY(scroller);
    QCOMPARE(QApplication::focusWidget(), window->btTest);
    const QStringList expected{"edT1ac", "edT1bc",  "edT1ab",  "edT2ac",  "edT2bc",
                               "edT2ab", "edFunc1", "edFunc2", "edFunc3", "btTest"};
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
        QVERIFY2(wholeInView(scroller, QApplication::focusWidget()), qPrintable(name));
    }
}

// Written out instead of using QTEST_MAIN because the platform and its screen must be chosen
// before QApplication is constructed. The temporary file is declared first so that it is
// destroyed, and with that removed, only after the application has gone.
int main(int argc, char *argv[])
{
    // A screen of 1024 x 768, smaller than the window: offscreen, unless tools/test runs these
    // tests on an X screen of that size.
    QTemporaryFile screens;
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("xcb")) {
        if (!useOffscreenScreen(screens, QStringLiteral("small"), 1024, 768)) {
            return 1;
        }
    }
    QApplication application(argc, argv);
    SmallScreenTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_small_screen.moc"
