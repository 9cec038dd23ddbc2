#pragma once

class ImageView;

// The main window's figure control, which the figure reaches itself.
struct WindowFigure
{
    ImageView *imExercise = nullptr;
};

// That of the main window; set as the window is made, emptied when it goes.
inline WindowFigure fFigure;
