// libFuzzer target for the text of the error box. The first byte picks the number settings and
// the room the box has; the rest is an entry (UTF-8). When the entry is refused, the box shows
// the entry in quotation marks followed by " is an invalid float", as plain text: the whole
// message when it fits the room, or else its start and its end around "…", which fit the room.

#include "runtime/errors.h"
#include "runtime/number_settings.h"
#include "runtime/number_text.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const std::array<NumberSettings, 2> Settings{{{u'.', u','}, {u',', QChar(0x00A0)}}};

// The box of a 640 × 480 screen, of an 800 × 800 one and of a 1920 × 1080 one.
const std::array<MessageRoom, 3> Rooms{{{247, 567, 380}, {327, 727, 700}, {427, 920, 980}}};

const QChar Ellipsis(0x2026);

[[noreturn]] void fault(const char *what, const QString &message, const QString &shown)
{
    std::fprintf(stderr, "FAULT: %s\n  message: \"%s\"\n  shown: \"%s\"\n", what,
                 qPrintable(message.left(400)), qPrintable(shown.left(400)));
    std::abort();
}

// A word wider than the box is cut off at its edge: only the lines count.
bool fitsRoom(const QString &text, const QFontMetrics &metrics, const MessageRoom &room)
{
    const QRect bounds = metrics.boundingRect(QRect(0, 0, room.wrapWidth, INT_MAX / 2),
                                              Qt::AlignLeft | Qt::TextWordWrap, text);
    return bounds.height() <= room.maxHeight;
}

// Whether `shown` is a start of `message` and an end of at least 31 characters around "…", so
// that the opening quotation mark and the reason are both kept.
bool isShortenedFrom(const QString &shown, const QString &message)
{
    for (qsizetype cut = shown.indexOf(Ellipsis); cut >= 0;
         cut = shown.indexOf(Ellipsis, cut + 1)) {
        const qsizetype tail = shown.size() - cut - 1;
        if (cut >= 1 && tail >= 31 && cut + tail < message.size() &&
            QStringView(shown).left(cut) == QStringView(message).left(cut) &&
            QStringView(shown).right(tail) == QStringView(message).right(tail)) {
            return true;
        }
    }
    return false;
}

QApplication *application = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    SetNumberSettings(Settings[data[0] % Settings.size()]);
    const MessageRoom &room = Rooms[(data[0] / Settings.size()) % Rooms.size()];
    const QString entry = QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                            static_cast<qsizetype>(size - 1));
    QString message;
    try {
        StrToFloat(entry);
        return 0;
    } catch (const ConvertError &error) {
        message = QString::fromUtf8(error.what());
    }
    QString expected = u'"' + entry + QStringLiteral("\" is an invalid float");
    expected.replace(QChar(), QChar::ReplacementCharacter);
    if (message != expected) {
        fault("the error is not the entry in quotes", expected, message);
    }

    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kestrin1"), QString(), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    const QFontMetrics metrics = box.fontMetrics();
    const QString shown = fitMessageText(message, metrics, room);
    if (shown != message) {
        if (!isShortenedFrom(shown, message)) {
            fault("shortened into something else", message, shown);
        }
        if (!fitsRoom(shown, metrics, room)) {
            fault("shortened, but still too big", message, shown);
        }
    } else if (!fitsRoom(shown, metrics, room)) {
        fault("too big, but not shortened", message, shown);
    }

    box.setText(shown);
    if (box.textFormat() != Qt::PlainText || box.text() != shown) {
        fault("the box does not hold the plain text", message, box.text());
    }
    return 0;
}
