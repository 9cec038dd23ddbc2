#pragma once

#include "sheets/sheet_options.h"

#include <QRectF>
#include <QString>

#include <vector>

// What a sheet's pages hold, for a check that nothing crosses an edge or another box: for each
// page its size and the boxes of its texts and figures, in millimetres from the top left.
struct PageBoxes
{
    QSizeF size;
    std::vector<QRectF> boxes;
};

struct SheetResult
{
    // Empty when both files were written; otherwise one line saying what went wrong, and
    // neither file is left.
    QString error;
    std::vector<PageBoxes> sheetPages;
    std::vector<PageBoxes> keyPages;
};

// Writes the forms of `options` to `sheetPath` as a PDF, followed by the answer key on pages of
// its own, or with the key in `keyPath` when that is not empty. Each file is written to a
// temporary file beside it and renamed when whole.
SheetResult writeSheet(const SheetOptions &options, const QString &sheetPath,
                       const QString &keyPath = QString());

// The faces the sheets are set in, from the program's resources; call once a QGuiApplication
// exists. Returns the family's name.
QString loadSheetFaces();
