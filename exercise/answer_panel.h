#pragma once

#include "exercise/exercise_record.h"

#include <QString>

// Shows the labels and fields of one exercise type, all empty and open, and clears `given`.
void SetupAnswerPanel(int type, const LabelGrid &labels, const EditGrid &edits, GivenTable &given);

// Writes every given value into its field, locked and out of the tab order.
void ShowGivenValues(const ValueTable &values, const GivenTable &given, const EditGrid &edits);

// Sets a label's caption and lets the label take the width of its new text; the label's field,
// if it has one, takes the caption as its name.
void setCaption(QLabel *label, const QString &caption);

// Ties each field to its label, whose caption becomes the field's name for a screen reader.
void tieFieldsToLabels(const LabelGrid &labels, const EditGrid &edits);

// The field that the focus of a new exercise goes to: the first open field in grid order (row 0
// before row 1, lower column first) that can take the focus, or none.
AnswerField *firstOpenField(const EditGrid &edits);

// Takes the verdict marks of the last check off every field.
void clearFieldMarks(const EditGrid &edits);
