#pragma once

#include <array>

class QLabel;
class AnswerField;

// The exercise record: two rows (triangle 1, triangle 2) of six cells each.
using ValueTable = std::array<std::array<double, 6>, 2>;
using LabelGrid = std::array<std::array<QLabel *, 6>, 2>;     // nullptr in row 1, columns 3 to 5
using EditGrid = std::array<std::array<AnswerField *, 6>, 2>; // as LabelGrid
using GivenTable = std::array<std::array<bool, 6>, 2>;        // a builder's own, for one call

// Names of the triangles' parts, row 0 for triangle 1 and row 1 for the primed triangle 2.
inline constexpr std::array<std::array<const char *, 3>, 2> SideNames{{
    {"AC", "BC", "AB"},
    {"A'C'", "B'C'", "A'B'"},
}};
inline constexpr std::array<std::array<const char *, 3>, 2> AngleNames{{
    {"α", "β", "γ"},
    {"α'", "β'", "γ'"},
}};
inline constexpr std::array<std::array<const char *, 3>, 2> VertexNames{{
    {"A", "B", "C"},
    {"A'", "B'", "C'"},
}};

// Degrees to radians, and an arc tangent back to degrees.
inline constexpr double DegToRad = 0.017453292519943295;
inline constexpr double RadToDeg = 57.29577951308232;
inline constexpr double Pi = 3.141592653589793;
