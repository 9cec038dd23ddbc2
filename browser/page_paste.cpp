#include "browser/page_paste.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

// The field of the latest paste: each read of the clipboard pastes there when it ends.
QPointer<QLineEdit> pasteTarget;

bool canPasteInto(const QLineEdit *field)
{
    return field && !field->isReadOnly() && field->isEnabled() && field->isVisible();
}

// Inserts the clipboard's text as QLineEdit::paste() does. An empty text is not pasted over a
// selection: an engine may read an empty text from a clipboard that holds one (WebKit).
void pasteText(const std::string &utf8)
{
    QLineEdit *field = pasteTarget;
    const QString text = QString::fromStdString(utf8);
    if (canPasteInto(field) && !text.isEmpty()) {
        field->insert(text);
    }
}

// A refused read pastes nothing: Qt's own clipboard holds the page's last copy or paste, which
// the system's may no longer be.
void pasteRefused(emscripten::val) {}

void pasteSystemText(QLineEdit *field)
{
    using emscripten::val;
    const val clipboard = val::global("navigator")["clipboard"];
    if (clipboard.isUndefined() || clipboard["readText"].isUndefined()) {
        field->paste();
        return;
    }
    pasteTarget = field;
    clipboard.call<val>("readText")
        .call<void>("then", val::module_property("kestrin1PasteText"),
                    val::module_property("kestrin1PasteRefused"));
}

// The standard menu's Paste, by the name later Qt versions give it or by its caption.
QAction *pasteAction(const QMenu *menu)
{
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") ||
            action->text().section(u'\t', 0, 0) == caption) {
            return action;
        }
    }
    return nullptr;
}

class SystemPaste : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            // Ctrl+V reaches Qt after the page's paste event has brought the system's text.
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Paste) && key->key() != Qt::Key_V &&
                canPasteInto(field)) {
                pasteSystemText(field);
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu && !field->isReadOnly()) {
            // The standard menu, its Paste reading the system clipboard; the page cannot tell
            // beforehand whether that holds text, so Paste is offered in any open field.
            QMenu *menu = field->createStandardContextMenu();
            if (QAction *paste = pasteAction(menu)) {
                paste->disconnect(field);
                paste->setEnabled(true);
                QPointer<QLineEdit> guarded(field);
                QObject::connect(paste, &QAction::triggered, field, [guarded] {
                    if (canPasteInto(guarded)) {
                        pasteSystemText(guarded);
                    }
                });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        return false;
    }
};

} // namespace

EMSCRIPTEN_BINDINGS(kestrin1PagePaste)
{
    emscripten::function("kestrin1PasteText", &pasteText);
    emscripten::function("kestrin1PasteRefused", &pasteRefused);
}

void installSystemPaste()
{
    qApp->installEventFilter(new SystemPaste(qApp));
}
