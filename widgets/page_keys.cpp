#include "widgets/page_keys.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class AltPress : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A menu bar takes Alt from the shortcut check that comes before the press itself.
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The state before the press, without Alt; QKeyEvent::modifiers() then reads Alt.
            if (key->key() == Qt::Key_Alt && !key->modifiers().testFlag(Qt::AltModifier)) {
                key->setModifiers(key->modifiers());
            }
        }
        return false;
    }
};

} // namespace

void reportAltAsOnTheDesktop()
{
    qApp->installEventFilter(new AltPress(qApp));
}
