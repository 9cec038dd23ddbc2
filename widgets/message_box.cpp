#include "widgets/message_box.h"

#ifdef Q_OS_WASM
#include "browser/page_modal.h"
#endif

#include <QFontMetrics>
#include <QGuiApplication>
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

// The lines must fit the room's height, and its widest word (which the box would cut off at its
// edge, in the middle of a glyph) the room's width.
bool fits(const QString &text, const QFontMetrics &metrics, const MessageRoom &room)
{
    const QRect bounds = metrics.boundingRect(QRect(0, 0, room.wrapWidth, INT_MAX / 2),
                                              Qt::AlignLeft | Qt::TextWordWrap, text);
    return bounds.height() <= room.maxHeight && bounds.width() <= room.maxWidth;
}

// The width of the widest word of `text`, each laid out on a line of its own.
int widestWord(const QString &text, const QFontMetrics &metrics)
{
    return metrics.boundingRect(QRect(0, 0, 1, INT_MAX / 2), Qt::AlignLeft | Qt::TextWordWrap, text)
        .width();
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

// The most characters that the room could hold, were they all of the narrowest kind.
qsizetype mostCharacters(const QFontMetrics &metrics, const MessageRoom &room)
{
    const qsizetype perLine = room.maxWidth / narrowestAdvance(metrics) + 1;
    const qsizetype lines = room.maxHeight / std::max(metrics.lineSpacing(), 1) + 1;
    return perLine * lines;
}

// A message box that fits the screen its window is on: Qt sizes it from that screen when it is
// shown, and then, if its text is too long for the screen, the text is shortened to the room the
// box gave it and the box is placed inside the screen's free area.
class FittedMessageBox : public QMessageBox
{
public:
    FittedMessageBox(Icon icon, const QString &title, QWidget *window)
        : QMessageBox(icon, title, QString(), QMessageBox::Ok, window), window(window)
    {
        // What the pupil typed is shown as typed: no markup, no link, nothing loaded.
        setTextFormat(Qt::PlainText);
        if (QScreen *own = window ? window->screen() : QGuiApplication::primaryScreen()) {
            setScreen(own);
        }
    }

    // Gives the box `text`, or as much of it as the screen can show, ready to be opened.
    void fitText(const QString &text)
    {
        full = text;
        const QFontMetrics metrics = fontMetrics();
        // The room around the text: icon, margins and button row, measured on a one-line text.
        setText(QStringLiteral("x"));
        layout()->activate();
        chrome =
            layout()->totalMinimumSize() - QSize(metrics.horizontalAdvance(u'x'), metrics.height());
        frame = window && window->isVisible()
                    ? window->frameGeometry().size() - window->geometry().size()
                    : QSize(0, 0);
        available = screen()->availableGeometry();
        // A text shorter than a line of the screen is shown as it is, unless a word of it is
        // wider than half the screen: up to that width the box always widens to hold it. A longer
        // one waits for the box's width, which the box takes from a line of words that wraps as
        // widely as any text does: laying out a long text is slow, and only the part that fits
        // is laid out then.
        MessageRoom line;
        line.maxWidth = available.width();
        line.maxHeight = 1;
        const qsizetype perLine = mostCharacters(metrics, line);
        fitting =
            text.size() > perLine ||
            widestWord(text, metrics) > (available.width() - frame.width()) / 2 - chrome.width();
        setText(fitting ? QStringLiteral("x ").repeated(perLine / 2 + 1) : text);
        // The box's native window is made on the screen its geometry lies on, and Qt sizes the
        // box from that screen: it starts out on its own screen, wherever the cursor is.
        move(available.center() - rect().center());
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // The box has its width now: the text takes what fits the screen's height at that width.
        // Shown, it may take another width (a long word widens the box), so it is measured again.
        const int roomHeight = available.height() - frame.height();
        // On a small screen Qt lets the box be as wide as the screen, its frame not counted.
        const int roomWidth = available.width() - frame.width();
        for (int round = 0; fitting && round < 3; ++round) {
            MessageRoom room;
            room.wrapWidth = std::max(std::min(width(), roomWidth) - chrome.width(), 1);
            room.maxWidth = room.wrapWidth;
            room.maxHeight = std::max(roomHeight - chrome.height(), 1);
            setText(fitMessageText(full, fontMetrics(), room));
            fitting = height() > roomHeight;
        }
        if (width() > roomWidth) {
            setFixedSize(roomWidth, std::min(layout()->totalHeightForWidth(roomWidth), roomHeight));
        }
        // Centred on the window, as a box opens, and inside the free area of its screen.
        if (window && window->isVisible()) {
            move(window->frameGeometry().center() - QPoint(width() / 2, height() / 2));
        }
        keepInside(*this, available);
    }

private:
    QWidget *window = nullptr;
    QString full;
    bool fitting = false;
    QSize chrome;
    QSize frame;
    QRect available;
};

} // namespace

QString fitMessageText(const QString &text, const QFontMetrics &metrics, const MessageRoom &room)
{
    // Laying out a long text is slow, so it is first cut to what the room could hold at most.
    const qsizetype most = mostCharacters(metrics, room);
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

void showMessageBox(QWidget *window, QMessageBox::Icon icon, const QString &title,
                    const QString &text)
{
#ifdef Q_OS_WASM
    auto *box = new FittedMessageBox(icon, title, window);
    box->fitText(text);
    openModalOnPage(box, window);
#else
    FittedMessageBox box(icon, title, window);
    box.fitText(text);
    box.exec();
#endif
}
