#include "exercise/exercise_builders.h"

#include "exercise/answer_panel.h"
#include "figure/figure.h"
#include "triangle/exercise_types.h"

#include <QLabel>

namespace {

// The cells an exercise defines: those the panel shows, and AD, which places the oblique
// figure's B and D even where it is not asked. The others keep what they held.
bool defines(const Exercise &exercise, int row, int column)
{
    return exercise.shown[row][column] ||
           (row == 0 && column == 3 && !isRightTriangle(ExerciseTypes[exercise.type].figure));
}

} // namespace

void ShowExercise(const Exercise &exercise, ValueTable &values, const LabelGrid &labels,
                  const EditGrid &edits)
{
    GivenTable cleared;
    SetupAnswerPanel(exercise.type, labels, edits, cleared);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (defines(exercise, r, c)) {
                values[r][c] = exercise.values[r][c];
            }
            // Only the ratios' captions depend on the exercise rather than its type.
            if (exercise.shown[r][c] && labels[r][c]->text() != exercise.captions[r][c]) {
                setCaption(labels[r][c], exercise.captions[r][c]);
            }
        }
    }
    ShowGivenValues(values, exercise.given, edits);
    DrawExercise(exercise);
}

Exercise BuildExercise(int type, ValueTable &values, const LabelGrid &labels, const EditGrid &edits)
{
    Exercise exercise = makeExercise(type);
    ShowExercise(exercise, values, labels, edits);
    return exercise;
}
