#pragma once

#include "triangle/exercise_types.h"

#include <QPointF>

#include <array>

#include <optional>
#include <vector>

struct Exercise;

// The vertices of one of an exercise's triangles, in a painter's units with y growing down: A
// and C on the baseline, A left of C, B above it.
struct TriangleVertices
{
    QPointF a;
    QPointF b;
    QPointF c;
    // The foot of the height from B, where the figure draws the height (the oblique exercise).
    std::optional<QPointF> d;
    // Whether the baseline runs on past C to D (gamma obtuse): drawn with the height.
    bool baselineToFoot = false;
    // The vertex names: "A", "B", "C" or "A'", "B'", "C'".
    int row = 0;
};

// One triangle of a figure of shape `shape` from row `row` of the value table (`v`).
TriangleVertices triangleVertices(FigureShape shape, int variant, int row,
                                  const std::array<double, 6> &v, double scale, QPointF origin,
                                  bool wholeUnits);

// How far right of the first triangle's A the second one's lies, in length units: the
// window's 425 pixels at 20 pixels a unit.
inline constexpr double SecondTriangleShift = 425.0 / 20.0;

// The triangles of `exercise` at `scale` painter units per length unit, the first triangle's A
// at `origin`, the second triangle (if any) SecondTriangleShift length units right of it.
// With `wholeUnits` each coordinate is rounded as the window rounds its pixels.
std::vector<TriangleVertices> figureTriangles(const Exercise &exercise, double scale,
                                              QPointF origin, bool wholeUnits = false);
