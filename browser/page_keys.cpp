#include "browser/page_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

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

class KeysBackAfterMenu : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || event->type() != QEvent::Hide) {
            return false;
        }
        // Once the item's own handler has run: it may open a box, which then keeps the keys.
        QPointer<QWidget> owner = menu->parentWidget() ? menu->parentWidget()->window() : nullptr;
        QTimer::singleShot(0, this, [owner] {
            if (!owner || !owner->isVisible() || QApplication::activePopupWidget() ||
                QApplication::activeModalWidget()) {
                return;
            }
            owner->activateWindow();
            if (QWidget *focus = owner->focusWidget()) {
                focus->setFocus(Qt::ActiveWindowFocusReason);
            }
        });
        return false;
    }
};

} // namespace

void reportAltAsOnTheDesktop()
{
    qApp->installEventFilter(new AltPress(qApp));
}

void keepKeysAfterMenus()
{
    qApp->installEventFilter(new KeysBackAfterMenu(qApp));
}
