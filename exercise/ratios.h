#pragma once

#include "exercise/exercise_record.h"

#include <array>

// The six functions that a ratio exercise chooses from, in the order of their values below.
inline constexpr std::array<const char *, 6> Functions{"cos", "sin", "tan", "cot", "sec", "csc"};

// The value of function `function` (an index into Functions) of alpha, from the sides.
double Ratio(int function, double ac, double bc, double ab);

// Exercise type 2: all sides of a right triangle given, three ratios of alpha asked.
void ExerciseRatios(ValueTable &values, const LabelGrid &labels, const EditGrid &edits);
