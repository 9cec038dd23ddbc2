#include "test_support.h"

#include "app/kestrin1.h"
#include "figure/image_view.h"
#include "runtime/random.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// The screens side by side: a desktop, one of twice the density, and two small ones.
constexpr const char *Screens = R"({"screens": [
    {"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080, "dpr": 1},
    {"name": "dense", "x": 1920, "y": 0, "width": 1920, "height": 1080, "dpr": 2},
    {"name": "small", "x": 3840, "y": 0, "width": 800, "height": 600, "dpr": 1},
    {"name": "laptop", "x": 4640, "y": 0, "width": 1024, "height": 768, "dpr": 1}]})";

const QPoint laidOutAt(114, 104);

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

// Moves the window to the laid-out place on `screen` and waits until it is there and fitted, its
// form scrolled or not as the screen needs.
bool moveTo(TfKestrin &window, QScreen *screen)
{
    const bool scrolled = screen->availableGeometry().width() < 1300;
    window.move(screen->geometry().topLeft() + laidOutAt);
    return QTest::qWaitFor(
        [&] {
            auto *scroller = qobject_cast<QScrollArea *>(window.centralWidget());
            // Once laid out, a scroll area shows the bar of a form too wide for it.
            return window.screen() == screen &&
                   screen->availableGeometry().contains(window.frameGeometry()) &&
                   window.centralwidget->isVisible() && (scroller != nullptr) == scrolled &&
                   (!scroller || scroller->horizontalScrollBar()->isVisible());
        },
        5000);
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3 x %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// Shows the first exercise of `type` from `seed` (type -1: a new test, no exercise).
void showExercise(TfKestrin &window, int type, std::uint32_t seed)
{
    window.mTestNew->trigger();
    if (type >= 0) {
        selectTypes(window, {type});
        RandSeed(seed);
        window.btTest->click();
    }
}

QImage plain(QImage image)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// How many 2 x 2 blocks of `image` hold more than one colour: none, when it was blown up from a
// picture of half its size.
int blocksWithDetail(const QImage &image)
{
    int found = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb pixel = image.pixel(x, y);
            if (image.pixel(x + 1, y) != pixel || image.pixel(x, y + 1) != pixel ||
                image.pixel(x + 1, y + 1) != pixel) {
                ++found;
            }
        }
    }
    return found;
}

// What the scroll area shows of the form.
QRect inView(QScrollArea *scroller)
{
    return QRect(scroller->widget()->mapFrom(scroller->viewport(), QPoint(0, 0)),
                 scroller->viewport()->size());
}

} // namespace

class ScreenMovesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void figureFollowsTheScreen_data();
    void figureFollowsTheScreen();
    void windowFitsEachScreen_data();
    void windowFitsEachScreen();
    void keysBringEveryPartIntoView_data();
    void keysBringEveryPartIntoView();
    void longBoxFitsTheWindowsScreen_data();
    void longBoxFitsTheWindowsScreen();

private:
    std::unique_ptr<TfKestrin> window;
};

// A failed case leaves a grab of the window, under a name of its own.
void ScreenMovesTest::cleanup()
{
    if (QTest::currentTestFailed() && window) {
        const QString folder = qEnvironmentVariableIsSet("KESTRIN1_FAILURES")
                                   ? qEnvironmentVariable("KESTRIN1_FAILURES")
                                   : QDir::temp().filePath(QStringLiteral("kestrin1-failures"));
        QDir().mkpath(folder);
        QString name = QStringLiteral("screen-moves-%1-%2-%3-%4.png")
                           .arg(QString::fromLatin1(QTest::currentTestFunction()),
                                QString::fromLatin1(QTest::currentDataTag()),
                                QDateTime::currentDateTime().toString(u"yyyyMMdd-hhmmss-zzz"))
                           .arg(QCoreApplication::applicationPid());
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]")), QStringLiteral("-"));
        const QString path = QDir(folder).filePath(name);
        if (window->grab().save(path)) {
            qWarning("the window is saved as %s", qPrintable(path));
        }
    }
    window.reset();
}

void ScreenMovesTest::figureFollowsTheScreen_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<std::uint32_t>("seed");
    QTest::newRow("empty figure") << -1 << 0u;
    for (int type = 0; type < 5; ++type) {
        for (std::uint32_t seed : {3u, 4u}) {
            QTest::addRow("type %d, seed %u", type, seed) << type << seed;
        }
    }
}

