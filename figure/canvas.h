#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

// A colour as a 24-bit number with red in the low byte: 0xFF0000 is blue.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlue = 0xFF0000;

// A drawing surface that keeps its pen, brush and font from one call to the next, drawing on a
// bitmap that a widget shows. Each operation asks the widget to repaint, so what is drawn shows
// as soon as control returns to the event loop. Nothing is antialiased: every pixel is one of
// the colours set. It remembers what it drew since the bitmap was last covered whole, so that
// the same drawing can be made again on a bitmap of another device pixel ratio.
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

    // Whether anything was drawn since the bitmap was last given, and whether what was drawn
    // since then starts with a stroke that covers the whole bitmap.
    bool hasDrawn() const { return drawn; }
    bool coversWhole() const { return covered; }
    // Draws on the bitmap, as it is now, what was drawn on it since it was last covered whole
    // or given.
    void Redraw();
    // The bitmap was replaced: what was drawn belongs to the old one.
    void Forget();

private:
    // One drawing call with the pen, brush and font it was made with.
    struct Stroke
    {
        enum Kind { Clear, Rectangle, Line, Text } kind;
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        QString text;
        TColor pen = clBlack;
        int width = 1;
        TColor brush = clWhite;
        int size = 10;
        bool bold = false;
        TColor font = clBlack;
    };

    Stroke stroke(Stroke::Kind kind, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0,
                  const QString &text = QString()) const;
    void record(Stroke &&done);
    void draw(const Stroke &stroke);

    QImage &bitmap;
    QWidget *owner;
    std::vector<Stroke> strokes;
    bool drawn = false;
    bool covered = false;
};
