#include "widgets/form_scroll_area.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QScrollBar>
#ifdef Q_OS_WASM
#include "browser/page_touch.h"
#endif

#include <algorithm>

namespace {

// Room kept around a control brought into view.
constexpr int Room = 8;

// The scroll values, from `low` to `high`, at which an area of the form lies inside the view.
struct Range
{
    int low = 0;
    int high = 0;
};

Range showing(int start, int length, int view, const QScrollBar *bar)
{
    const int low = std::max(start + length - view, bar->minimum());
    const int high = std::min(start, bar->maximum());
    return {low, high};
}

// The value nearest `value` at which every area that fits alongside those before it lies in
// view; the first area decides where they do not all fit.
int nearestShowing(const QScrollBar *bar, const QList<QPair<int, int>> &areas, int view)
{
    Range kept{bar->minimum(), bar->maximum()};
    bool first = true;
    for (const auto &[start, length] : areas) {
        const Range range = showing(start, length, view, bar);
        const Range both{std::max(kept.low, range.low), std::min(kept.high, range.high)};
        if (first && range.low > range.high) {
            // Larger than the view: its start is shown.
            kept = {range.high, range.high};
        } else if (both.low <= both.high) {
            kept = both;
        }
        first = false;
    }
    return std::clamp(bar->value(), kept.low, kept.high);
}

} // namespace

FormScrollArea::FormScrollArea(QWidget *heading, QWidget *parent)
    : QScrollArea(parent), heading(heading)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
#ifdef Q_OS_WASM
    // A swipe pans the form.
    panOnTouch(viewport());
#endif
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget() && widget()->isAncestorOf(now)) {
            reveal(now);
        }
    });
}

void FormScrollArea::reveal(QWidget *focused)
{
    QWidget *form = widget();
    // In the order in which they are kept in view: the control with some room around it, its
    // label (where its row starts), the heading.
    QList<QRect> areas{QRect(focused->mapTo(form, QPoint(0, 0)), focused->size())
                           .adjusted(-Room, -Room, Room, Room)};
    for (QLabel *label : form->findChildren<QLabel *>()) {
        if (label->buddy() == focused && label->isVisible()) {
            areas.append(QRect(label->mapTo(form, QPoint(0, 0)), label->size()));
        }
    }
    if (heading && form->isAncestorOf(heading) && heading->isVisible()) {
        areas.append(QRect(heading->mapTo(form, QPoint(0, 0)), heading->size()));
    }
    QList<QPair<int, int>> across;
    QList<QPair<int, int>> down;
    for (const QRect &area : areas) {
        across.append({area.x(), area.width()});
        down.append({area.y(), area.height()});
    }
    horizontalScrollBar()->setValue(
        nearestShowing(horizontalScrollBar(), across, viewport()->width()));
    verticalScrollBar()->setValue(nearestShowing(verticalScrollBar(), down, viewport()->height()));
}

void FormScrollArea::keyPressEvent(QKeyEvent *event)
{
    const bool page = event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!page || (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier)) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    QScrollBar *bar = verticalScrollBar();
    if (modifiers == Qt::AltModifier || bar->maximum() == bar->minimum()) {
        bar = horizontalScrollBar();
    }
    bar->triggerAction(event->key() == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                      : QAbstractSlider::SliderPageStepAdd);
    event->accept();
}

void FormScrollArea::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A smaller view may have lost the focused control.
    if (QWidget *focused = QApplication::focusWidget();
        focused && widget() && widget()->isAncestorOf(focused)) {
        reveal(focused);
    }
}