void ScreenMovesTest::figureFollowsTheScreen()
{
    QFETCH(int, type);
    QFETCH(std::uint32_t, seed);
    window = shownWindow();
    QVERIFY(window);
    QCOMPARE(window->screen()->name(), QStringLiteral("desktop"));
    showExercise(*window, type, seed);
    const QImage atOne = window->imExercise->picture().copy();
    QCOMPARE(atOne.size(), QSize(900, 500));

    QVERIFY(moveTo(*window, screenNamed(QStringLiteral("dense"))));
    const QImage &moved = window->imExercise->picture();
    QCOMPARE(moved.devicePixelRatio(), 2.0);
    QCOMPARE(moved.size(), QSize(1800, 1000));
    // A triangle's slanted sides and names have detail finer than 2 x 2 blocks.
    if (type >= 0) {
        QVERIFY2(blocksWithDetail(plain(moved)) > 0, "the figure is blown up from 900 x 500");
    }
    // Shown one to one, and the same as the exercise drawn on a picture of that ratio.
    QCOMPARE(plain(window->imExercise->grab().toImage()), plain(moved));
    const QImage redrawn = moved.copy();
    QImage fresh(1800, 1000, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(2);
    fresh.fill(Qt::white);
    window->imExercise->setPicture(std::move(fresh));
    showExercise(*window, type, seed);
    QCOMPARE(plain(redrawn), plain(window->imExercise->picture()));

    // Back on the first screen, the figure is again what was drawn there, pixel for pixel.
    QVERIFY(moveTo(*window, screenNamed(QStringLiteral("desktop"))));
    QCOMPARE(window->imExercise->picture().devicePixelRatio(), 1.0);
    QCOMPARE(plain(window->imExercise->picture()), plain(atOne));
}

void ScreenMovesTest::windowFitsEachScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<bool>("downToo");
    QTest::newRow("800 x 600") << "small" << true << true;
    QTest::newRow("1024 x 768, room for the bar below") << "laptop" << true << false;
    QTest::newRow("ratio 2") << "dense" << false << false;
}

void ScreenMovesTest::windowFitsEachScreen()
{
    QFETCH(QString, screen);
    QFETCH(bool, scrolled);
    QFETCH(bool, downToo);
    window = shownWindow();
    QVERIFY(window);
    const QSize laidOut = window->size();
    const QRect first = window->frameGeometry();
    QCOMPARE(window->centralWidget(), window->centralwidget);
    window->edT1bc->setFocus();

    QScreen *target = screenNamed(screen);
    QVERIFY(moveTo(*window, target));
    const QRect available = target->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(describe(window->frameGeometry()) + " on " + describe(available)));
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QCOMPARE(scroller != nullptr, scrolled);
    if (scrolled) {
        QCOMPARE(scroller->widget(), window->centralwidget);
        QCOMPARE(window->centralwidget->size(), QSize(1279, 635));
        // Cut to the screen, not smaller; scrolled down only where the screen is too low for
        // the form and the bar below it.
        QCOMPARE(window->frameGeometry().width(), available.width());
        QVERIFY(scroller->horizontalScrollBar()->isVisible());
        QCOMPARE(scroller->verticalScrollBar()->isVisible(), downToo);
    } else {
        QCOMPARE(window->size(), laidOut);
        QCOMPARE(window->frameGeometry().topLeft(), available.topLeft() + laidOutAt);
    }
    // The field keeps the focus through the change.
    QCOMPARE(QApplication::focusWidget(), window->edT1bc);

    // Back on the desktop, the window is as laid out again.
    QVERIFY(moveTo(*window, screenNamed(QStringLiteral("desktop"))));
    QCOMPARE(window->centralWidget(), window->centralwidget);
    QCOMPARE(window->size(), laidOut);
    QCOMPARE(window->frameGeometry(), first);
    QCOMPARE(window->btTest->geometry(), QRect(1176, 595, 94, 31));
    QCOMPARE(QApplication::focusWidget(), window->edT1bc);
}

void ScreenMovesTest::keysBringEveryPartIntoView_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("from");
    QTest::newRow("800 x 600, from the button") << "small"
                                                << "btTest";
    QTest::newRow("800 x 600, from a field") << "small"
                                             << "edT1ac";
    QTest::newRow("1024 x 768, only too narrow, from the button") << "laptop"
                                                                  << "btTest";
    QTest::newRow("1024 x 768, only too narrow, from a field") << "laptop"
                                                               << "edT2ab";
}

