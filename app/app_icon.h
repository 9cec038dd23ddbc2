#pragma once

#include <QIcon>

// The program's icon in its six square sizes, from the resources built into the program.
QIcon applicationIcon();
