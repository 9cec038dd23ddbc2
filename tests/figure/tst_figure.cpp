/*
 * Draws triangles into the figure of a real window and checks the result pixel by pixel. A test
 * describes its picture as a list of DrawCall values; draw() replays them through DrawTriangle and
 * hands back the picture of imExercise, where single points, ink rectangles or the whole image are
 * compared. Data-driven tests carry such lists as columns. The window made in init() must exist
 * before draw() runs, since draw() reaches it through fKestrin. Most coordinates follow from one
 * scale: 20 pixels to a unit, with A at (35, 450).
 */
#include "test_support.h"

#include "app/kestrin1.h"
#include "figure/figure.h"
#include "figure/image_view.h"

#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <array>

namespace {

// One call of DrawTriangle; `sides` are the first four cells of the row it reads.
struct DrawCall
{
    int type = 0;
    int variant = 0;
    int row = 0;
    // In the order AC, BC, AB, AD, as right() and oblique() fill them; a side that the kind of
    // triangle does not use stays 0.
    std::array<double, 4> sides{};
    // False adds to what is already drawn, which is how example2 gets two triangles into one
    // picture.
    bool clear = true;
};

using Drawing = QList<DrawCall>;

const QColor black(Qt::black);
const QColor white(Qt::white);
const QColor blue(Qt::blue); // 0xFF0000 with red in the low byte

// The result refers to the live picture, so the next draw() changes it too. A test that needs an
// earlier drawing for comparison must store it in a QImage of its own. An empty list draws nothing
// and returns the picture as it stands.
const QImage &draw(const Drawing &calls)
{
    // One table serves the whole list, so row 0 is still filled in when a later call draws row 1.
    ValueTable values{};
    for (const DrawCall &call : calls) {
        for (int c = 0; c < 4; ++c) {
            values[call.row][c] = call.sides[c];
        }
        DrawTriangle(call.type, call.variant, call.row, values, call.clear);
    }
    return fKestrin->imExercise->picture();
}

// Right triangles: AC, BC. Oblique triangles: AC, AB, AD.
DrawCall right(int type, double ac, double bc, int row = 0, bool clear = true)
{
    return {type, 0, row, {ac, bc, 0.0, 0.0}, clear};
}

DrawCall oblique(int type, int variant, double ac, double ab, double ad)
{
    return {type, variant, 0, {ac, 0.0, ab, ad}, true};
}

// Blue counts as dark as well: qGray weighs it at 5/32, which turns 255 into 39. White gives 255
// and black 0.
bool isDark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The smallest rectangle holding every dark pixel of `area`; empty when there is none.
QRect inkIn(const QImage &image, const QRect &area)
{
    // A null rectangle united with a pixel gives just that pixel, so no special case is needed for
    // the first hit. The area must lie within the image, because pixel() has no valid result
    // outside it.
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isDark(image.pixel(x, y))) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// Matches pure blue exactly, so a blended shade would not be found.
QList<QPoint> bluePixels(const QImage &image)
{
    QList<QPoint> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == blue) {
                found.append(QPoint(x, y));
            }
        }
    }
    return found;
}

// The expected empty figure: white, with a black frame one pixel wide on the outermost rows and
// columns. It is RGB32, and callers convert the picture to that format first because images of
// different formats do not compare equal.
QImage clearedFigure()
{
    QImage expected(900, 500, QImage::Format_RGB32);
    expected.fill(Qt::white);
    for (int x = 0; x < 900; ++x) {
        expected.setPixelColor(x, 0, black);
        expected.setPixelColor(x, 499, black);
    }
    for (int y = 0; y < 500; ++y) {
        expected.setPixelColor(0, y, black);
        expected.setPixelColor(899, y, black);
    }
    return expected;
}

const Drawing example1{right(0, 12, 9)};
// Row 1 is drawn with clear off; otherwise the second triangle would wipe the first.
const Drawing example2{right(1, 12, 8), right(1, 15, 10, 1, false)};
// AD 12 is longer than AC 8, so D falls beyond C and the base has to be extended to it. The height
// is the root of 15² - 12², which is 9, or 180 pixels: B is at (275, 270), C at (195, 450) and D
// at (275, 450).
const Drawing example3{oblique(3, 1, 8, 15, 12)};
const Drawing example3AsType4{oblique(4, 1, 8, 15, 12)};
// D between A and C: A (35, 450), C (355, 450), B (275, 270), D (275, 450).
const Drawing footOnBase{oblique(3, 0, 16, 15, 12)};

} // namespace

