#include "widgets/window_placement.h"

#include "widgets/form_scroll_area.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <cmath>

WindowPlacement placeWindow(const QRect &available, const QPoint &position, const QSize &size,
                            const QMargins &frame)
{
    const QSize frameSize = size.grownBy(frame);
    if (available.contains(QRect(position, frameSize))) {
        return {position, size, false};
    }
    const QSize fitted = frameSize.boundedTo(available.size());
    // As close to the asked position as the area allows.
    const QPoint moved(std::clamp(position.x(), available.left(),
                                  available.left() + available.width() - fitted.width()),
                       std::clamp(position.y(), available.top(),
                                  available.top() + available.height() - fitted.height()));
    return {moved, fitted.shrunkBy(frame), fitted != frameSize};
}

namespace {

// The most and the fewest screen pixels that Qt rounds to `length` device-independent ones.
int mostPixels(int length, qreal factor)
{
    return int(std::ceil((length + 0.5) * factor)) - 1;
}

int fewestPixels(int length, qreal factor)
{
    return std::max(int(std::ceil((length - 0.5) * factor)), 0);
}

// One axis of a screen, in its own pixels.
struct Axis
{
    int origin = 0;
    qreal factor = 1;
    int areaStart = 0;
    int areaEnd = 0; // exclusive
    int before = 0;  // the frame before and after the window's inside
    int after = 0;

    int pixel(int position) const { return origin + qRound((position - origin) * factor); }
    int pixels(int length) const { return qRound(length * factor); }
};

// Where the frame starts and how long the window's inside is, on one axis.
struct Span
{
    int start = 0;
    int length = 0;
};

Span placeOnAxis(const Axis &axis, int asked, int length)
{
    const int frameLength =
        std::min(axis.pixels(length) + axis.before + axis.after, axis.areaEnd - axis.areaStart);
    auto fits = [&](int start) {
        return axis.pixel(start) >= axis.areaStart &&
               axis.pixel(start) + frameLength <= axis.areaEnd;
    };
    int start = asked;
    if (!fits(asked)) {
        // As close to the asked place as the area allows: of the device-independent starts
        // around it, the one whose pixel lies nearest.
        const int wanted =
            std::clamp(axis.pixel(asked), axis.areaStart, axis.areaEnd - frameLength);
        const int guess = axis.origin + qRound((wanted - axis.origin) / axis.factor);
        bool found = false;
        for (int candidate = guess - 3; candidate <= guess + 3; ++candidate) {
            if (fits(candidate) && (!found || std::abs(axis.pixel(candidate) - wanted) <
                                                  std::abs(axis.pixel(start) - wanted))) {
                start = candidate;
                found = true;
            }
        }
        if (!found) {
            // Cut to the area, the frame may not fill it to the pixel: it starts at the area.
            start = guess - 3;
            while (axis.pixel(start) < axis.areaStart) {
                ++start;
            }
        }
    }
    const int room = axis.areaEnd - axis.pixel(start) - axis.before - axis.after;
    int kept = length;
    if (axis.pixels(kept) > room) {
        kept = int(room / axis.factor);
        while (kept > 1 && axis.pixels(kept) > room) {
            --kept;
        }
        while (axis.pixels(kept + 1) <= room) {
            ++kept;
        }
    }
    return {start, std::max(kept, 1)};
}

} // namespace

WindowPlacement placeWindowOnPixels(const QRect &available, const ScreenPixels &pixels,
                                    const QPoint &position, const QSize &size,
                                    const QMargins &frame)
{
    // The free area is taken at its smallest, the frame at its largest.
    const qreal f = pixels.factor;
    const QPoint origin = pixels.origin;
    Axis x{origin.x(), f, 0, 0, mostPixels(frame.left(), f), mostPixels(frame.right(), f)};
    x.areaStart = origin.x() + mostPixels(available.left() - origin.x(), f);
    x.areaEnd = origin.x() + fewestPixels(available.left() - origin.x(), f) +
                fewestPixels(available.width(), f);
    Axis y{origin.y(), f, 0, 0, mostPixels(frame.top(), f), mostPixels(frame.bottom(), f)};
    y.areaStart = origin.y() + mostPixels(available.top() - origin.y(), f);
    y.areaEnd = origin.y() + fewestPixels(available.top() - origin.y(), f) +
                fewestPixels(available.height(), f);
    const Span across = placeOnAxis(x, position.x(), size.width());
    const Span down = placeOnAxis(y, position.y(), size.height());
    const QSize placed(across.length, down.length);
    return {QPoint(across.start, down.start), placed,
            placed.width() < size.width() || placed.height() < size.height()};
}

namespace {

// Watches a main window and keeps its frame on its screen; lives as long as the window.
class ScreenKeeper : public QObject
{
public:
    ScreenKeeper(QMainWindow *window, QWidget *heading)
        : QObject(window), window(window), form(window->centralWidget()), heading(heading),
          laidOut(window->size()),
          formSize(laidOut.width(),
                   laidOut.height() - (window->menuWidget()
                                           ? menuBarHeight(window->menuWidget(), laidOut.width())
                                           : 0))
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
            setScrolled(placed.scrolled);
        }
        if (placed.size != window->size()) {
            window->resize(placed.size);
        }
        if (placed.position != window->pos()) {
            window->move(placed.position);
        }
    }

    void setScrolled(bool scrolled)
    {
        // The form leaves the window for a moment; the control that had the focus gets it back.
        QPointer<QWidget> focused = QApplication::focusWidget();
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

void keepOnScreen(QMainWindow *window, QWidget *heading)
{
    new ScreenKeeper(window, heading);
}

int menuBarHeight(const QWidget *menu, int width)
{
    const int forWidth = menu->heightForWidth(width);
    return forWidth >= 0 ? forWidth : menu->sizeHint().height();
}
