#pragma once

class QLabel;

// The answer panel's two triangle headings, the only controls of the main window the panel's
// set-up reaches itself.
struct WindowHeadings
{
    QLabel *laT1 = nullptr;
    QLabel *laT2 = nullptr;
};

// Those of the main window; set as the window is made, emptied when it goes.
inline WindowHeadings fHeadings;