// Lets a Drawing be a test data column. The macro has to stand outside any namespace, hence its
// place after the unnamed one.
Q_DECLARE_METATYPE(DrawCall)

class FigureTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clearedFigureIsWhiteWithFrame();
    void clearFigureWipesATriangle();
    void clearFigureFillsAPictureLargerThanTheControl();
    void probes_data();
    void probes();
    void namesStandAtTheirCorners_data();
    void namesStandAtTheirCorners();
    void namesIgnoreThePictureResolution();
    void noHeightExceptType3_data();
    void noHeightExceptType3();
    void footOnBaseHasOneBlueLine();
    void sameDrawingAs_data();
    void sameDrawingAs();
    void halvesRoundToEven_data();
    void halvesRoundToEven();
    void canvasStateAfterwards_data();
    void canvasStateAfterwards();
    void setsItsOwnPenAndFont();
    void drawingShowsWithoutRepaintCall();

private:
    std::unique_ptr<TfKestrin> window;
};

// Qt Test runs this before each data row too, so every row starts with a new window and a cleared
// figure, whatever the row before it drew.
void FigureTest::init()
{
    window = makeWindow();
}

void FigureTest::cleanup()
{
    window.reset();
}

void FigureTest::clearedFigureIsWhiteWithFrame()
{
    // Start-up clears the figure through Test > New.
    QCOMPARE(window->imExercise->picture().convertToFormat(QImage::Format_RGB32), clearedFigure());
}

void FigureTest::clearFigureWipesATriangle()
{
    draw(example2);
    ClearFigure(window->imExercise);
    QCOMPARE(window->imExercise->picture().convertToFormat(QImage::Format_RGB32), clearedFigure());
}

void FigureTest::clearFigureFillsAPictureLargerThanTheControl()
{
    // Red appears in no drawing here, so any part that ClearFigure leaves unpainted shows up.
    QImage larger(1000, 600, QImage::Format_RGB32);
    larger.fill(Qt::red);
    window->imExercise->setPicture(larger);
    ClearFigure(window->imExercise);
    const QImage cleared = window->imExercise->picture().convertToFormat(QImage::Format_RGB32);
    // The frame keeps to the control's 900 x 500 even in a larger picture. The two points below it
    // must be white: (899, 550) would be black if the right edge ran on downwards.
    QCOMPARE(cleared.copy(0, 0, 900, 500), clearedFigure());
    QCOMPARE(cleared.pixelColor(950, 550), white);
    QCOMPARE(cleared.pixelColor(899, 550), white);
}

