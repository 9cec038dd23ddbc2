#pragma once

#include <cstdint>

// Nearest signed 64-bit integer, halves to the even neighbour (12.5 gives 12, 13.5 gives 14).
// Throws InvalidOpError when x is not finite or the result lies outside the 64-bit range.
std::int64_t Round(double x);
