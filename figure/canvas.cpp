#include "figure/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace {

QColor toQColor(TColor color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// An aliased stroke through a point covers the device pixel right of and below it. At a
// device pixel ratio above 1 that is only part of the bitmap pixel the point names; moving the
// stroke by the rest makes it cover the same pixels as at ratio 1, each drawn finer.
void alignStrokes(QPainter &painter, const QImage &bitmap)
{
    if (const qreal ratio = bitmap.devicePixelRatio(); ratio != 1.0) {
        const qreal shift = 0.5 - 0.5 / ratio;
        painter.translate(shift, shift);
    }
}

} // namespace

void Canvas::Clear()
{
    bitmap.fill(toQColor(brushColor));
    owner->update();
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (bitmap.isNull() || x2 <= x1 || y2 <= y1) {
        return;
    }
    QPainter painter(&bitmap);
    painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)), toQColor(brushColor));
    if (penWidth == 1) {
        // A one-pixel outline is four strips of pixels; filled, they cost a fraction of a stroke.
        const QColor pen = toQColor(penColor);
        painter.fillRect(QRect(x1, y1, x2 - x1, 1), pen);
        painter.fillRect(QRect(x1, y2 - 1, x2 - x1, 1), pen);
        painter.fillRect(QRect(x1, y1, 1, y2 - y1), pen);
        painter.fillRect(QRect(x2 - 1, y1, 1, y2 - y1), pen);
        owner->update();
        return;
    }
    // The outline lies on the outermost pixels of the area; a stroked QRect covers one pixel
    // more than its size, hence the -1.
    painter.setPen(QPen(toQColor(penColor), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    alignStrokes(painter, bitmap);
    painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    owner->update();
}

void Canvas::Line(int x1, int y1, int x2, int y2)
{
    if (bitmap.isNull()) {
        return;
    }
    QPainter painter(&bitmap);
    // Round ends, so that the sides of a wide pen meet without notches at the vertices.
    painter.setPen(QPen(toQColor(penColor), penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    alignStrokes(painter, bitmap);
    painter.drawLine(x1, y1, x2, y2);
    owner->update();
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    if (bitmap.isNull()) {
        return;
    }
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QFont font = painter.font();
    font.setPointSize(fontSize);
    font.setBold(fontBold);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    painter.setPen(toQColor(fontColor));
    painter.drawText(x, y + painter.fontMetrics().ascent(), text);
    owner->update();
}
