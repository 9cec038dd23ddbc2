#pragma once

#include <QIcon>

// The program's icon, drawn from its six square sizes in the resources built into the program;
// it offers a window manager the three a title bar and a task switcher show (48, 32, 16).
QIcon applicationIcon();
