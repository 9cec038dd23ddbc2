#pragma once

#include <QString>

// x in fixed-point notation with exactly `decimals` decimals, with the current decimal separator,
// no digit grouping and no exponent. The digits are those of x to 17 significant digits
// (correctly rounded, ties to even), cut to `decimals` and rounded half away from zero; a first
// dropped 4 followed only by nines up to the last two digits (the second-from-last 8 or 9)
// rounds up as well.
QString FixedText(double x, int decimals);

// Reads a text as a number with the current separators. Throws ConvertError with the message
// "\"<text>\" is an invalid float" when the text is refused.
double StrToFloat(const QString &text);
