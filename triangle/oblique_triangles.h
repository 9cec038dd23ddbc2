#pragma once

#include "triangle/exercise.h"

// Builds an oblique triangle from two right triangles sharing the height BD, writes its sides,
// AD and angles into `values` and marks the given ones for the case number of `type` (3 or 4).
void NewObliqueTriangle(int type, int variant, int caseNumber, ValueTable &values,
                        GivenTable &given);

// Exercise type 3: AB and two angles given; AC, BC, AD and the third angle asked.
void generateOblique(Exercise &exercise);

// Exercise type 4: three of the sides and angles given, the other three asked.
void generateLawOfSines(Exercise &exercise);
