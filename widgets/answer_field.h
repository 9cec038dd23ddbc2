#pragma once

#include "exercise/exercise_record.h"

// The verdict a check gave an open field, shown until the next exercise or a new test.
enum class FieldMark { None, Correct, False };

// Keeps the field's look in step with its lock and mark from now on, also when the palette
// changes: a locked field takes the window's background colour, a marked one a tint of its own.
void WatchFieldLook(QLineEdit *edit);

// Marks an open field with a verdict ("correct" or "false" for a screen reader), or takes the
// mark away. A locked field shows no mark.
void SetFieldMark(QLineEdit *edit, FieldMark mark);

FieldMark FieldMarkOf(const QLineEdit *edit);

// WatchFieldLook for every field of the grid.
void WatchFieldLooks(const EditGrid &edits);

// Takes the verdict marks of the last check off every field.
void ClearFieldMarks(const EditGrid &edits);
