#include "widgets/answer_field.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

namespace {

constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};

// A verdict's colour mixed into the field's own background, so that it reads on a light and on a
// dark palette and the text keeps its contrast.
QColor tinted(const QColor &base, const QColor &hue)
{
    constexpr double share = 0.35;
    return QColor::fromRgbF(base.redF() + (hue.redF() - base.redF()) * share,
                            base.greenF() + (hue.greenF() - base.greenF()) * share,
                            base.blueF() + (hue.blueF() - base.blueF()) * share);
}

} // namespace

AnswerField::AnswerField(QWidget *parent) : QLineEdit(parent) {}

void AnswerField::setMark(FieldMark mark)
{
    if (isReadOnly()) {
        mark = FieldMark::None;
    }
    if (mark == verdict) {
        return;
    }
    verdict = mark;
    setAccessibleDescription(mark == FieldMark::Correct ? QStringLiteral("correct")
                             : mark == FieldMark::False ? QStringLiteral("false")
                                                        : QString());
    applyLook();
}

void AnswerField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange ||
        (event->type() == QEvent::PaletteChange && !applying)) {
        applyLook();
    }
}

bool AnswerField::event(QEvent *event)
{
    const bool handled = QLineEdit::event(event);
    // A change of the application palette that leaves the field's own colours as they were sends
    // it no palette change. Its parent may take the new palette only after the field has heard of
    // it, so the look is set again once every widget has.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        applyLook();
        QMetaObject::invokeMethod(this, &AnswerField::applyLook, Qt::QueuedConnection);
    }
    return handled;
}

void AnswerField::applyLook()
{
    // The colours this field would have without a palette of its own.
    const QPalette inherited =
        parentWidget() ? parentWidget()->palette() : QApplication::palette(this);
    QPalette look;
    if (isReadOnly()) {
        for (QPalette::ColorGroup group : Groups) {
            look.setColor(group, QPalette::Base, inherited.color(group, QPalette::Window));
        }
    } else if (verdict != FieldMark::None) {
        const QColor hue =
            verdict == FieldMark::Correct ? QColor(0x20, 0xa0, 0x40) : QColor(0xd0, 0x20, 0x20);
        for (QPalette::ColorGroup group : Groups) {
            look.setColor(group, QPalette::Base,
                          tinted(inherited.color(group, QPalette::Base), hue));
        }
    }
    // Only the roles set above override the inherited palette; none leaves the field inheriting.
    if (look.resolveMask() == 0 && !testAttribute(Qt::WA_SetPalette)) {
        return;
    }
    applying = true;
    setPalette(look);
    applying = false;
}
