#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QMainWindow;
class QWidget;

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
WindowPlacement placeWindow(const QRect &available, const QPoint &position, const QSize &size,
                            const QMargins &frame);

// How a screen's own pixels relate to the device-independent ones that Qt gives its geometry
// in: a device-independent position p lies on the screen's pixel
// origin + round((p - origin) * factor), a size s covers round(s * factor) pixels.
struct ScreenPixels
{
    QPoint origin;
    qreal factor = 1;
};

// placeWindow counted in the screen's own pixels. The free area and the frame are known only as
// Qt rounded them to device-independent pixels; at a fractional factor either may be a pixel
// larger or smaller on the screen, so the window is placed to lie inside however they were
// rounded.
WindowPlacement placeWindowOnPixels(const QRect &available, const ScreenPixels &pixels,
                                    const QPoint &position, const QSize &size,
                                    const QMargins &frame);

// Keeps the whole frame of `window` inside the free area of its screen: when it is first shown,
// once its frame is known, and whenever it moves to another screen or that screen's free area
// changes. Where the area cannot hold the window as laid out, the window is cut to the area and
// its form shown in a scroll area, which keeps `heading` in view beside the focused control where
// both fit; where it can again, the form is shown as laid out. Call once the window has its laid
// out size and position.
void keepOnScreen(QMainWindow *window, QWidget *heading);

// The height a main window's layout gives its menu bar `menu` at the window's `width`: with a
// style that leaves a line below the bar (the Windows styles do), more than the bar's size hint.
int menuBarHeight(const QWidget *menu, int width);