void ScreenMovesTest::keysBringEveryPartIntoView()
{
    QFETCH(QString, screen);
    QFETCH(QString, from);
    window = shownWindow();
    QVERIFY(window);
    QVERIFY(moveTo(*window, screenNamed(screen)));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *scroller = qobject_cast<QScrollArea *>(window->centralWidget());
    QVERIFY(scroller);
    QCOMPARE(QApplication::focusWidget(), window->btTest);
    QWidget *form = window->centralwidget;

    // Every control of the form, or, where it is wider or higher than the view, its four
    // corners, 60 pixels square (vertex A lies in the figure's bottom left one).
    const QSize view = scroller->viewport()->size();
    QMap<QString, QRect> parts;
    for (QWidget *control : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect area(control->mapTo(form, QPoint(0, 0)), control->size());
        if (!control->isVisible() || control->objectName().isEmpty()) {
            continue;
        }
        if (area.width() <= view.width() && area.height() <= view.height()) {
            parts.insert(control->objectName(), area);
            continue;
        }
        const QSize corner(std::min(60, area.width()), std::min(60, area.height()));
        parts.insert(control->objectName() + " top left", QRect(area.topLeft(), corner));
        parts.insert(
            control->objectName() + " bottom right",
            QRect(area.bottomRight() - QPoint(corner.width(), corner.height()) + QPoint(1, 1),
                  corner));
        parts.insert(control->objectName() + " top right",
                     QRect(QPoint(area.right() - corner.width() + 1, area.top()), corner));
        parts.insert(control->objectName() + " bottom left",
                     QRect(QPoint(area.left(), area.bottom() - corner.height() + 1), corner));
    }
    QVERIFY2(parts.contains(QStringLiteral("StaticText1")), qPrintable(parts.keys().join(", ")));

    QSet<QString> seen;
    auto look = [&] {
        for (auto part = parts.cbegin(); part != parts.cend(); ++part) {
            if (inView(scroller).contains(part.value())) {
                seen.insert(part.key());
            }
        }
    };
    // The keys a pupil has: Tab round the form, then the page keys to each corner.
    look();
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        look();
    }
    QCOMPARE(QApplication::focusWidget(), window->btTest);
    auto *start = form->findChild<QWidget *>(from);
    QVERIFY(start);
    start->setFocus(Qt::TabFocusReason);
    look();
    const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> walk{
        {Qt::Key_PageUp, Qt::NoModifier},    {Qt::Key_PageUp, Qt::AltModifier},
        {Qt::Key_PageDown, Qt::AltModifier}, {Qt::Key_PageDown, Qt::NoModifier},
        {Qt::Key_PageUp, Qt::AltModifier},   {Qt::Key_PageUp, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier}};
    for (const auto &[key, modifiers] : walk) {
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            look();
        }
    }
    QStringList missed;
    for (auto part = parts.cbegin(); part != parts.cend(); ++part) {
        if (!seen.contains(part.key())) {
            missed.append(part.key());
        }
    }
    QVERIFY2(missed.isEmpty(), qPrintable("never in view: " + missed.join(", ")));
    // The page keys only scrolled: the focus stayed where it was.
    QCOMPARE(QApplication::focusWidget(), start);
}

void ScreenMovesTest::longBoxFitsTheWindowsScreen_data()
{
    QTest::addColumn<QString>("windowScreen");
    QTest::addColumn<QString>("cursorScreen");
    QTest::newRow("window on the desktop, cursor on 800 x 600") << "desktop"
                                                                << "small";
    QTest::newRow("window on 800 x 600, cursor on the desktop") << "small"
                                                                << "desktop";
    QTest::newRow("window on ratio 2, cursor on 800 x 600") << "dense"
                                                            << "small";
    QTest::newRow("window on 1024 x 768, cursor on ratio 2") << "laptop"
                                                             << "dense";
}

void ScreenMovesTest::longBoxFitsTheWindowsScreen()
{
    QFETCH(QString, windowScreen);
    QFETCH(QString, cursorScreen);
    pictureFolder pictures;
    window = shownWindow();
    QVERIFY(window);
    QScreen *own = screenNamed(windowScreen);
    QVERIFY(moveTo(*window, own));
    QCursor::setPos(screenNamed(cursorScreen)->geometry().center());

    // A 480 KB entry, refused, is echoed in the error box.
    const QString entry = QString(480 * 1024, u'7') + QStringLiteral("x");
    openThreeFourFive(*window, entry, QStringLiteral("4"));
    const SeenMessageBox seen = pressButton(*window);
    QVERIFY(seen.shown);
    QCOMPARE(seen.available, own->availableGeometry());
    QVERIFY2(seen.available.contains(seen.frame),
             qPrintable(describe(seen.frame) + " on " + describe(seen.available)));
}

int main(int argc, char *argv[])
{
    QTemporaryFile screens;
    if (!useOffscreenScreens(screens, Screens)) {
        return 1;
    }
    QApplication application(argc, argv);
    ScreenMovesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screen_moves.moc"
