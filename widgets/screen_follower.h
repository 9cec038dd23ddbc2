#pragma once

class QMainWindow;
class QSize;
class QWidget;

// Keeps the whole frame of `window` inside the free area of its screen: when it is first shown,
// once its frame is known, and whenever it moves to another screen or that screen's free area
// changes. Where the area cannot hold the window as laid out, the window is cut to the area and
// its form, resized to `formSize`, shown in a scroll area, which keeps `heading` in view beside
// the focused control where both fit; where it can again, the form is shown as laid out. Call
// once the window has its laid out size and position.
void keepOnScreen(QMainWindow *window, QWidget *heading, const QSize &formSize);
