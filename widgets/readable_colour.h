#pragma once

#include <QColor>

// `from` moved towards `to` by `share` (0 to 1), channel by channel.
QColor mixedColour(const QColor &from, const QColor &to, double share);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), by the relative
// luminance of their sRGB values.
double contrastRatio(const QColor &one, const QColor &other);

// `wanted` where it has at least `ratio` contrast on `background`; otherwise the colour of the
// same hue nearest to it, lighter on a dark background and darker on a light one, that has.
QColor readableOn(const QColor &wanted, const QColor &background, double ratio = 4.5);
