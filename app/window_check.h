#pragma once

#include "exercise/exercise_record.h"

#include <cstdint>

class ImageView;
class QTableWidget;

// What CheckAnswers reads and writes of the main window: the exercise record, the test's counters
// and the controls of the verdict.
struct WindowCheck
{
    const ValueTable &aValues;
    const EditGrid &aEdits;
    std::int32_t iExercises;
    std::int32_t &iCorrect;
    ImageView *imEval;
    QTableWidget *sgEval;
};
