#include "app/exercise_types.h"

// A type whose builder is not there yet gives an exercise that is only counted and titled.
const std::array<ExerciseBuilder, 5> ExerciseBuilders{nullptr, nullptr, nullptr, nullptr, nullptr};
