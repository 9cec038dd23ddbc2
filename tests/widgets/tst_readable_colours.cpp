// The window's one coloured line of text reads on any palette: the form's blue where it has the
// contrast, a blue just light or dark enough where it has not.

#include "test_support.h"

#include "app/kestrin1.h"
#include "widgets/readable_colour.h"

#include <QApplication>
#include <QImage>
#include <QtTest>

namespace {

// qt6ct's "darker" scheme, and a mid grey on which neither black nor white reads best.
QPalette paletteOn(const QColor &window, const QColor &text)
{
    QPalette palette(window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, window.darker(120));
    return palette;
}

// The contrast of the text of a grab against its background: of the pixel that stands out most
// from the colour at the grab's corner, which lies outside the text.
double shownContrast(QWidget *label, QColor *text = nullptr)
{
    const QImage image = label->grab().toImage();
    const QColor background = image.pixelColor(0, 0);
    double best = 1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (const double ratio = contrastRatio(pixel, background); ratio > best) {
                best = ratio;
                if (text) {
                    *text = pixel;
                }
            }
        }
    }
    return best;
}

} // namespace

class ReadableColoursTest : public QObject
{
    Q_OBJECT

private slots:
    void contrastRatios_data();
    void contrastRatios();
    void readableOnBackgrounds_data();
    void readableOnBackgrounds();
    void hintReads_data();
    void hintReads();
    void hintFollowsAPaletteSwitch();
};

void ReadableColoursTest::contrastRatios_data()
{
    QTest::addColumn<QColor>("one");
    QTest::addColumn<QColor>("other");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << QColor(0x22, 0x20, 0x20) << QColor(0x22, 0x20, 0x20) << 1.0;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.592;
    QTest::newRow("blue on the darker scheme")
        << QColor(Qt::blue) << QColor(0x22, 0x20, 0x20) << 1.887;
}

void ReadableColoursTest::contrastRatios()
{
    QFETCH(QColor, one);
    QFETCH(QColor, other);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(contrastRatio(one, other) - ratio) < 0.005,
             qPrintable(QString::number(contrastRatio(one, other))));
}

void ReadableColoursTest::readableOnBackgrounds_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("unchanged");
    QTest::newRow("white") << QColor(Qt::white) << true;
    QTest::newRow("Fusion's window") << QColor(0xef, 0xef, 0xef) << true;
    QTest::newRow("darker scheme") << QColor(0x22, 0x20, 0x20) << false;
    QTest::newRow("black") << QColor(Qt::black) << false;
    QTest::newRow("mid grey") << QColor(0x80, 0x80, 0x80) << false;
    QTest::newRow("dark blue") << QColor(0x00, 0x00, 0x60) << false;
}

void ReadableColoursTest::readableOnBackgrounds()
{
    QFETCH(QColor, background);
    QFETCH(bool, unchanged);
    const QColor blue(Qt::blue);
    const QColor shown = readableOn(blue, background);
    QVERIFY2(contrastRatio(shown, background) >= 4.5,
             qPrintable(shown.name() + " on " + background.name()));
    if (unchanged) {
        QCOMPARE(shown, blue);
    } else {
        QVERIFY(shown != blue);
        // Still a blue: its blue channel leads.
        QVERIFY2(shown.blue() >= shown.red() && shown.blue() >= shown.green(),
                 qPrintable(shown.name()));
    }
}

// Measured on the window as shown: the form's pure blue on the default palette, at least 4.5 : 1
// on a dark one.
void ReadableColoursTest::hintReads_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("default") << "default";
    QTest::newRow("darker") << "darker";
    QTest::newRow("mid grey") << "grey";
}

void ReadableColoursTest::hintReads()
{
    QFETCH(QString, scheme);
    const QPalette previous = QApplication::palette();
    if (scheme == "darker") {
        QApplication::setPalette(paletteOn(QColor(0x22, 0x20, 0x20), QColor(0xe0, 0xe0, 0xe0)));
    } else if (scheme == "grey") {
        QApplication::setPalette(paletteOn(QColor(0x80, 0x80, 0x80), Qt::black));
    }
    auto window = makeWindow();
    QColor text;
    const double contrast = shownContrast(window->Label2, &text);
    QApplication::setPalette(previous);
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast) + " " + text.name()));
    if (scheme == "default") {
        QCOMPARE(text, QColor(Qt::blue));
    }
}

void ReadableColoursTest::hintFollowsAPaletteSwitch()
{
    const QPalette previous = QApplication::palette();
    auto window = shownWindow();
    QVERIFY(window);
    QApplication::setPalette(paletteOn(QColor(0x22, 0x20, 0x20), QColor(0xe0, 0xe0, 0xe0)));
    QCoreApplication::processEvents();
    const double dark = shownContrast(window->Label2);
    QApplication::setPalette(previous);
    QCoreApplication::processEvents();
    QColor text;
    const double light = shownContrast(window->Label2, &text);
    QVERIFY2(dark >= 4.5, qPrintable(QString::number(dark)));
    QVERIFY2(light >= 4.5, qPrintable(QString::number(light)));
    QCOMPARE(text, QColor(Qt::blue));
}

QTEST_MAIN(ReadableColoursTest)
#include "tst_readable_colours.moc"
