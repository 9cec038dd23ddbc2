#pragma once

#include "sheets/sheet_options.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// What the command line asks for: the window (no -o), a sheet written, the help or the version,
// or nothing but an error.
struct CommandLine
{
    enum class Action { Window, Write, Help, Version, Error };
    Action action = Action::Window;
    SheetOptions options;
    QString output;
    QString key;
    // The help text, the version line or the error's one line.
    QString text;
};

// Reads the arguments (the program's name first) before any application exists.
CommandLine parseCommandLine(const QStringList &arguments, const QLocale &locale);
