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

// Places a window of `size` (inside its `frame`), asked for at `position`, on a screen whose free
// area is `available`. Where it lies inside, it stays as asked; where the area holds it elsewhere,
// it is moved in; where the area cannot hold it, it is cut to the area and its form scrolled.
WindowPlacement PlaceWindow(const QRect &available, const QPoint &position, const QSize &size,
                            const QMargins &frame);