void FigureTest::probes_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("colour");

    struct Probe
    {
        const char *where;
        QPoint at;
        QColor colour;
    };
    // Makes one row per point, named like "type 0: inside AC", so that a failure tells which point
    // is wrong. Each row draws its figure anew.
    const auto add = [](const char *figure, const Drawing &drawing,
                        std::initializer_list<Probe> probes) {
        for (const Probe &probe : probes) {
            QTest::addRow("%s: %s", figure, probe.where) << drawing << probe.at << probe.colour;
        }
    };

    // AC 12 is 240 pixels, so C is at x 35 + 240 = 275; BC 9 is 180, so B is at y 450 - 180 = 270.
    // The points one and two pixels off AC fix the line at three pixels wide.
    add("type 0", example1,
        {{"A", {35, 450}, black},
         {"C", {275, 450}, black},
         {"B", {275, 270}, black},
         {"inside AC", {155, 450}, black},
         {"inside CB", {275, 360}, black},
         {"inside AB", {155, 360}, black},
         {"AC one above", {155, 449}, black},
         {"AC one below", {155, 451}, black},
         {"AC two above", {155, 448}, white},
         {"AC two below", {155, 452}, white},
         {"inside the triangle", {200, 420}, white},
         {"beyond C", {280, 450}, white},
         {"above B", {275, 265}, white}});
    // The second triangle is shifted right by 425: A' is at 35 + 425 = 460, C' at 460 + 15 * 20 =
    // 760, and B' at y 450 - 10 * 20 = 250.
    add("type 1", example2,
        {{"A", {35, 450}, black},
         {"C", {275, 450}, black},
         {"B", {275, 290}, black},
         {"inside AB", {155, 370}, black},
         {"inside CB", {275, 370}, black},
         {"A'", {460, 450}, black},
         {"C'", {760, 450}, black},
         {"B'", {760, 250}, black},
         {"inside A'C'", {610, 450}, black},
         {"inside C'B'", {760, 350}, black},
         {"inside A'B'", {610, 350}, black},
         {"between the triangles", {370, 450}, white}});
    // The shift needs type 1 and row 1 together; this figure and the next each have only one of
    // the two.
    add("type 0 row 1", {right(0, 12, 9, 1)},
        {{"A' not shifted", {35, 450}, black},
         {"B' not shifted", {275, 270}, black},
         {"shifted A' absent", {460, 450}, white}});
    add("type 1 row 0 alone", {right(1, 12, 9)},
        {{"A not shifted", {35, 450}, black}, {"shifted A absent", {460, 450}, white}});
    // B and C are corners of black sides as well, so blue there shows that the height and the
    // extension are drawn after the sides.
    add("type 3 variant 1", example3,
        {{"A", {35, 450}, black},
         {"inside AC", {115, 450}, black},
         {"inside CB", {235, 360}, black},
         {"inside AB", {155, 360}, black},
         {"B under the height", {275, 270}, blue},
         {"inside BD", {275, 360}, blue},
         {"D", {275, 450}, blue},
         {"inside CD", {235, 450}, blue},
         {"C under the extension", {195, 450}, blue},
         {"beyond D", {280, 450}, white}});
    add("type 4", example3AsType4,
        {{"A", {35, 450}, black},
         {"C", {195, 450}, black},
         {"B", {275, 270}, black},
         {"inside AC", {115, 450}, black},
         {"inside CB", {235, 360}, black},
         {"inside AB", {155, 360}, black},
         {"no height", {275, 360}, white},
         {"no foot", {275, 450}, white},
         {"no extension", {235, 450}, white}});
    // Here D lies between A and C, so the base reaches it without an extension and DC stays black.
    add("type 3 variant 0", footOnBase,
        {{"C", {355, 450}, black},
         {"inside AD", {155, 450}, black},
         {"D on the base", {275, 450}, blue},
         {"inside BD", {275, 360}, blue},
         {"inside DC, no extension", {315, 450}, black},
         {"inside CB", {315, 360}, black}});
}

void FigureTest::probes()
{
    QFETCH(Drawing, drawing);
    QFETCH(QPoint, at);
    QFETCH(QColor, colour);
    QCOMPARE(draw(drawing).pixelColor(at), colour);
}

void FigureTest::namesStandAtTheirCorners_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<QPoint>("corner");

    // For types 0 and 1, A's text starts 20 left of its corner, B's and C's 10 right, and each 17
    // above: A gives (35 - 20, 450 - 17). For types 3 and 4 the text starts 5 left, 17 below the
    // base or 34 above B.
    QTest::newRow("type 0 A") << example1 << QPoint(15, 433);
    QTest::newRow("type 0 B") << example1 << QPoint(285, 253);
    QTest::newRow("type 0 C") << example1 << QPoint(285, 433);
    QTest::newRow("type 1 A") << example2 << QPoint(15, 433);
    QTest::newRow("type 1 B") << example2 << QPoint(285, 273);
    QTest::newRow("type 1 C") << example2 << QPoint(285, 433);
    QTest::newRow("type 1 A'") << example2 << QPoint(440, 433);
    QTest::newRow("type 1 B'") << example2 << QPoint(770, 233);
    QTest::newRow("type 1 C'") << example2 << QPoint(770, 433);
    QTest::newRow("type 3 A") << example3 << QPoint(30, 467);
    QTest::newRow("type 3 B") << example3 << QPoint(270, 236);
    QTest::newRow("type 3 C") << example3 << QPoint(190, 467);
    QTest::newRow("type 3 D") << example3 << QPoint(270, 467);
    QTest::newRow("type 4 A") << example3AsType4 << QPoint(30, 467);
    QTest::newRow("type 4 B") << example3AsType4 << QPoint(270, 236);
    QTest::newRow("type 4 C") << example3AsType4 << QPoint(190, 467);
}

