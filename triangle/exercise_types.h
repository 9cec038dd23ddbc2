#pragma once

#include <array>

struct Exercise;

// What the answer panel shows below the first row of sides.
enum class SecondRow { None, SimilarSides, Angles };
// What it shows right of the first row's sides.
enum class ExtraColumns { None, Ratios, FootDistance };
// What the figure draws.
enum class FigureShape {
    RightTriangle,     // right angle at C, the vertex names above the baseline
    SimilarPair,       // two right triangles side by side, the second primed
    ObliqueWithHeight, // the height from B to its foot D on the line AC
    Oblique            // the triangle alone
};

// One exercise type: its name in the title and the menu, its figure's description, the panel's
// layout, the figure's shape and the generator that fills an exercise of it.
struct ExerciseType
{
    const char *name;
    const char *description;
    SecondRow secondRow;
    ExtraColumns extraColumns;
    FigureShape figure;
    void (*generate)(Exercise &exercise);
};

// The types by name, each its place in the table.
enum ExerciseTypeId : int {
    Pythagoras,
    SimilarTriangles,
    TrigonometricRatios,
    ObliqueTriangles,
    LawOfSines,
    ExerciseTypeCount
};

// The five types, in the order of the Exercises menu.
extern const std::array<ExerciseType, ExerciseTypeCount> ExerciseTypes;

// Display names of the exercise types, used in the exercise title.
inline constexpr std::array<const char *, ExerciseTypeCount> ExerciseNames{
    "Pythagorean theorem", "Similar right triangles", "Trigonometric ratios", "Oblique triangles",
    "Law of sines"};

inline bool isRightTriangle(FigureShape shape)
{
    return shape == FigureShape::RightTriangle || shape == FigureShape::SimilarPair;
}
