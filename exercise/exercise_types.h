#pragma once

#include "exercise/exercise_record.h"

#include <array>

// Display names of the five exercise types, used in the exercise title.
inline constexpr std::array<const char *, 5> ExerciseNames{
    "Pythagorean theorem", "Similar right triangles", "Trigonometric ratios", "Oblique triangles",
    "Law of sines"};

// What the figure of each exercise type shows, in one line for a screen reader.
inline constexpr std::array<const char *, 5> figureDescriptions{
    "Right triangle ABC with the right angle at C",
    "Similar right triangles ABC and A'B'C' with the right angles at C and C'",
    "Right triangle ABC with the right angle at C",
    "Triangle ABC with the height from B to its foot D on the line AC", "Triangle ABC"};

// The figure's description of exercise type `type` as drawn from `values`: a right triangle
// whose leg BC rounds to 0 is drawn as the line AC, with B at C.
const char *figureDescription(int type, const ValueTable &values);

// The builder of each exercise type, in the order of ExerciseNames.
using ExerciseBuilder = void (*)(ValueTable &values, const LabelGrid &labels,
                                 const EditGrid &edits);
extern const std::array<ExerciseBuilder, 5> ExerciseBuilders;