void FigureTest::namesStandAtTheirCorners()
{
    QFETCH(Drawing, drawing);
    QFETCH(QPoint, corner);
    // The left part of the first letter only, which no side comes near.
    const QRect area(corner - QPoint(4, 4), QSize(16, 28));
    // The area begins 4 pixels before the expected corner on both axes, so text placed slightly
    // too far left or up is measured and fails instead of being cut off.
    const QRect ink = inkIn(draw(drawing), area);
    QVERIFY2(!ink.isEmpty(), "no name here");
    QVERIFY2(ink.left() >= corner.x() && ink.left() <= corner.x() + 3,
             qPrintable(QStringLiteral("ink starts at x %1").arg(ink.left())));
    // The text box starts above the capital's top by the font's internal leading.
    QVERIFY2(ink.top() >= corner.y() + 1 && ink.top() <= corner.y() + 8,
             qPrintable(QStringLiteral("ink starts at y %1").arg(ink.top())));
    // A capital of a 20-pixel font (15 points at 96 dpi) stands about 14 pixels high.
    QVERIFY2(ink.height() >= 13 && ink.height() <= 17,
             qPrintable(QStringLiteral("capital %1 pixels high").arg(ink.height())));
}

void FigureTest::namesIgnoreThePictureResolution()
{
    const QImage expected = draw(example1);
    // A bitmap made on a 192-dpi screen would carry that resolution.
    QImage fineBitmap(900, 500, QImage::Format_RGB32);
    // 192 dots per inch divided by 0.0254 metres is about 7559. At that resolution a 15-point font
    // would be 40 pixels high instead of 20.
    fineBitmap.setDotsPerMeterX(7559);
    fineBitmap.setDotsPerMeterY(7559);
    window->imExercise->setPicture(fineBitmap);
    QCOMPARE(draw(example1), expected);
}

void FigureTest::noHeightExceptType3_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::newRow("type 0") << example1;
    QTest::newRow("type 1") << example2;
    QTest::newRow("type 2") << Drawing{right(2, 12, 9)};
    QTest::newRow("type 4 variant 1") << example3AsType4;
    QTest::newRow("type 4 variant 0") << Drawing{oblique(4, 0, 16, 15, 12)};
}

void FigureTest::noHeightExceptType3()
{
    QFETCH(Drawing, drawing);
    const QImage &figure = draw(drawing);
    QVERIFY(bluePixels(figure).isEmpty());
    // Where type 3 would write "D" (xB - 5, y0 + 17) nothing is written.
    if (drawing.first().type == 4) {
        // The area spans x 262 to 297 and y 463 to 496. That leaves out C's name, at x 190 or 350
        // in these rows, and the bottom frame at y 499.
        QVERIFY(inkIn(figure, QRect(262, 463, 36, 34)).isEmpty());
    }
}

void FigureTest::footOnBaseHasOneBlueLine()
{
    const QList<QPoint> blues = bluePixels(draw(footOnBase));
    QVERIFY(!blues.isEmpty());
    for (const QPoint &pixel : blues) {
        // The height runs at x 275 from y 270 to 450. The margins allow for the pen's width: one
        // pixel to each side and two at the ends.
        QVERIFY2(qAbs(pixel.x() - 275) <= 1 && pixel.y() >= 268 && pixel.y() <= 452,
                 qPrintable(QStringLiteral("blue at %1, %2").arg(pixel.x()).arg(pixel.y())));
    }
    const QList<QPoint> withExtension = bluePixels(draw(example3));
    // The counter-check: with an extension from C at x 195, blue does appear left of the height,
    // so the loop above would have caught one.
    QVERIFY(std::any_of(withExtension.cbegin(), withExtension.cend(),
                        [](const QPoint &pixel) { return pixel.x() < 270; }));
}

void FigureTest::sameDrawingAs_data()
{
    QTest::addColumn<Drawing>("drawing");
    QTest::addColumn<Drawing>("reference");

    QTest::newRow("type 2 is type 0") << Drawing{right(2, 12, 9)} << example1;
    QTest::newRow("type 2 row 1 is type 0 row 1")
        << Drawing{right(2, 7.5, 11, 1)} << Drawing{right(0, 7.5, 11, 1)};
    QTest::newRow("type 1 row 0 is type 0") << Drawing{right(1, 12, 9)} << example1;
    QTest::newRow("type 4 ignores the variant")
        << Drawing{oblique(4, 0, 8, 15, 12)} << example3AsType4;
}

void FigureTest::sameDrawingAs()
{
    QFETCH(Drawing, drawing);
    QFETCH(Drawing, reference);
    // Copied before the second draw(), which overwrites the picture; a reference would compare the
    // picture with itself.
    const QImage expected = draw(reference);
    QCOMPARE(draw(drawing), expected);
}

