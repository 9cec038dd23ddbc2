#pragma once

#include <functional>
#include <optional>

class QObject;

// Zoomed out (a ratio below 1) Qt is given the ratio 1 and the browser shrinks the canvas: Qt
// cannot draw below 1. Called before the application is made, so that its screen is measured so
// from the start.
void keepPageRatioDrawable();

// In the browser the page is the screen. Qt follows a new size of the page, but not a new pixel
// ratio (the page moved to a screen of another density, or zoomed): the canvas would keep its old
// backing size and the windows their old pixels. From the first call on, every such change
// gives the canvas its new backing size and has every window painted again; `changed` is then
// called in the event loop, for as long as `context` lives.
void followPageRatio(QObject *context, std::function<void()> changed);

class QWidget;
class QSize;

// Qt shows the window full screen on the page, with the page's size whenever that changes; its
// form is scrolled where the page cannot hold it as laid out, at `laidOut`. Whether it is, or
// nothing while the window has no screen.
std::optional<bool> formScrolledOnPage(const QWidget &window, const QSize &laidOut);
