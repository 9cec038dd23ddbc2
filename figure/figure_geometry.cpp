/*
 * Turns an exercise's table values into vertex positions, one triangle per row used. The exercise
 * type selects the shape, which decides how many rows are read and how B is found from them.
 */
#include "figure/figure_geometry.h"

#include "runtime/rounding.h"
#include "triangle/exercise.h"
#include "triangle/exercise_types.h"

#include <cmath>

TriangleVertices triangleVertices(FigureShape shape, int variant, int row,
                                  const std::array<double, 6> &v, double scale, QPointF origin,
                                  bool wholeUnits)
{
    const auto length = [&](double units) {
        return wholeUnits ? static_cast<double>(Round(scale * units)) : scale * units;
    };
    // Heights are rounded from the baseline's ordinate, as the window rounds its pixels.
    const auto above = [&](double units) {
        const double y = origin.y() - scale * units;
        return wholeUnits ? static_cast<double>(Round(y)) : y;
    };

    TriangleVertices triangle;
    triangle.row = row;
    double x0 = origin.x();
    if (shape == FigureShape::SimilarPair && row == 1) {
        x0 += SecondTriangleShift * scale;
    }
    const double y0 = origin.y();
    triangle.a = QPointF(x0, y0);
    triangle.c = QPointF(x0 + length(v[0]), y0);
    if (isRightTriangle(shape)) {
        // B reuses C's x, already rounded, so the leg BC stays exactly vertical.
        triangle.b = QPointF(triangle.c.x(), above(v[1]));
    } else {
        // Pythagoras on the side AB, v[2], and its run along the baseline, v[3]: 5 and 3 give
        // height 4, so at scale 20 B lies 60 right of A and 80 above it. v[2] must not be smaller
        // than v[3], or the root is NaN.
        const double height = std::sqrt(v[2] * v[2] - v[3] * v[3]);
        triangle.b = QPointF(x0 + length(v[3]), above(height));
    }
    if (shape == FigureShape::ObliqueWithHeight) {
        triangle.d = QPointF(triangle.b.x(), y0);
        triangle.baselineToFoot = variant == 1;
    }
    return triangle;
}

std::vector<TriangleVertices> figureTriangles(const Exercise &exercise, double scale,
                                              QPointF origin, bool wholeUnits)
{
    const FigureShape shape = ExerciseTypes[exercise.type].figure;
    std::vector<TriangleVertices> triangles;
    // Only a similar pair reads values[1].
    const int rows = shape == FigureShape::SimilarPair ? 2 : 1;
    for (int row = 0; row < rows; ++row) {
        triangles.push_back(triangleVertices(shape, exercise.variant, row, exercise.values[row],
                                             scale, origin, wholeUnits));
    }
    return triangles;
}
