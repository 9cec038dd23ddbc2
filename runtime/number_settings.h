#pragma once

#include <QChar>

// The separators that every conversion between numbers and text uses.
struct NumberSettings
{
    QChar decimalSeparator = u'.';
    QChar groupSeparator = u','; // a null QChar when the locale has none
};

// The current settings; read from the system locale on first use.
const NumberSettings &CurrentNumberSettings();

// Replaces the settings, for tests that run in another locale.
void SetNumberSettings(const NumberSettings &settings);
