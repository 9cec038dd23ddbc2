#pragma once

#include "triangle/exercise.h"

// Draws a right triangle (right angle at C) into row `row` of `values` and marks its given values.
// For type 1, row 1 is scaled from row 0 so that the two triangles are similar.
void NewRightTriangle(int type, int kind, int row, ValueTable &values, GivenTable &given);

// Exercise type 0: two sides of a right triangle given, the third asked.
void generatePythagoras(Exercise &exercise);

// Exercise type 1: a right triangle given, two sides of a similar one asked.
void generateSimilar(Exercise &exercise);
