#pragma once

#include "exercise/exercise_record.h"

// Makes an exercise of type `type` from the program's random generator, shows it in the answer
// panel (its given values locked) and draws its figure; `values` takes the cells it defines.
Exercise BuildExercise(int type, ValueTable &values, const LabelGrid &labels,
                       const EditGrid &edits);

// Shows a made exercise: the panel prepared for its type, its captions, its given values locked
// and its figure drawn; `values` takes the cells it defines.
void ShowExercise(const Exercise &exercise, ValueTable &values, const LabelGrid &labels,
                  const EditGrid &edits);

// The builders of the five types by their own names.
inline void ExercisePythagoras(ValueTable &values, const LabelGrid &labels, const EditGrid &edits)
{
    BuildExercise(0, values, labels, edits);
}
inline void ExerciseSimilar(ValueTable &values, const LabelGrid &labels, const EditGrid &edits)
{
    BuildExercise(1, values, labels, edits);
}
inline void ExerciseRatios(ValueTable &values, const LabelGrid &labels, const EditGrid &edits)
{
    BuildExercise(2, values, labels, edits);
}
inline void ExerciseOblique(ValueTable &values, const LabelGrid &labels, const EditGrid &edits)
{
    BuildExercise(3, values, labels, edits);
}
inline void ExerciseLawOfSines(ValueTable &values, const LabelGrid &labels, const EditGrid &edits)
{
    BuildExercise(4, values, labels, edits);
}
