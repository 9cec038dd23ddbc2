/*
 * Holds one set of separators for the whole program, filled from the system locale when either
 * public function is first called.
 */
#include "runtime/number_settings.h"

#include <QLocale>

namespace {

// Read from QLocale::system(); a point when the locale gives no decimal separator.
NumberSettings systemSettings()
{
    NumberSettings fromLocale;
    const QLocale locale = QLocale::system();
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Qt gives separators as strings; only the first UTF-16 unit of each is kept.
    fromLocale.decimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    fromLocale.groupSeparator = group.isEmpty() ? QChar() : group.front();
    return fromLocale;
}

NumberSettings &settings()
{
    static NumberSettings current = systemSettings();
    return current;
}

} // namespace

const NumberSettings &CurrentNumberSettings()
{
    return settings();
}

void SetNumberSettings(const NumberSettings &newSettings)
{
    settings() = newSettings;
}
