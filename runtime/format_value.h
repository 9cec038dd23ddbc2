#pragma once

#include <QString>

// The text of a value as the pupil sees it: as few decimals as needed, at most three.
QString FormatValue(double x);
