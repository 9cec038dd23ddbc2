#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

class QWidget;

// A colour as a 24-bit number with red in the low byte: 0xFF0000 is blue.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlue = 0xFF0000;

// A drawing surface that keeps its pen, brush and font from one call to the next, drawing on a
// bitmap that a widget shows. Each operation asks the widget to repaint, so what is drawn shows
// as soon as control returns to the event loop. Nothing is antialiased: every pixel is one of
// the colours set.
class Canvas
{
public:
    Canvas(QImage &bitmap, QWidget *owner) : bitmap(bitmap), owner(owner) {}

    TColor penColor = clBlack;
    int penWidth = 1;
    TColor brushColor = clWhite;
    int fontSize = 10; // points, at the bitmap's resolution
    bool fontBold = false;
    TColor fontColor = clBlack;

    void Clear();                                   // fills the bitmap with the brush
    void Rectangle(int x1, int y1, int x2, int y2); // right and bottom exclusive
    void Line(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const QString &text); // top-left corner of the text at (x, y)

private:
    QImage &bitmap;
    QWidget *owner;
};
