#include "widgets/answer_field.h"

#include <QEvent>
#include <QLineEdit>
#include <QPalette>

namespace {

constexpr char MarkProperty[] = "kestrin1FieldMark";
constexpr char WatchedProperty[] = "kestrin1FieldLookWatched";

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

void applyLook(QLineEdit *edit)
{
    // Setting the palette below sends a palette change of its own.
    static bool applying = false;
    if (applying) {
        return;
    }
    applying = true;
    // Back to the inherited palette first, so the colours follow the current one (a switch to a
    // dark palette included) rather than a copy taken earlier.
    if (edit->testAttribute(Qt::WA_SetPalette)) {
        edit->setPalette(QPalette());
    }
    const QPalette inherited = edit->palette();
    const FieldMark mark = FieldMarkOf(edit);
    QPalette look;
    if (edit->isReadOnly()) {
        for (QPalette::ColorGroup group : Groups) {
            look.setColor(group, QPalette::Base, inherited.color(group, QPalette::Window));
        }
    } else if (mark != FieldMark::None) {
        const QColor hue =
            mark == FieldMark::Correct ? QColor(0x20, 0xa0, 0x40) : QColor(0xd0, 0x20, 0x20);
        for (QPalette::ColorGroup group : Groups) {
            look.setColor(group, QPalette::Base,
                          tinted(inherited.color(group, QPalette::Base), hue));
        }
    }
    // Only the roles set above override the inherited palette.
    if (look.resolveMask() != 0) {
        edit->setPalette(look);
    }
    applying = false;
}

// Redraws a field's look when its lock or the palette it inherits changes.
class FieldLookWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::PaletteChange) {
            applyLook(static_cast<QLineEdit *>(watched));
        }
        return false;
    }
};

} // namespace

void WatchFieldLook(QLineEdit *edit)
{
    if (!edit->property(WatchedProperty).toBool()) {
        edit->setProperty(WatchedProperty, true);
        edit->installEventFilter(new FieldLookWatcher(edit));
    }
    applyLook(edit);
}

void SetFieldMark(QLineEdit *edit, FieldMark mark)
{
    if (edit->isReadOnly()) {
        mark = FieldMark::None;
    }
    if (mark == FieldMarkOf(edit)) {
        return;
    }
    edit->setProperty(MarkProperty, static_cast<int>(mark));
    edit->setAccessibleDescription(mark == FieldMark::Correct ? QStringLiteral("correct")
                                   : mark == FieldMark::False ? QStringLiteral("false")
                                                              : QString());
    applyLook(edit);
}

FieldMark FieldMarkOf(const QLineEdit *edit)
{
    return static_cast<FieldMark>(edit->property(MarkProperty).toInt());
}

void WatchFieldLooks(const EditGrid &edits)
{
    for (const auto &row : edits) {
        for (QLineEdit *edit : row) {
            if (edit) {
                WatchFieldLook(edit);
            }
        }
    }
}

void ClearFieldMarks(const EditGrid &edits)
{
    for (const auto &row : edits) {
        for (QLineEdit *edit : row) {
            if (edit) {
                SetFieldMark(edit, FieldMark::None);
            }
        }
    }
}
