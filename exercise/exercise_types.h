#pragma once

#include "exercise/exercise_record.h"

#include <array>

// Display names of the five exercise types, used in the exercise title.
inline constexpr std::array<const char *, 5> ExerciseNames{
    "Pythagorean theorem", "Similar right triangles", "Trigonometric ratios", "Oblique triangles",
    "Law of sines"};

// The builder of each exercise type, in the order of ExerciseNames.
using ExerciseBuilder = void (*)(ValueTable &values, const LabelGrid &labels,
                                 const EditGrid &edits);
extern const std::array<ExerciseBuilder, 5> ExerciseBuilders;
