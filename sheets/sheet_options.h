#pragma once

#include "triangle/exercise_sequence.h"

#include <QLocale>
#include <QString>

// The paper a sheet is printed on.
enum class Paper { A4, Letter };

// What a teacher chooses for a sheet, from the window or the command line.
struct SheetOptions
{
    TypeSelection types{true, false, false, false, false};
    int count = 10;
    int forms = 1;
    // A valid set code (SetCodeAlphabet), printed on every page.
    QString code;
    Paper paper = Paper::A4;
    // Millimetres per length unit of the figures.
    double scale = 4.0;
};

inline constexpr int FewestExercises = 1;
inline constexpr int MostExercises = 40;
inline constexpr double SmallestScale = 1.0;

// Letter where the locale's country prints on it (the Americas that use it), A4 elsewhere.
Paper defaultPaper(const QLocale &locale);
QString paperName(Paper paper);

// The margin on each side of a page, and the width of the text between them, in millimetres.
inline constexpr double PageMargin = 20.0;
double textWidth(Paper paper);
// The width in length units that the widest figure the generators make may take, its vertex
// names included.
inline constexpr double WidestFigureUnits = 42.0;
// The largest scale at which that figure fits the text width, and the default: the largest
// whole or half millimetre below it.
double largestScale(Paper paper);
double defaultScale(Paper paper);

// The options a new sheet starts from: type 0, 10 exercises, one form, a new code, the locale's
// paper and its default scale.
SheetOptions defaultOptions(const QLocale &locale);
