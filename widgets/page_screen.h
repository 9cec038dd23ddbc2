#pragma once

#include <functional>

class QObject;

// In the browser the page is the screen. Qt follows a new size of the page, but not a new pixel
// ratio (the page moved to a screen of another density, or zoomed): the canvas would keep its old
// backing size and the windows their old pixels. From the first call on, every such change
// gives the canvas its new backing size and has every window painted again; `changed` is then
// called in the event loop, for as long as `context` lives.
void followPageRatio(QObject *context, std::function<void()> changed);
