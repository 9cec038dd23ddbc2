#pragma once

#include <QString>

#include <cstdint>

class TfKestrin;

// Judges every visible answer field at the hundredth, shows the result picture, counts a correct
// exercise and rewrites the evaluation table. An error ends it where it occurs.
void CheckAnswers(TfKestrin &window);

// A count right-aligned in five characters, followed by `suffix` if there is one.
QString FormatCount(std::int32_t n, const QString &suffix);
