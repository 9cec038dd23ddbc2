#pragma once

#include <QString>

class TfKestrin;

// What a screen reader is told of the exercise on screen: its caption, then the shown fields'
// captions, the given ones with their values as shown, the open ones as asked. Read off the
// window's title, labels and fields, so it says what the pupil sees.
QString exerciseSummary(const TfKestrin &window);

// Tells a screen reader the summary through a notice of its own, beside the verdict's; shows
// nothing and leaves the focus where it is.
void announceExercise(TfKestrin &window);
