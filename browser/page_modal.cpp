#include "browser/page_modal.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Input meant for any other window while the box is up.
class InputKeeper : public QObject
{
public:
    explicit InputKeeper(QDialog *box) : QObject(box), box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::HoverLeave:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        if (!box->isVisible()) {
            return false;
        }
        if (const auto *widget = qobject_cast<QWidget *>(watched)) {
            return widget->window() != box;
        }
        if (const auto *other = qobject_cast<QWindow *>(watched)) {
            return other != box->windowHandle();
        }
        return false;
    }

private:
    QDialog *box;
};

} // namespace

void openModalOnPage(QDialog *box, QWidget *window)
{
    // Not window-modal: Qt 6.4's wasm plugin takes the blocked window for its own blocker and, on
    // a click into it, raises it without end. For the program's one window, application-modal
    // blocks the same input.
    box->setWindowModality(Qt::ApplicationModal);
    // A click into the blocked window makes the plugin activate it, and the keys would go there,
    // lost, not to the box: the box takes the activation back. Now and then the plugin also lets
    // a click or a hover through to that window: the box keeps them away.
    QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, box,
        [box](QWindow *now) {
            if (box->isVisible() && now && now != box->windowHandle()) {
                box->activateWindow();
            }
        },
        Qt::QueuedConnection);
    qApp->installEventFilter(new InputKeeper(box));
    QPointer<QWidget> owner(window);
    QObject::connect(box, &QDialog::finished, box, [box, owner] {
        // Closed, the box leaves the browser's keyboard with no window until the next click: the
        // window is made active again and its focus widget, the refused entry, takes the keys.
        if (owner) {
            owner->activateWindow();
            if (QWidget *focus = owner->focusWidget()) {
                focus->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        box->deleteLater();
    });
    box->show();
}