void FigureTest::halvesRoundToEven_data()
{
    // A value that ends in one half is compared with its two neighbours that need no rounding.
    QTest::addColumn<double>("ac");
    QTest::addColumn<double>("bc");
    QTest::addColumn<double>("likeAc");
    QTest::addColumn<double>("likeBc");
    QTest::addColumn<double>("unlikeAc");
    QTest::addColumn<double>("unlikeBc");

    // 202.5 rounds down to 202, so C is at x0 + 202 = 237 (not round(237.5) = 238).
    QTest::newRow("AC 10.125, C at x0 + 202") << 10.125 << 10.0 << 10.1 << 10.0 << 10.15 << 10.0;
    QTest::newRow("AC 10.375, C at x0 + 208") << 10.375 << 10.0 << 10.4 << 10.0 << 10.35 << 10.0;
    // 3.375 * 20 = 67.5 goes up to 68 and 3.625 * 20 = 72.5 down to 72. Having both directions
    // rules out a rounding that always goes one way. The tested lengths are multiples of 1/8,
    // exact in binary, so the products are true halves.
    QTest::newRow("BC 3.375, yB 382") << 12.0 << 3.375 << 12.0 << 3.4 << 12.0 << 3.35;
    QTest::newRow("BC 3.625, yB 378") << 12.0 << 3.625 << 12.0 << 3.6 << 12.0 << 3.65;
}

void FigureTest::halvesRoundToEven()
{
    QFETCH(double, ac);
    QFETCH(double, bc);
    QFETCH(double, likeAc);
    QFETCH(double, likeBc);
    QFETCH(double, unlikeAc);
    QFETCH(double, unlikeBc);
    const QImage like = draw({right(0, likeAc, likeBc)});
    const QImage unlike = draw({right(0, unlikeAc, unlikeBc)});
    // If both neighbours gave the same picture, matching one of them would prove nothing about the
    // rounding.
    QVERIFY(like != unlike);
    const QImage &halves = draw({right(0, ac, bc)});
    QCOMPARE(halves, like);
}

void FigureTest::canvasStateAfterwards_data()
{
    QTest::addColumn<Drawing>("drawing");
    // The empty list stands for calling ClearFigure without any triangle.
    QTest::newRow("ClearFigure only") << Drawing{};
    QTest::newRow("type 0") << example1;
    QTest::newRow("type 1, both rows") << example2;
    QTest::newRow("type 2") << Drawing{right(2, 12, 9)};
    QTest::newRow("type 3") << example3;
    QTest::newRow("type 4") << example3AsType4;
}

void FigureTest::canvasStateAfterwards()
{
    QFETCH(Drawing, drawing);
    Canvas &canvas = window->imExercise->canvas();
    // Values that differ from the expected ones, so black and 1 afterwards must have been set by
    // the call and not simply left over.
    canvas.penColor = clBlue;
    canvas.penWidth = 5;
    if (drawing.isEmpty()) {
        ClearFigure(window->imExercise);
    } else {
        draw(drawing);
        QCOMPARE(canvas.fontSize, 15);
        QVERIFY(canvas.fontBold);
    }
    QCOMPARE(canvas.penColor, clBlack);
    QCOMPARE(canvas.penWidth, 1);
    QCOMPARE(canvas.brushColor, clWhite);
}

void FigureTest::setsItsOwnPenAndFont()
{
    const QImage expected = draw(example1);
    ClearFigure(window->imExercise);
    Canvas &canvas = window->imExercise->canvas();
    canvas.penColor = clBlue;
    canvas.penWidth = 7;
    canvas.fontSize = 30;
    canvas.fontBold = false;
    // Clearing is off here because ClearFigure leaves the pen black and 1 wide, which could hide a
    // drawing that relies on the pen it finds.
    QCOMPARE(draw({right(0, 12, 9, 0, false)}), expected);
}

void FigureTest::drawingShowsWithoutRepaintCall()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The middle of AC in example1, white before the drawing and black after it.
    const QPoint inScreen = window->imExercise->mapTo(window.get(), QPoint(155, 450));
    const auto shownColour = [&] {
        QCoreApplication::processEvents();
        // Reads the screen and not the picture, so it sees only what has really been painted. The
        // grab is in device pixels, hence the scaling of the point.
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        return shown.pixelColor(inScreen * shown.devicePixelRatio());
    };
    QCOMPARE(shownColour(), white);
    draw(example1);
    // Painting follows through the event loop some time after draw() returns, so the comparison is
    // repeated until it holds or times out.
    QTRY_COMPARE(shownColour(), black);
}

QTEST_MAIN(FigureTest)
#include "tst_figure.moc"
