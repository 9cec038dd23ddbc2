#include "figure/figure.h"

#include "app/window_figure.h"
#include "figure/image_view.h"
#include "runtime/rounding.h"

#include <QString>

#include <cmath>

namespace {

constexpr double PixelsPerUnit = 20.0;

// Only the similar-triangles exercise has a second triangle, drawn beside the first.
constexpr int SecondTriangleShift = 425;

int scaled(double length)
{
    return static_cast<int>(Round(PixelsPerUnit * length));
}

} // namespace

void ClearFigure(ImageView *image)
{
    Canvas &canvas = image->canvas();
    // The framed rectangle covers every pixel of a picture no larger than the control, so a
    // fill beforehand would only be painted over.
    const QSize picture = image->picture().size();
    if (picture.width() > image->width() || picture.height() > image->height()) {
        canvas.Clear();
    }
    canvas.penColor = clBlack;
    canvas.penWidth = 1;
    canvas.brushColor = clWhite;
    canvas.Rectangle(0, 0, image->width(), image->height());
}

void DrawTriangle(int type, int variant, int row, const ValueTable &values, bool clear)
{
    ImageView *image = fFigure.imExercise;
    if (clear) {
        ClearFigure(image);
    }
    Canvas &canvas = image->canvas();
    canvas.penColor = clBlack;
    canvas.penWidth = 3;

    int x0 = image->x() + 25;
    const int y0 = image->height() - 50;
    if (type == 1 && row == 1) {
        x0 += SecondTriangleShift;
    }
    const std::array<double, 6> &v = values[row];

    // The scaled length is rounded on its own, so that C lies a whole number of pixels from A.
    const int xC = x0 + scaled(v[0]);
    int xB = xC;
    int yB = 0;
    if (type <= 2) {
        yB = static_cast<int>(Round(y0 - PixelsPerUnit * v[1]));
    } else {
        const double height = std::sqrt(v[2] * v[2] - v[3] * v[3]);
        xB = x0 + scaled(v[3]);
        yB = static_cast<int>(Round(y0 - PixelsPerUnit * height));
    }

    canvas.Line(x0, y0, xC, y0);
    canvas.Line(xC, y0, xB, yB);
    canvas.Line(x0, y0, xB, yB);

    // The height comes after the sides, so the blue lies on top where they meet.
    if (type == 3) {
        canvas.penColor = clBlue;
        canvas.Line(xB, yB, xB, y0);
        if (variant == 1) {
            canvas.Line(xC, y0, xB, y0);
        }
    }

    canvas.penColor = clBlack;
    canvas.penWidth = 1;
    canvas.fontSize = 15;
    canvas.fontBold = true;
    const auto &names = VertexNames[row];
    // Right triangles carry their names above the baseline, oblique ones below it.
    if (type <= 2) {
        canvas.TextOut(x0 - 20, y0 - 17, QString::fromUtf8(names[0]));
        canvas.TextOut(xB + 10, yB - 17, QString::fromUtf8(names[1]));
        canvas.TextOut(xC + 10, y0 - 17, QString::fromUtf8(names[2]));
    } else {
        canvas.TextOut(x0 - 5, y0 + 17, QString::fromUtf8(names[0]));
        canvas.TextOut(xB - 5, yB - 34, QString::fromUtf8(names[1]));
        canvas.TextOut(xC - 5, y0 + 17, QString::fromUtf8(names[2]));
        if (type == 3) {
            canvas.TextOut(xB - 5, y0 + 17, QStringLiteral("D"));
        }
    }
}
