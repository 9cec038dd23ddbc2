#pragma once

#include "triangle/exercise.h"

#include <array>

class QLabel;
class AnswerField;

// The exercise record: the value table and, over the same two rows of six cells, the answer
// panel's labels and fields.
using LabelGrid = std::array<std::array<QLabel *, 6>, 2>;     // nullptr in row 1, columns 3 to 5
using EditGrid = std::array<std::array<AnswerField *, 6>, 2>; // as LabelGrid
