#pragma once

#include "triangle/exercise.h"

class ImageView;

// Wipes the figure to a white area with a black frame one pixel wide.
void ClearFigure(ImageView *image);

// Draws the triangle of one row of `values` at 20 pixels per unit, with its vertex names; with
// `clear` the figure is wiped first. Only type 3 uses `variant` (1: the foot D lies beyond C).
void DrawTriangle(int type, int variant, int row, const ValueTable &values, bool clear);

// Draws an exercise's figure on the cleared figure: its triangle, or both similar triangles.
void DrawExercise(const Exercise &exercise);
