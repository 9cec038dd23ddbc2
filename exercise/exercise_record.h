#pragma once

#include "triangle/value_table.h"

#include <array>

class QLabel;
class AnswerField;

// The exercise record: the value table and, over the same two rows of six cells, the answer
// panel's labels and fields.
using LabelGrid = std::array<std::array<QLabel *, 6>, 2>;     // nullptr in row 1, columns 3 to 5
using EditGrid = std::array<std::array<AnswerField *, 6>, 2>; // as LabelGrid
using GivenTable = std::array<std::array<bool, 6>, 2>;        // a builder's own, for one call

// Degrees to radians, and an arc tangent back to degrees.
inline constexpr double DegToRad = 0.017453292519943295;
inline constexpr double RadToDeg = 57.29577951308232;
inline constexpr double Pi = 3.141592653589793;
