#pragma once

#include <QString>

// x in fixed-point notation with exactly `decimals` decimals, with the current decimal separator,
// no digit grouping and no exponent. The digits are those of x to 17 significant digits
// (correctly rounded, ties to even), cut to `decimals` and rounded half away from zero; a first
// dropped 4 followed only by nines up to the last two digits (the second-from-last 8 or 9)
// rounds up as well. A value that shows as zero has no sign; NaN and infinities give "Nan",
// "+Inf" and "-Inf".
QString FixedText(double x, int decimals);

// Reads a text as a number with the current separators: blanks and control characters around it
// are ignored, Inf and Nan are read in any letter case, and a number beyond the range of a double
// reads as infinity. Throws ConvertError with the UTF-8 message "\"<text>\" is an invalid float"
// when the text is refused (a null character in it shows as U+FFFD). Its shown message writes
// an entry's invisible and reordering characters as code points ("<U+202E>"), and sets apart
// from the sentence (U+2068 ... U+2069) an entry so written or holding right-to-left letters,
// the sentence then starting with a left-to-right mark.
double StrToFloat(const QString &text);
