#pragma once

// Sine, cosine, tangent and arc tangent of a double in radians, correctly rounded: the double
// nearest the exact value (MPFR, round to nearest), so that every platform draws the same
// triangles to the last bit, whatever its C library's routines round to. The results of recent
// arguments are remembered, since the generators meet the same few hundred again and again.
// On Linux, MPFR is loaded on the first call; throws LibraryError when it cannot be.
double Sine(double x);
double Cosine(double x);
double Tangent(double x);
double ArcTangent(double x);

// Degrees to radians, and an arc tangent back to degrees.
inline constexpr double DegToRad = 0.017453292519943295;
inline constexpr double RadToDeg = 57.29577951308232;
inline constexpr double Pi = 3.141592653589793;
