#include "test_support.h"

#include "app/kestrin1.h"
#include "figure/image_view.h"
#include "runtime/random.h"

#include <QTemporaryFile>
#include <QtTest>

#include <utility>

namespace {

const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
const QRgb blue = qRgb(0, 0, 255);

// The smallest rectangle holding every pixel of `image` inside `area` that is not white.
QRect inkIn(const QImage &image, const QRect &area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != white) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

QRect halved(const QRect &rect)
{
    return QRect(QPoint(rect.left() / 2, rect.top() / 2),
                 QPoint(rect.right() / 2, rect.bottom() / 2));
}

bool near(const QRect &a, const QRect &b, int slack)
{
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

// Shows the first exercise of `type` from `seed` and returns the figure.
QImage exercise(TfKestrin &window, int type, std::uint32_t seed)
{
    window.mTestNew->trigger();
    selectTypes(window, {type});
    RandSeed(seed);
    window.btTest->click();
    return window.imExercise->picture().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class HighDensityTest : public QObject
{
    Q_OBJECT

private slots:
    void figureHasTheScreensPixels();
    void figureIsSharp_data();
    void figureIsSharp();
};

void HighDensityTest::figureHasTheScreensPixels()
{
    auto window = makeWindow();
    QCOMPARE(window->devicePixelRatioF(), 2.0);
    const QImage &figure = window->imExercise->picture();
    QCOMPARE(figure.size(), QSize(1800, 1000));
    QCOMPARE(figure.devicePixelRatio(), 2.0);
    QCOMPARE(figure.deviceIndependentSize(), QSizeF(900, 500));
    QCOMPARE(window->imExercise->geometry(), QRect(10, 88, 900, 500));
    QCOMPARE(window->centralWidget(), window->centralwidget);
}

void HighDensityTest::figureIsSharp_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<std::uint32_t>("seed");
    for (int type = 0; type < 5; ++type) {
        for (std::uint32_t seed : {1u, 2u}) {
            QTest::addRow("type %d, seed %u", type, seed) << type << seed;
        }
    }
}

void HighDensityTest::figureIsSharp()
{
    QFETCH(int, type);
    QFETCH(std::uint32_t, seed);
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage fine = exercise(*window, type, seed);
    QCOMPARE(fine.size(), QSize(1800, 1000));

    // Painted one to one: what the screen shows is the picture itself.
    QImage shown = window->imExercise->grab().toImage().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(1);
    QImage plain = fine;
    plain.setDevicePixelRatio(1);
    QCOMPARE(shown, plain);

    // Nothing is smoothed: every pixel is one of the colours drawn with.
    int blocksWithDetail = 0;
    for (int y = 0; y < fine.height(); ++y) {
        for (int x = 0; x < fine.width(); ++x) {
            const QRgb pixel = fine.pixel(x, y);
            QVERIFY2(pixel == black || pixel == white || pixel == blue,
                     qPrintable(QString("pixel %1,%2 is #%3").arg(x).arg(y).arg(pixel, 6, 16)));
        }
    }
    // Finer than the control's pixels: a picture blown up from 900 x 500 has only uniform 2 x 2
    // blocks.
    for (int y = 0; y < fine.height(); y += 2) {
        for (int x = 0; x < fine.width(); x += 2) {
            const QRgb pixel = fine.pixel(x, y);
            if (fine.pixel(x + 1, y) != pixel || fine.pixel(x, y + 1) != pixel ||
                fine.pixel(x + 1, y + 1) != pixel) {
                ++blocksWithDetail;
            }
        }
    }
    QVERIFY(blocksWithDetail > 0);

    // The same exercise drawn on a picture of the control's own pixels has the same geometry.
    window->imExercise->setPicture(QImage(900, 500, QImage::Format_RGB32));
    const QImage coarse = exercise(*window, type, seed);
    QCOMPARE(coarse.size(), QSize(900, 500));
    const QRect inside(2, 2, 896, 496);
    const QRect fineInk = halved(inkIn(fine, QRect(4, 4, 1792, 992)));
    const QRect coarseInk = inkIn(coarse, inside);
    QVERIFY2(near(fineInk, coarseInk, 1), qPrintable(QString("%1,%2 %3x%4 against %5,%6 %7x%8")
                                                         .arg(fineInk.x())
                                                         .arg(fineInk.y())
                                                         .arg(fineInk.width())
                                                         .arg(fineInk.height())
                                                         .arg(coarseInk.x())
                                                         .arg(coarseInk.y())
                                                         .arg(coarseInk.width())
                                                         .arg(coarseInk.height())));
    // Away from the edges of what is drawn, the finer picture holds the same colour. Qt's own
    // FreeType, which draws the letters on Windows without fontconfig, rounds a capital's top to
    // a row more at twice the size, so there the edge is taken a pixel wider.
#ifdef Q_OS_WIN
    constexpr int edge = 2;
#else
    constexpr int edge = 1;
#endif
    int differing = 0;
    for (int y = edge; y < coarse.height() - edge; ++y) {
        for (int x = edge; x < coarse.width() - edge; ++x) {
            const QRgb pixel = coarse.pixel(x, y);
            bool inside = true;
            for (int dy = -edge; dy <= edge && inside; ++dy) {
                for (int dx = -edge; dx <= edge && inside; ++dx) {
                    inside = coarse.pixel(x + dx, y + dy) == pixel;
                }
            }
            if (inside &&
                (fine.pixel(2 * x, 2 * y) != pixel || fine.pixel(2 * x + 1, 2 * y) != pixel ||
                 fine.pixel(2 * x, 2 * y + 1) != pixel ||
                 fine.pixel(2 * x + 1, 2 * y + 1) != pixel)) {
                ++differing;
            }
        }
    }
    QCOMPARE(differing, 0);

    // The frame, one pixel of the control wide, is two pixels of the picture.
    for (int i = 2; i < 40; ++i) {
        for (const QPoint &p : {QPoint(0, i), QPoint(1, i), QPoint(1798, i), QPoint(1799, i),
                                QPoint(i, 0), QPoint(i, 1), QPoint(i, 998), QPoint(i, 999)}) {
            QCOMPARE(fine.pixel(p), black);
        }
        for (const QPoint &p : {QPoint(2, i), QPoint(1797, i), QPoint(i, 2), QPoint(i, 997)}) {
            QCOMPARE(fine.pixel(p), white);
        }
    }
}

int main(int argc, char *argv[])
{
    // A screen of twice the density that holds the window; set before the application reads it.
    QTemporaryFile screens;
    if (!useOffscreenScreen(screens, QStringLiteral("dense"), 3840, 2160)) {
        return 1;
    }
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    HighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_high_density.moc"
