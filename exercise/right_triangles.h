#pragma once

#include "exercise/exercise_record.h"

// Draws a right triangle (right angle at C) into row `row` of `values` and marks its given values.
// For type 1, row 1 is scaled from row 0 so that the two triangles are similar.
void NewRightTriangle(int type, int kind, int row, ValueTable &values, GivenTable &given);

// Exercise type 0: two sides of a right triangle given, the third asked.
void ExercisePythagoras(ValueTable &values, const LabelGrid &labels, const EditGrid &edits);

// Exercise type 1: a right triangle given, two sides of a similar one asked.
void ExerciseSimilar(ValueTable &values, const LabelGrid &labels, const EditGrid &edits);
