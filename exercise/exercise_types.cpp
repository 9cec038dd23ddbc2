/*
 * Maps an exercise type to its builder and to its figure's description.
 */
#include "exercise/exercise_types.h"

#include "exercise/oblique_triangles.h"
#include "exercise/ratios.h"
#include "exercise/right_triangles.h"

const std::array<ExerciseBuilder, 5> ExerciseBuilders{
    ExercisePythagoras, ExerciseSimilar, ExerciseRatios, ExerciseOblique, ExerciseLawOfSines};

const char *figureDescription(int type, const ValueTable &values)
{
    // values[0][1] is the leg BC; at 0, B falls on C.
    if ((type == 0 || type == 2) && values[0][1] == 0.0) {
        return "Flat triangle ABC: the line AC, with B at C";
    }
    return figureDescriptions[type];
}
