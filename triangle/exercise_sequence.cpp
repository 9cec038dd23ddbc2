/*
 * Draws a test's exercises one by one from the program's shared generator, so the seed and the
 * ticked types together fix the sequence.
 */
#include "triangle/exercise_sequence.h"

#include "runtime/random.h"

#include <algorithm>

bool anyTicked(const TypeSelection &ticked)
{
    return std::find(ticked.begin(), ticked.end(), true) != ticked.end();
}

int nextExerciseType(const TypeSelection &ticked)
{
    int type = 0;
    do {
        // Rejected draws advance the generator too, so ticking another type can change the later
        // exercises.
        type = Random(ExerciseTypeCount);
    } while (!ticked[type]);
    return type;
}

Exercise nextExercise(const TypeSelection &ticked)
{
    return makeExercise(nextExerciseType(ticked));
}

std::vector<Exercise> exerciseSequence(std::uint32_t seed, const TypeSelection &ticked, int count)
{
    RandSeed(seed);
    std::vector<Exercise> exercises;
    // A negative count would convert to a huge size.
    exercises.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        exercises.push_back(nextExercise(ticked));
    }
    return exercises;
}
