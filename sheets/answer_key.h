#pragma once

#include <QString>

#include <vector>

struct Exercise;

// One asked value of an exercise as the key gives it: its name, the text the window's check
// expects (FormatValue, the locale's separator) and one worked line, the relation, the numbers
// put in and the result: "BC = √(AB² − AC²) = √(29² − 20²) = 21".
struct KeyEntry
{
    QString name;
    QString answer;
    QString working;
};

// The asked values of `exercise`, in the order they are worked out: a value worked out from
// another asked one comes after it, and its line puts in that one's answer.
std::vector<KeyEntry> answerKey(const Exercise &exercise);

// A value as the sheet shows it, an angle with its degree sign.
QString shownValue(const Exercise &exercise, int row, int column);
