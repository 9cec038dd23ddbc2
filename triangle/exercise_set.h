#pragma once

#include "triangle/exercise_sequence.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// A set of exercises a teacher hands out: its types, a code printed on the sheet and lettered
// forms, each form a test of its own seeded from the code and its letter, so that a sheet, its
// key and the page opened from the class link agree.

// Five characters from an alphabet without the look-alikes 0/O, 1/I/L.
inline constexpr char SetCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr int SetCodeLength = 5;
inline constexpr int MostForms = 26;

// The code in upper case where it is one, otherwise none (lower case is taken).
std::optional<QString> parseSetCode(QStringView text);
// A new code from the system's random source (not the exercises' generator).
QString newSetCode();

// Form 0 is "A", 25 is "Z"; none for a letter out of range.
QString formLetter(int form);
std::optional<int> parseFormLetter(QStringView text);

// Types by their numbers, "0,3,4": none for an empty list, an unknown number or a repeat.
std::optional<TypeSelection> parseTypeList(QStringView text);
QString typeListText(const TypeSelection &ticked);

// The seed of form `form` of the set with code `code` (a valid code).
std::uint32_t setSeed(QStringView code, int form);

// Exercises 1 to `count` of one form.
std::vector<Exercise> formExercises(const TypeSelection &ticked, QStringView code, int form,
                                    int count);
