#pragma once

#include "triangle/exercise.h"
#include "triangle/exercise_types.h"

#include <array>
#include <cstdint>
#include <vector>

// The ticked exercise types, in the order of ExerciseTypes.
using TypeSelection = std::array<bool, ExerciseTypeCount>;

bool anyTicked(const TypeSelection &ticked);

// The type of a test's next exercise: drawn from all types until a ticked one comes. At least
// one must be ticked.
int nextExerciseType(const TypeSelection &ticked);

// A test's next exercise: its type, then the exercise, from the program's random generator.
Exercise nextExercise(const TypeSelection &ticked);

// The first `count` exercises of a test whose generator is seeded with `seed`, as the window
// shows them after Start, Next, Next... (it reseeds the program's generator).
std::vector<Exercise> exerciseSequence(std::uint32_t seed, const TypeSelection &ticked, int count);
