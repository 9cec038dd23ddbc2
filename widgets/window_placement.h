#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the main window opens: the top-left corner of its frame and the size of what lies
// inside the frame, and whether the form is shown in a scroll area.
struct WindowPlacement
{
    QPoint position;
    QSize size;
    bool scrolled = false;
};

// How a screen's own pixels relate to the device-independent ones that Qt gives its geometry
// in: a device-independent position p lies on the screen's pixel
// origin + round((p - origin) * factor), a size s covers round(s * factor) pixels.
struct ScreenPixels
{
    QPoint origin;
    qreal factor = 1;
};

// Places a window of `size` (inside its `frame`), asked for at `position`, on a screen whose free
// area is `available`, counted in the screen's own pixels. Where it lies inside, it stays as
// asked; where the area holds it elsewhere, it is moved in; where the area cannot hold it, it is
// cut to the area and its form scrolled. The free area and the frame are known only as Qt
// rounded them to device-independent pixels; at a fractional factor either may be a pixel larger
// or smaller on the screen, so the window is placed to lie inside however they were rounded.
WindowPlacement placeWindowOnPixels(const QRect &available, const ScreenPixels &pixels,
                                    const QPoint &position, const QSize &size,
                                    const QMargins &frame);
