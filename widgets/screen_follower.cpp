#include "widgets/screen_follower.h"

#include "widgets/form_scroll_area.h"
#include "widgets/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#ifdef Q_OS_WASM
#include "browser/page_screen.h"
#endif

namespace {

// Watches a main window and keeps its frame on its screen; lives as long as the window.
class ScreenKeeper : public QObject
{
public:
    ScreenKeeper(QMainWindow *window, QWidget *heading, const QSize &formSize)
        : QObject(window), window(window), form(window->centralWidget()), heading(heading),
          laidOut(window->size()), formSize(formSize)
    {
        window->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Show) {
            follow(window->windowHandle());
        } else if (watched == followed && event->type() == QEvent::Expose && !framed &&
                   followed->isExposed()) {
            // The window manager has framed the window by the time it is first shown on the
            // screen; only now is the frame's size known.
            framed = true;
            fit();
        }
        return false;
    }

private:
    void follow(QWindow *shownIn)
    {
        if (!shownIn || shownIn == followed) {
            return;
        }
        followed = shownIn;
        shownIn->installEventFilter(this);
        // Fitted once back in the event loop: a screen may change in the middle of a move, which
        // is finished after the signal and would undo the fit. By then the screen the signal
        // named may be gone again.
        connect(
            shownIn, &QWindow::screenChanged, this,
            [this] {
                watchArea(window->screen());
                fit();
            },
            Qt::QueuedConnection);
        watchArea(shownIn->screen());
    }

    void watchArea(QScreen *screen)
    {
        disconnect(areaChanged);
        if (screen) {
            areaChanged = connect(
                screen, &QScreen::availableGeometryChanged, this, [this] { fit(); },
                Qt::QueuedConnection);
        }
    }

    void fit()
    {
        // Moving the window may bring it to another screen, which asks for a fit again.
        if (fitting) {
            again = true;
            return;
        }
        fitting = true;
        for (int pass = 0; pass < 3; ++pass) {
            again = false;
            fitOnce();
            if (!again) {
                break;
            }
        }
        fitting = false;
    }

#ifdef Q_OS_WASM
    // The page is the screen: the window is neither moved nor sized here.
    void fitOnce()
    {
        const std::optional<bool> scrolled = formScrolledOnPage(*window, laidOut);
        if (scrolled && *scrolled != (scroller != nullptr)) {
            // A page may change before the window is active.
            QWidget *focused = QApplication::focusWidget();
            setScrolled(*scrolled, focused ? focused : window->focusWidget());
        }
    }
#else
    void fitOnce()
    {
        QScreen *screen = window->screen();
        if (!screen) {
            return;
        }
        const QMargins frame =
            window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        const QRect available = screen->availableGeometry();
        const ScreenPixels pixels{screen->geometry().topLeft(), screen->devicePixelRatio()};
        // A scrolled form asks for its whole size again; otherwise the window keeps its own.
        const QSize wanted = scroller ? laidOut : window->size();
        WindowPlacement placed =
            placeWindowOnPixels(available, pixels, window->pos(), wanted, frame);
        if (placed.scrolled) {
            // Where the form is cut one way only, the window takes the room of that scroll bar
            // the other way, if the screen has it, so that the form is not cut that way too.
            const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            for (int pass = 0; pass < 2; ++pass) {
                const QSize bars(placed.size.height() < laidOut.height() ? bar : 0,
                                 placed.size.width() < laidOut.width() ? bar : 0);
                placed =
                    placeWindowOnPixels(available, pixels, window->pos(), laidOut + bars, frame);
            }
            placed.scrolled = true;
        }
        if (placed.scrolled != (scroller != nullptr)) {
            setScrolled(placed.scrolled, QApplication::focusWidget());
        }
        if (placed.size != window->size()) {
            window->resize(placed.size);
        }
        if (placed.position != window->pos()) {
            window->move(placed.position);
        }
    }
#endif

    // The form leaves the window for a moment; the control that had the focus, `had`, gets it
    // back.
    void setScrolled(bool scrolled, QWidget *had)
    {
        QPointer<QWidget> focused = had;
        if (focused && !form->isAncestorOf(focused)) {
            focused = nullptr;
        }
        if (scrolled) {
            window->takeCentralWidget();
            scroller = new FormScrollArea(heading);
            form->resize(formSize);
            scroller->setWidget(form);
            window->setCentralWidget(scroller);
            // A main window shows a new central widget only once back in the event loop.
            scroller->show();
        } else {
            scroller->takeWidget();
            // Replacing the central widget deletes the scroll area.
            window->setCentralWidget(form);
            scroller = nullptr;
        }
        form->show();
        if (focused) {
            focused->setFocus(Qt::OtherFocusReason);
        }
    }

    QMainWindow *window;
    QWidget *form;
    QWidget *heading;
    const QSize laidOut;
    const QSize formSize;
    FormScrollArea *scroller = nullptr;
    QPointer<QWindow> followed;
    QMetaObject::Connection areaChanged;
    bool framed = false;
    bool fitting = false;
    bool again = false;
};

} // namespace

void keepOnScreen(QMainWindow *window, QWidget *heading, const QSize &formSize)
{
    new ScreenKeeper(window, heading, formSize);
}
