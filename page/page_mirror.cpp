/*
 * Sends the page's script a JSON picture of the window and turns the page's calls back into
 * actions on the window's own controls. Input events and text changes only start a zero-length
 * timer; when it fires, the state is read afresh from the widgets, compared with the last one sent
 * and passed on if it differs. In the other direction, three exported functions find a control by
 * its object name, act on it and ask for a refresh. Both directions share the one PageMirror made
 * by startPageMirror, so calls from the page before that do nothing.
 */
#include "page/page_mirror.h"

#include "app/exercise_notice.h"
#include "app/kestrin1.h"
#include "page/page_class_link.h"
#include "widgets/answer_field.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

// Stands for the box's OK in both directions: windowState reports it as the focus, and mirrorPress
// accepts no other id while a box is up.
constexpr const char *BoxButton = "boxOk";

// The one message box the window may have open.
QMessageBox *openBox()
{
    // Searched anew on each call, so no pointer is kept to a box that may be gone. A box that is
    // closed but not yet deleted is passed over as not visible.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(top); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// The id comes back from the page with typed text and is looked up by fieldNamed, which takes the
// first match, so object names must differ between fields.
QJsonObject fieldState(const AnswerField *field)
{
    return {{"id", field->objectName()},       {"name", field->accessibleName()},
            {"value", field->text()},          {"shown", !field->isHidden()},
            {"readOnly", field->isReadOnly()}, {"verdict", field->accessibleDescription()}};
}

// The menu bar's menus and their items, with the captions they show, '&' taken out; for each
// menu whether it is open, and which title or item the keyboard is on while the menu bar has
// it (after Alt) or a menu is open.
QJsonArray menuState(const TfKestrin &window)
{
    const QMenuBar *bar = window.mMenu;
    QJsonArray menus;
    for (const QAction *title : bar->actions()) {
        const QMenu *menu = title->menu();
        if (!menu) {
            continue;
        }
        const bool open = menu->isVisible();
        QJsonArray items;
        for (const QAction *item : menu->actions()) {
            // Disabled items are still listed, marked as such; menuItemNamed refuses them if the
            // page presses one.
            if (item->isSeparator() || !item->isVisible()) {
                continue;
            }
            items.append(QJsonObject{{"id", item->objectName()},
                                     {"text", QString(item->text()).remove(u'&')},
                                     {"checkable", item->isCheckable()},
                                     {"checked", item->isChecked()},
                                     {"enabled", item->isEnabled()},
                                     {"current", open && menu->activeAction() == item}});
        }
        // An active title alone is not enough: its menu must be open or the bar must have the
        // keyboard.
        const bool current = (open || bar->hasFocus()) && bar->activeAction() == title;
        menus.append(QJsonObject{{"title", QString(title->text()).remove(u'&')},
                                 {"items", items},
                                 {"open", open},
                                 {"current", current}});
    }
    return menus;
}

// The window as a screen reader hears it on the desktop: the same names, values and verdicts.
QJsonObject windowState(const TfKestrin &window)
{
    QJsonArray rows;
    const QLabel *rowCaptions[] = {window.laT1, window.laT2};
    for (int r = 0; r < 2; ++r) {
        QJsonArray fields;
        for (const AnswerField *field : window.edits()[r]) {
            // The grid may have empty places; they are skipped, so an index in the JSON array is
            // not a column number.
            if (field) {
                fields.append(fieldState(field));
            }
        }
        const QLabel *caption = rowCaptions[r];
        rows.append(QJsonObject{{"caption", caption->isHidden() ? QString() : caption->text()},
                                {"fields", fields}});
    }

    QJsonArray evaluation;
    // Relies on both columns of each row having an item, since item() returns null for a cell that
    // was never set.
    for (int row = 0; row < window.sgEval->rowCount(); ++row) {
        const QTableWidgetItem *title = window.sgEval->item(row, 0);
        const QTableWidgetItem *value = window.sgEval->item(row, 1);
        evaluation.append(QJsonObject{{"title", title->text()},
                                      {"value", value->text().trimmed()},
                                      {"text", value->data(Qt::AccessibleTextRole).toString()}});
    }

    QJsonObject state{{"title", window.windowTitle()},
                      {"link", classLinkLine()},
                      {"menus", menuState(window)},
                      {"heading", window.StaticText1->text()},
                      {"caption", window.laQuestion->text()},
                      {"hint", window.Label2->text()},
                      {"figure", window.imExercise->accessibleName()},
                      {"figureDescription", window.imExercise->accessibleDescription()},
                      {"rows", rows},
                      {"evaluationCaption", window.Label1->text()},
                      {"evaluationName", window.sgEval->accessibleName()},
                      {"evaluation", evaluation},
                      {"columns", QJsonArray{window.sgEval->horizontalHeaderItem(0)->text(),
                                             window.sgEval->horizontalHeaderItem(1)->text()}},
                      {"result", window.imEval->accessibleName()},
                      {"button", window.btTest->text()},
                      {"buttonDescription", window.btTest->accessibleDescription()}};

    // Asks the window, not the application, so the window's own focus child is still known while a
    // menu or another top-level widget is active.
    const QWidget *focus = window.focusWidget();
    // An open box takes precedence over whatever the window remembers as its focus.
    if (const QMessageBox *box = openBox()) {
        const QAbstractButton *ok = box->button(QMessageBox::Ok);
        state["box"] = QJsonObject{{"title", box->windowTitle()},
                                   {"text", box->text()},
                                   {"button", ok ? ok->text().remove(u'&') : QString()},
                                   {"alert", box->icon() == QMessageBox::Critical}};
        state["focus"] = QString::fromLatin1(BoxButton);
    } else if (focus) {
        state["focus"] = focus->objectName();
    }
    return state;
}

// Watches the window and publishes its state once the events of a change have been handled.
class PageMirror : public QObject
{
public:
    // The window is the parent, so the mirror is deleted with it. The callbacks are attached
    // before the first refresh, so the page has them by the first "show".
    explicit PageMirror(TfKestrin &window) : QObject(&window), window(window)
    {
        // With interval 0 the timeout comes from the event loop, after the current handler has
        // returned.
        later.setSingleShot(true);
        later.setInterval(0);
        connect(&later, &QTimer::timeout, this, &PageMirror::publish);
        for (const auto &row : window.edits()) {
            for (AnswerField *field : row) {
                if (field) {
                    // Text set by code raises no key event, so the fields are also watched
                    // directly.
                    connect(field, &QLineEdit::textChanged, this, &PageMirror::refresh);
                }
            }
        }
        // Filtering on the application also catches events of menus and message boxes, which are
        // top-level widgets of their own.
        qApp->installEventFilter(this);
        emscripten::val page = emscripten::val::global("kestrin1Mirror");
        if (!page.isUndefined()) {
            page.call<void>("attach", emscripten::val::module_property("kestrin1MirrorType"),
                            emscripten::val::module_property("kestrin1MirrorPress"),
                            emscripten::val::module_property("kestrin1MirrorFocus"));
        }
        refresh();
    }

    // Starting a running timer restarts it, so a burst of ten calls leads to one publish.
    void refresh() { later.start(); }

    TfKestrin &window;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Test > Exit closes the window and ends the program, before any later refresh: the
        // window's text goes with it at once.
        if (watched == &window && event->type() == QEvent::Hide) {
            // The pending publish is stopped before the page is cleared. Emptying lastJson means
            // that a window shown again is sent in full, even if nothing in it has changed.
            later.stop();
            lastJson.clear();
            if (emscripten::val page = emscripten::val::global("kestrin1Mirror");
                !page.isUndefined()) {
                page.call<void>("clear");
            }
            return QObject::eventFilter(watched, event);
        }
        // Every change of the window follows input, or shows or hides a control or a box.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
        case QEvent::FocusIn:
        case QEvent::Show:
        case QEvent::Hide:
            // The filter runs before the target handles the event, so reading the state here would
            // give the old one; the timer puts it off.
            refresh();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void publish()
    {
        emscripten::val page = emscripten::val::global("kestrin1Mirror");
        if (page.isUndefined() || !window.isVisible()) {
            return;
        }
        QJsonObject state = windowState(window);
        // A new exercise and a verdict are announced once each, as they appear.
        const QString caption = state["caption"].toString();
        const QString verdict = state["result"].toString();
        // The exercise number is joined to the texts so that equal words in two exercises count as
        // new: caption "A" is remembered as "A3" in exercise 3 and differs from "A4" in the next.
        const QString exercise = QString::number(window.exercises());
        QString announcement;
        if (window.exercises() > 0 && caption + exercise != lastCaption) {
            announcement = exerciseSummary(window);
        }
        // Only one announcement goes out per publish; a new verdict replaces the exercise summary
        // set above.
        if (!verdict.isEmpty() && verdict + exercise != lastVerdict) {
            announcement = verdict;
        }
        // Test > New clears the window: said once, so the last exercise's words are not the last.
        if (window.exercises() == 0 && lastExercises > 0) {
            announcement = QStringLiteral("New test: Start gives the first exercise.");
        }
        lastExercises = window.exercises();
        lastCaption = caption + exercise;
        lastVerdict = verdict.isEmpty() ? QString() : verdict + exercise;
        // The announcement is part of the compared JSON, so the next publish, lacking it, differs
        // and is sent without "announce" even if the window stayed the same.
        if (!announcement.isEmpty()) {
            state["announce"] = announcement;
        }
        const QByteArray json = QJsonDocument(state).toJson(QJsonDocument::Compact);
        if (json == lastJson) {
            return;
        }
        lastJson = json;
        // toJson gives UTF-8, which is how embind reads a std::string by default.
        page.call<void>("show", std::string(json.constData(), size_t(json.size())));
    }

    QTimer later;
    QByteArray lastJson;
    QString lastCaption;
    QString lastVerdict;
    int lastExercises = 0;
};

// Becomes null when the window deletes the mirror, which makes later calls from the page return at
// once.
QPointer<PageMirror> mirror;

// Needs a live mirror; the callers check that first.
AnswerField *fieldNamed(const QString &id)
{
    for (const auto &row : mirror->window.edits()) {
        for (AnswerField *field : row) {
            if (field && field->objectName() == id) {
                return field;
            }
        }
    }
    return nullptr;
}

// A disabled or hidden match gives null, just like an unknown id, so mirrorPress ignores it.
QAction *menuItemNamed(const QString &id)
{
    for (const QAction *title : mirror->window.mMenu->actions()) {
        if (title->menu()) {
            for (QAction *item : title->menu()->actions()) {
                if (!item->isSeparator() && item->objectName() == id) {
                    return item->isEnabled() && item->isVisible() ? item : nullptr;
                }
            }
        }
    }
    return nullptr;
}

// What the pupil does in the page's text; the window takes none of it while a box is up, as it
// takes no click or key then.
void mirrorType(const std::string &id, const std::string &text)
{
    if (!mirror || openBox()) {
        return;
    }
    AnswerField *field = fieldNamed(QString::fromStdString(id));
    // The page's text can lag behind the window, and setText would change even a read-only field,
    // so the field's present state is checked here.
    if (field && !field->isHidden() && !field->isReadOnly() && field->isEnabled()) {
        field->setText(QString::fromStdString(text));
    }
    mirror->refresh();
}

void mirrorPress(const std::string &id)
{
    if (!mirror) {
        return;
    }
    if (QMessageBox *box = openBox()) {
        // While a box is up, any other id is dropped instead of reaching the window behind it.
        if (id == BoxButton) {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok)) {
                ok->click();
            }
        }
    } else if (QString::fromStdString(id) == mirror->window.btTest->objectName()) {
        // click() does nothing on a disabled button, so no check is needed, unlike for the fields.
        mirror->window.btTest->click();
    } else if (QAction *item = menuItemNamed(QString::fromStdString(id))) {
        item->trigger();
    }
    mirror->refresh();
}

void mirrorFocus(const std::string &id)
{
    if (!mirror || openBox()) {
        return;
    }
    const QString name = QString::fromStdString(id);
    // Only the button and shown fields can take the focus this way; other ids, those of menu items
    // included, leave it where it is.
    if (name == mirror->window.btTest->objectName()) {
        mirror->window.btTest->setFocus(Qt::OtherFocusReason);
    } else if (AnswerField *field = fieldNamed(name); field && !field->isHidden()) {
        // QLineEdit selects its whole text when focus arrives by Tab, but not for this reason.
        field->setFocus(Qt::OtherFocusReason);
    }
    mirror->refresh();
}

} // namespace

EMSCRIPTEN_BINDINGS(kestrin1PageMirror)
{
    // The constructor fetches these functions by the same names through module_property, so a name
    // must be changed in both places.
    emscripten::function("kestrin1MirrorType", &mirrorType);
    emscripten::function("kestrin1MirrorPress", &mirrorPress);
    emscripten::function("kestrin1MirrorFocus", &mirrorFocus);
}

void startPageMirror(TfKestrin &window)
{
    // Owned by the window, not by this pointer. A second call would leave the first mirror
    // filtering events too.
    mirror = new PageMirror(window);
}
