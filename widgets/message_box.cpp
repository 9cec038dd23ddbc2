#include "widgets/message_box.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>

namespace {

// The end of a text is kept at least this long, so that the closing words of a message, the
// reason, stay readable; the start may shrink to one character.
constexpr qsizetype ShortestEnd = 32;

const QChar Ellipsis(0x2026);

// A word wider than the box is cut off at its edge, as the label does; only the lines count.
bool fits(const QString &text, const QFontMetrics &metrics, const MessageRoom &room)
{
    const QRect bounds = metrics.boundingRect(QRect(0, 0, room.wrapWidth, INT_MAX / 2),
                                              Qt::AlignLeft | Qt::TextWordWrap, text);
    return bounds.height() <= room.maxHeight;
}

// Moves the window so that its frame lies inside `area`, as far as it can.
void keepInside(QWidget &window, const QRect &area)
{
    const QRect frame = window.frameGeometry();
    QPoint shift;
    if (frame.right() > area.right()) {
        shift.setX(area.right() - frame.right());
    }
    if (frame.left() + shift.x() < area.left()) {
        shift.setX(area.left() - frame.left());
    }
    if (frame.bottom() > area.bottom()) {
        shift.setY(area.bottom() - frame.bottom());
    }
    if (frame.top() + shift.y() < area.top()) {
        shift.setY(area.top() - frame.top());
    }
    if (!shift.isNull()) {
        window.move(window.pos() + shift);
    }
}

// `kept` characters of `text`, its start and its end around "…": half of them each, or, when they
// are few, ShortestEnd of the end and the rest of the start. Never splits a surrogate pair.
QString shortened(const QString &text, qsizetype kept)
{
    qsizetype tail = std::max(kept / 2, ShortestEnd);
    qsizetype head = kept - tail;
    if (head > 0 && text.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && text.at(text.size() - tail).isLowSurrogate()) {
        --tail;
    }
    return text.left(head) + Ellipsis + text.right(tail);
}

// The narrowest advance of a printable ASCII character, at least one pixel.
int narrowestAdvance(const QFontMetrics &metrics)
{
    int narrowest = INT_MAX;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        narrowest = std::min(narrowest, metrics.horizontalAdvance(QChar(c)));
    }
    return std::max(narrowest, 1);
}

} // namespace

QString FitMessageText(const QString &text, const QFontMetrics &metrics, const MessageRoom &room)
{
    // Laying out a long text is slow, so it is first cut to what the room could hold at most.
    const qsizetype perLine = room.maxWidth / narrowestAdvance(metrics) + 1;
    const qsizetype lines = room.maxHeight / std::max(metrics.lineSpacing(), 1) + 1;
    const qsizetype most = perLine * lines;
    // A text too short to keep its end and some of its start is left whole, even in a room too
    // small for it.
    if (text.size() <= ShortestEnd + 2 || (text.size() <= most && fits(text, metrics, room))) {
        return text;
    }

    // The longest kept length that fits; each try lays out at most `most` characters.
    qsizetype low = ShortestEnd + 1;
    qsizetype high = std::min(text.size() - 2, most);
    // Tried first: a long word, cut off at the box's edge, fits with the longest cut.
    if (fits(shortened(text, high), metrics, room)) {
        low = high;
    }
    while (low < high) {
        const qsizetype kept = (low + high + 1) / 2;
        if (fits(shortened(text, kept), metrics, room)) {
            low = kept;
        } else {
            high = kept - 1;
        }
    }
    return shortened(text, low);
}

void ShowMessageBox(QWidget *window, QMessageBox::Icon icon, const QString &title,
                    const QString &text)
{
    QMessageBox box(icon, title, QString(), QMessageBox::Ok, window);
    // What the pupil typed is shown as typed: no markup, no link, nothing loaded.
    box.setTextFormat(Qt::PlainText);

    QLabel *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QFontMetrics metrics = label ? label->fontMetrics() : box.fontMetrics();
    // The room around the text: icon, margins and button row, measured on a one-line text.
    box.setText(QStringLiteral("x"));
    box.layout()->activate();
    const QSize chrome =
        box.layout()->totalMinimumSize() - QSize(metrics.horizontalAdvance(u'x'), metrics.height());
    const QSize frame = window && window->isVisible()
                            ? window->frameGeometry().size() - window->geometry().size()
                            : QSize(0, 0);

    const QScreen *screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
    // The widths between which QMessageBox sizes itself.
    const int widest =
        available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
    const int preferred = std::min(available.width() / 2, 500);
    MessageRoom room;
    room.wrapWidth = std::max(preferred - chrome.width(), 1);
    room.maxWidth = std::max(widest - chrome.width() - frame.width(), room.wrapWidth);
    room.maxHeight = std::max(available.height() - chrome.height() - frame.height(), 1);

    if (label) {
        // A word wider than the screen is cut off instead of widening the box past it.
        label->setMaximumWidth(room.maxWidth);
    }
    box.setText(FitMessageText(text, metrics, room));
    // QMessageBox takes its final size when it is shown, after it has been placed; it is moved
    // back onto the screen then, before it is first painted.
    box.winId();
    QObject::connect(box.windowHandle(), &QWindow::visibleChanged, &box,
                     [&box, available](bool visible) {
                         if (visible) {
                             keepInside(box, available);
                         }
                     });
    box.exec();
}
