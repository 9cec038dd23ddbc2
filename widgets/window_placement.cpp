#include "widgets/window_placement.h"

#include <algorithm>

WindowPlacement PlaceWindow(const QRect &available, const QPoint &position, const QSize &size,
                            const QMargins &frame)
{
    const QSize frameSize = size.grownBy(frame);
    if (available.contains(QRect(position, frameSize))) {
        return {position, size, false};
    }
    const QSize fitted = frameSize.boundedTo(available.size());
    // As close to the asked position as the area allows.
    const QPoint moved(std::clamp(position.x(), available.left(),
                                  available.left() + available.width() - fitted.width()),
                       std::clamp(position.y(), available.top(),
                                  available.top() + available.height() - fitted.height()));
    return {moved, fitted.shrunkBy(frame), fitted != frameSize};
}
