/*
 * Defines the table in which makeExercise and the caption functions look up a type's layout and
 * generator. A row's position is its type number and must match ExerciseTypeId; moving rows would
 * also change which exercises a set code yields.
 */
#include "triangle/exercise_types.h"

#include "triangle/oblique_triangles.h"
#include "triangle/ratios.h"
#include "triangle/right_triangles.h"

// A row left out still compiles and leaves a null generate pointer at the end.
const std::array<ExerciseType, ExerciseTypeCount> ExerciseTypes{{
    {ExerciseNames[0], "Right triangle ABC with the right angle at C", SecondRow::None,
     ExtraColumns::None, FigureShape::RightTriangle, generatePythagoras},
    {ExerciseNames[1], "Similar right triangles ABC and A'B'C' with the right angles at C and C'",
     SecondRow::SimilarSides, ExtraColumns::None, FigureShape::SimilarPair, generateSimilar},
    {ExerciseNames[2], "Right triangle ABC with the right angle at C", SecondRow::None,
     ExtraColumns::Ratios, FigureShape::RightTriangle, generateRatios},
    {ExerciseNames[3], "Triangle ABC with the height from B to its foot D on the line AC",
     SecondRow::Angles, ExtraColumns::FootDistance, FigureShape::ObliqueWithHeight,
     generateOblique},
    {ExerciseNames[4], "Triangle ABC", SecondRow::Angles, ExtraColumns::None, FigureShape::Oblique,
     generateLawOfSines},
}};
