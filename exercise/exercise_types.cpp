/*
 * Maps each exercise type number, 0 to 4, to the function building it.
 */
#include "exercise/exercise_types.h"

#include "exercise/oblique_triangles.h"
#include "exercise/ratios.h"
#include "exercise/right_triangles.h"

const std::array<ExerciseBuilder, 5> ExerciseBuilders{
    ExercisePythagoras, ExerciseSimilar, ExerciseRatios, ExerciseOblique, ExerciseLawOfSines};
