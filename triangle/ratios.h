#pragma once

#include "triangle/exercise.h"

#include <array>

// The six functions that a ratio exercise chooses from, in the order of their values below.
inline constexpr std::array<const char *, 6> Functions{"cos", "sin", "tan", "cot", "sec", "csc"};

// The value of function `function` (an index into Functions) of alpha, from the sides.
double Ratio(int function, double ac, double bc, double ab);

// Exercise type 2: all sides of a right triangle given, three different ratios of alpha asked.
void generateRatios(Exercise &exercise);
