#include "widgets/answer_field.h"

#include "widgets/readable_colour.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QStyleHints>
#include <QStyleOption>

namespace {

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};

// A verdict's colour mixed into the field's own background, so that it reads on a light and on a
// dark palette and the text keeps its contrast.
QColor tinted(const QColor &base, const QColor &hue)
{
    return mixedColour(base, hue, 0.35);
}

// The sign's square at the field's left, and the text margin that keeps the text clear of it: a
// right-aligned number of up to six characters does not reach it.
constexpr int SignLeft = 4;
constexpr int SignSize = 8;
constexpr int SignRoom = 10;

// The line edit measures its whole text at every paint, which for a pasted text of megabytes
// takes about a second: a blinking cursor would repaint it without end. No answer comes near
// this length.
constexpr qsizetype SteadyCursorLength = 10000;

} // namespace

AnswerField::AnswerField(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        setMark(FieldMark::None);
        holdCursorSteady();
    });
}

AnswerField::~AnswerField()
{
    if (steady) {
        QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
    }
}

void AnswerField::setMark(FieldMark mark)
{
    if (isReadOnly()) {
        mark = FieldMark::None;
    }
    if (mark == verdict) {
        return;
    }
    verdict = mark;
    setTextMargins(mark == FieldMark::None ? 0 : SignRoom, 0, 0, 0);
    update();
    setAccessibleDescription(mark == FieldMark::Correct ? QStringLiteral("correct")
                             : mark == FieldMark::False ? QStringLiteral("false")
                                                        : QString());
}

void AnswerField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly()) {
        setMark(FieldMark::None);
    }
    if (event->type() == QEvent::ReadOnlyChange ||
        (event->type() == QEvent::PaletteChange && !applying)) {
        applyLook();
    }
}

void AnswerField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    holdCursorSteady();
}

void AnswerField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    holdCursorSteady();
}

// Only the focused field's cursor blinks, so the flash time of all is set aside while it is this
// one's, and given back when the focus or the long text goes.
void AnswerField::holdCursorSteady()
{
    const bool hold = hasFocus() && text().size() >= SteadyCursorLength;
    if (hold == steady) {
        return;
    }
    steady = hold;
    QStyleHints *hints = QGuiApplication::styleHints();
    if (hold) {
        flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
    } else {
        hints->setCursorFlashTime(flashTime);
    }
}

void AnswerField::initStyleOption(QStyleOptionFrame *option) const
{
    QLineEdit::initStyleOption(option);
    // The tint is mixed into the panel only, from the palette the field has now: a palette of its
    // own would hide a later change of the inherited background from it.
    if (verdict != FieldMark::None && !isReadOnly()) {
        const QColor hue =
            verdict == FieldMark::Correct ? QColor(0x20, 0xa0, 0x40) : QColor(0xd0, 0x20, 0x20);
        for (QPalette::ColorGroup group : Groups) {
            option->palette.setColor(group, QPalette::Base,
                                     tinted(option->palette.color(group, QPalette::Base), hue));
        }
    }
}

void AnswerField::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (verdict == FieldMark::None) {
        return;
    }
    // Drawn as lines in the text's colour, so they are sharp at any pixel ratio and keep the
    // text's contrast on the tint.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Text), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    const QRectF sign(SignLeft, (height() - SignSize) / 2.0, SignSize, SignSize);
    if (verdict == FieldMark::Correct) {
        const QPointF tick[] = {{sign.left(), sign.top() + sign.height() * 0.55},
                                {sign.left() + sign.width() * 0.38, sign.bottom()},
                                {sign.right(), sign.top()}};
        painter.drawPolyline(tick, 3);
    } else {
        painter.drawLine(sign.topLeft(), sign.bottomRight());
        painter.drawLine(sign.topRight(), sign.bottomLeft());
    }
}

void AnswerField::applyLook()
{
    // A locked field takes the window's background colour, in every colour group.
    QPalette look;
    if (isReadOnly()) {
        const QPalette inherited =
            parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
        for (QPalette::ColorGroup group : Groups) {
            look.setColor(group, QPalette::Base, inherited.color(group, QPalette::Window));
        }
    } else if (!testAttribute(Qt::WA_SetPalette)) {
        return;
    }
    // Only the roles set above override the inherited palette; none leaves the field inheriting.
    applying = true;
    setPalette(look);
    applying = false;
}
