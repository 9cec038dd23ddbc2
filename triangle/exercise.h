#pragma once

#include "triangle/value_table.h"

#include <QString>

#include <array>

// Which cells of the value table are given, shown or asked: two rows of six.
using CellFlags = std::array<std::array<bool, 6>, 2>;
using GivenTable = CellFlags;

// One exercise as the pupil meets it, made without a window: what the answer panel shows and
// asks, and what the figure draws.
struct Exercise
{
    int type = 0;
    // The generator's choice of which values are given (0 to 2 for the right triangles, the case
    // number of the oblique ones).
    int kind = 0;
    // The oblique triangles: 1 where gamma is obtuse, so that the foot D lies beyond C.
    int variant = 0;
    ValueTable values{};
    CellFlags given{};
    // The cells whose field the answer panel shows; a shown cell that is not given is asked.
    CellFlags shown{};
    // The caption of each shown cell's label ("Side AC", "Angle α", "sin(α)", "Length AD").
    std::array<std::array<QString, 6>, 2> captions;
    // The ratio exercise's functions in columns 3 to 5, as indices into Functions.
    std::array<int, 3> ratioFunctions{};

    bool asked(int row, int column) const { return shown[row][column] && !given[row][column]; }
    // The cell's short name, as a sheet names it: "AC", "A'C'", "α", "AD", "sin α".
    QString cellName(int row, int column) const;
    // The headings above the panel's rows: "Triangle", or "Triangle 1" and "Triangle 2"; an
    // empty second heading is hidden.
    QString heading(int row) const;
    // What the figure shows, in one line for a screen reader.
    QString figureDescription() const;
};

// What the answer panel shows for type `type` before its exercise is made: the caption of cell
// (row, column) ("Side AC", "Angle α", "Length AD", and "cos(α)" in each ratio column until the
// exercise chooses its functions), empty for a cell the type does not show; and the heading above
// a row, "Triangle", or "Triangle 1" and "Triangle 2", empty for a hidden second heading.
QString layoutCaption(int type, int row, int column);
QString layoutHeading(int type, int row);

// Makes one exercise of type `type` from the program's random generator, with its draws in the
// order the window has always made them.
Exercise makeExercise(int type);
