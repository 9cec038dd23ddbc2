#pragma once

#include <array>

// The value table of the exercise record: two rows (triangle 1, triangle 2) of six cells each.
// The builders fill it and the figure reads it, so it lies below both.
using ValueTable = std::array<std::array<double, 6>, 2>;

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
