#include "figure/canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <utility>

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
    Stroke done = stroke(Stroke::Clear);
    draw(done);
    record(std::move(done));
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Stroke done = stroke(Stroke::Rectangle, x1, y1, x2, y2);
    draw(done);
    record(std::move(done));
}

void Canvas::Line(int x1, int y1, int x2, int y2)
{
    Stroke done = stroke(Stroke::Line, x1, y1, x2, y2);
    draw(done);
    record(std::move(done));
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    Stroke done = stroke(Stroke::Text, x, y, 0, 0, text);
    draw(done);
    record(std::move(done));
}

void Canvas::Redraw()
{
    for (const Stroke &done : strokes) {
        draw(done);
    }
}

void Canvas::Forget()
{
    strokes.clear();
    drawn = false;
    covered = false;
}

Canvas::Stroke Canvas::stroke(Stroke::Kind kind, int x1, int y1, int x2, int y2,
                              const QString &text) const
{
    return {kind,     x1,       y1,         x2,       y2,       text,
            penColor, penWidth, brushColor, fontSize, fontBold, fontColor};
}

void Canvas::record(Stroke &&done)
{
    if (bitmap.isNull()) {
        return;
    }
    // A stroke that fills the whole bitmap hides everything drawn before it.
    const QSize area = bitmap.deviceIndependentSize().toSize();
    const bool fillsAll = done.kind == Stroke::Clear ||
                          (done.kind == Stroke::Rectangle && done.x1 <= 0 && done.y1 <= 0 &&
                           done.x2 >= area.width() && done.y2 >= area.height());
    if (fillsAll) {
        strokes.clear();
        covered = true;
    }
    // A canvas drawn on for ever without a fill keeps no endless record: the bitmap as it is
    // becomes the ground the strokes after it are drawn on again.
    constexpr std::size_t MostStrokes = 4096;
    if (strokes.size() >= MostStrokes) {
        strokes.clear();
        covered = false;
    }
    strokes.push_back(std::move(done));
    drawn = true;
}

void Canvas::draw(const Stroke &done)
{
    switch (done.kind) {
    case Stroke::Clear:
        bitmap.fill(toQColor(done.brush));
        owner->update();
        return;
    case Stroke::Rectangle: {
        if (bitmap.isNull() || done.x2 <= done.x1 || done.y2 <= done.y1) {
            return;
        }
        QPainter painter(&bitmap);
        painter.fillRect(QRect(QPoint(done.x1, done.y1), QPoint(done.x2 - 1, done.y2 - 1)),
                         toQColor(done.brush));
        if (done.width == 1) {
            // A one-pixel outline is four strips of pixels; filled, they cost a fraction of a
            // stroke.
            const QColor pen = toQColor(done.pen);
            painter.fillRect(QRect(done.x1, done.y1, done.x2 - done.x1, 1), pen);
            painter.fillRect(QRect(done.x1, done.y2 - 1, done.x2 - done.x1, 1), pen);
            painter.fillRect(QRect(done.x1, done.y1, 1, done.y2 - done.y1), pen);
            painter.fillRect(QRect(done.x2 - 1, done.y1, 1, done.y2 - done.y1), pen);
            owner->update();
            return;
        }
        // The outline lies on the outermost pixels of the area; a stroked QRect covers one pixel
        // more than its size, hence the -1.
        painter.setPen(
            QPen(toQColor(done.pen), done.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        alignStrokes(painter, bitmap);
        painter.drawRect(QRect(done.x1, done.y1, done.x2 - done.x1 - 1, done.y2 - done.y1 - 1));
        owner->update();
        return;
    }
    case Stroke::Line: {
        if (bitmap.isNull()) {
            return;
        }
        QPainter painter(&bitmap);
        // Round ends, so that the sides of a wide pen meet without notches at the vertices.
        painter.setPen(
            QPen(toQColor(done.pen), done.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        alignStrokes(painter, bitmap);
        painter.drawLine(done.x1, done.y1, done.x2, done.y2);
        owner->update();
        return;
    }
    case Stroke::Text: {
        if (bitmap.isNull()) {
            return;
        }
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        QFont font = painter.font();
        font.setPointSize(done.size);
        font.setBold(done.bold);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        painter.setPen(toQColor(done.font));
        painter.drawText(done.x1, done.y1 + painter.fontMetrics().ascent(), done.text);
        owner->update();
        return;
    }
    }
}
