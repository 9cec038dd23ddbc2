/*
 * Derives the starting options from a locale: the territory picks the paper, the paper's text
 * width limits the scale, and newSetCode supplies the code.
 */
#include "sheets/sheet_options.h"

#include "triangle/exercise_set.h"

#include <QPageSize>
#include <QSizeF>

#include <cmath>

Paper defaultPaper(const QLocale &locale)
{
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
        return Paper::Letter;
    default:
        return Paper::A4;
    }
}

QString paperName(Paper paper)
{
    return paper == Paper::Letter ? QStringLiteral("Letter") : QStringLiteral("A4");
}

double textWidth(Paper paper)
{
    const QPageSize::PageSizeId id = paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4;
    return QPageSize(id).size(QPageSize::Millimeter).width() - 2 * PageMargin;
}

double largestScale(Paper paper)
{
    return textWidth(paper) / WidestFigureUnits;
}

// Rounds down to half a millimetre, so the scale never exceeds the largest: 9.7 gives floor(19.4)
// / 2 = 9.5.
double defaultScale(Paper paper)
{
    return std::floor(largestScale(paper) * 2.0) / 2.0;
}

SheetOptions defaultOptions(const QLocale &locale)
{
    SheetOptions options;
    options.paper = defaultPaper(locale);
    // Depends on the paper chosen just above.
    options.scale = defaultScale(options.paper);
    options.code = newSetCode();
    return options;
}
