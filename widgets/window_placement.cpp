#include "widgets/window_placement.h"

#include <algorithm>
#include <cmath>

namespace {

// The most and the fewest screen pixels that Qt rounds to `length` device-independent ones.
int mostPixels(int length, qreal factor)
{
    return int(std::ceil((length + 0.5) * factor)) - 1;
}

int fewestPixels(int length, qreal factor)
{
    return std::max(int(std::ceil((length - 0.5) * factor)), 0);
}

// One axis of a screen, in its own pixels.
struct Axis
{
    int origin = 0;
    qreal factor = 1;
    int areaStart = 0;
    int areaEnd = 0; // exclusive
    int before = 0;  // the frame before and after the window's inside
    int after = 0;

    int pixel(int position) const { return origin + qRound((position - origin) * factor); }
    int pixels(int length) const { return qRound(length * factor); }
};

// Where the frame starts and how long the window's inside is, on one axis.
struct Span
{
    int start = 0;
    int length = 0;
};

Span placeOnAxis(const Axis &axis, int asked, int length)
{
    const int frameLength =
        std::min(axis.pixels(length) + axis.before + axis.after, axis.areaEnd - axis.areaStart);
    auto fits = [&](int start) {
        return axis.pixel(start) >= axis.areaStart &&
               axis.pixel(start) + frameLength <= axis.areaEnd;
    };
    int start = asked;
    if (!fits(asked)) {
        // As close to the asked place as the area allows: of the device-independent starts
        // around it, the one whose pixel lies nearest.
        const int wanted =
            std::clamp(axis.pixel(asked), axis.areaStart, axis.areaEnd - frameLength);
        const int guess = axis.origin + qRound((wanted - axis.origin) / axis.factor);
        bool found = false;
        for (int candidate = guess - 3; candidate <= guess + 3; ++candidate) {
            if (fits(candidate) && (!found || std::abs(axis.pixel(candidate) - wanted) <
                                                  std::abs(axis.pixel(start) - wanted))) {
                start = candidate;
                found = true;
            }
        }
        if (!found) {
            // Cut to the area, the frame may not fill it to the pixel: it starts at the area.
            start = guess - 3;
            while (axis.pixel(start) < axis.areaStart) {
                ++start;
            }
        }
    }
    const int room = axis.areaEnd - axis.pixel(start) - axis.before - axis.after;
    int kept = length;
    if (axis.pixels(kept) > room) {
        kept = int(room / axis.factor);
        while (kept > 1 && axis.pixels(kept) > room) {
            --kept;
        }
        while (axis.pixels(kept + 1) <= room) {
            ++kept;
        }
    }
    return {start, std::max(kept, 1)};
}

} // namespace

WindowPlacement placeWindowOnPixels(const QRect &available, const ScreenPixels &pixels,
                                    const QPoint &position, const QSize &size,
                                    const QMargins &frame)
{
    // The free area is taken at its smallest, the frame at its largest.
    const qreal f = pixels.factor;
    const QPoint origin = pixels.origin;
    Axis x{origin.x(), f, 0, 0, mostPixels(frame.left(), f), mostPixels(frame.right(), f)};
    x.areaStart = origin.x() + mostPixels(available.left() - origin.x(), f);
    x.areaEnd = origin.x() + fewestPixels(available.left() - origin.x(), f) +
                fewestPixels(available.width(), f);
    Axis y{origin.y(), f, 0, 0, mostPixels(frame.top(), f), mostPixels(frame.bottom(), f)};
    y.areaStart = origin.y() + mostPixels(available.top() - origin.y(), f);
    y.areaEnd = origin.y() + fewestPixels(available.top() - origin.y(), f) +
                fewestPixels(available.height(), f);
    const Span across = placeOnAxis(x, position.x(), size.width());
    const Span down = placeOnAxis(y, position.y(), size.height());
    const QSize placed(across.length, down.length);
    return {QPoint(across.start, down.start), placed,
            placed.width() < size.width() || placed.height() < size.height()};
}
