#pragma once

#include "exercise/exercise_record.h"

#include <array>

// The six functions that a ratio exercise chooses from, in the order of their values below.
inline constexpr std::array<const char *, 6> Functions{"cos", "sin", "tan", "cot", "sec", "csc"};

// Exercise type 2: all sides of a right triangle given, three ratios of alpha asked.
void ExerciseRatios(ValueTable &values, const LabelGrid &labels, const EditGrid &edits);
