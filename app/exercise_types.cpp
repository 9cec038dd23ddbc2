#include "app/exercise_types.h"

#include "exercise/oblique_triangles.h"

// A type whose builder is not there yet gives an exercise that is only counted and titled.
const std::array<ExerciseBuilder, 5> ExerciseBuilders{nullptr, nullptr, nullptr, ExerciseOblique,
                                                      ExerciseLawOfSines};
