#include "figure/figure.h"

#include "app/kestrin1.h"
#include "figure/figure_geometry.h"
#include "figure/image_view.h"
#include "triangle/exercise_types.h"

#include <QString>

namespace {

constexpr double PixelsPerUnit = 20.0;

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
    ImageView *image = fKestrin->imExercise;
    if (clear) {
        ClearFigure(image);
    }
    Canvas &canvas = image->canvas();
    canvas.penColor = clBlack;
    canvas.penWidth = 3;

    const FigureShape shape = ExerciseTypes[type].figure;
    // Each scaled length is rounded on its own, so that C lies a whole number of pixels from A.
    const TriangleVertices triangle =
        triangleVertices(shape, variant, row, values[row], PixelsPerUnit,
                         QPointF(image->x() + 25, image->height() - 50), true);
    const QPoint a = triangle.a.toPoint();
    const QPoint b = triangle.b.toPoint();
    const QPoint c = triangle.c.toPoint();

    canvas.Line(a.x(), a.y(), c.x(), c.y());
    canvas.Line(c.x(), c.y(), b.x(), b.y());
    canvas.Line(a.x(), a.y(), b.x(), b.y());

    // The height comes after the sides, so the blue lies on top where they meet.
    if (triangle.d) {
        const QPoint d = triangle.d->toPoint();
        canvas.penColor = clBlue;
        canvas.Line(b.x(), b.y(), d.x(), d.y());
        if (triangle.baselineToFoot) {
            canvas.Line(c.x(), c.y(), d.x(), d.y());
        }
    }

    canvas.penColor = clBlack;
    canvas.penWidth = 1;
    canvas.fontSize = 15;
    canvas.fontBold = true;
    const auto &names = VertexNames[row];
    // Right triangles carry their names above the baseline, oblique ones below it.
    if (isRightTriangle(shape)) {
        canvas.TextOut(a.x() - 20, a.y() - 17, QString::fromUtf8(names[0]));
        canvas.TextOut(b.x() + 10, b.y() - 17, QString::fromUtf8(names[1]));
        canvas.TextOut(c.x() + 10, c.y() - 17, QString::fromUtf8(names[2]));
    } else {
        canvas.TextOut(a.x() - 5, a.y() + 17, QString::fromUtf8(names[0]));
        canvas.TextOut(b.x() - 5, b.y() - 34, QString::fromUtf8(names[1]));
        canvas.TextOut(c.x() - 5, c.y() + 17, QString::fromUtf8(names[2]));
        if (triangle.d) {
            canvas.TextOut(triangle.d->toPoint().x() - 5, a.y() + 17, QStringLiteral("D"));
        }
    }
}

void DrawExercise(const Exercise &exercise)
{
    DrawTriangle(exercise.type, exercise.variant, 0, exercise.values, true);
    if (ExerciseTypes[exercise.type].figure == FigureShape::SimilarPair) {
        DrawTriangle(exercise.type, exercise.variant, 1, exercise.values, false);
    }
}
