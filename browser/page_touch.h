#pragma once

class QWidget;

// On a touch screen a swipe pans the scroll area whose viewport this is; the mouse and the keys
// scroll it as before. The area stops at its edges rather than overshoot them.
void panOnTouch(QWidget *viewport);
