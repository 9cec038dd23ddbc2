// libFuzzer target for the text of the error box. The first byte picks the number settings and
// the room the box has; the rest is an entry (UTF-8). When the entry is refused, the error's
// message is the entry in quotation marks followed by " is an invalid float". The box shows that
// sentence as plain text with the entry written so that the pupil sees what was refused: an entry
// without invisible or right-to-left characters as it is; any other set apart from the sentence
// (U+2068 ... U+2069, the sentence starting with U+200E), its invisible characters and combining
// marks without a base written as their code points ("<U+202E>"), nothing else changed. The whole
// sentence shows when it fits the room, or else its start and its end around "…", which fit the
// room.

#include "runtime/errors.h"
#include "runtime/number_settings.h"
#include "runtime/number_text.h"
#include "widgets/message_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QList>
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

// The lines fit the room's height and its widest word the room's width; a word of the end that
// is always kept (the last 32 characters) may be wider than a narrow room.
bool fitsRoom(const QString &text, const QFontMetrics &metrics, const MessageRoom &room)
{
    const QRect bounds = metrics.boundingRect(QRect(0, 0, room.wrapWidth, INT_MAX / 2),
                                              Qt::AlignLeft | Qt::TextWordWrap, text);
    const QRect end =
        metrics.boundingRect(QRect(0, 0, room.wrapWidth, INT_MAX / 2),
                             Qt::AlignLeft | Qt::TextWordWrap, Ellipsis + text.right(32));
    return bounds.height() <= room.maxHeight &&
           (bounds.width() <= room.maxWidth || end.width() > room.maxWidth);
}

const QChar Isolate(0x2068);
const QChar PopIsolate(0x2069);
const QChar LeftToRight(0x200E);

// The code points of a text, a lone surrogate standing for itself.
QList<char32_t> codePoints(const QString &text)
{
    QList<char32_t> points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            points.append(QChar::surrogateToUcs4(text.at(i), text.at(i + 1)));
            ++i;
        } else {
            points.append(text.at(i).unicode());
        }
    }
    return points;
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// The default-ignorable characters, which show nothing: the format characters (the
// bidirectional controls among them) and the few others that are not.
bool isIgnorable(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format || c == 0x034F || c == 0x115F || c == 0x1160 ||
           c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// What the box must never show as it is: an ignorable character, or a combining mark at the
// start, after a blank, a separator, a control or an ignorable character.
bool hidesItself(const QList<char32_t> &points, qsizetype i)
{
    const char32_t c = points[i];
    if (isIgnorable(c)) {
        return true;
    }
    if (!isMark(c)) {
        return false;
    }
    if (i == 0 || isIgnorable(points[i - 1])) {
        return true;
    }
    switch (QChar::category(points[i - 1])) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

bool isRightToLeft(char32_t c)
{
    return QChar::direction(c) == QChar::DirR || QChar::direction(c) == QChar::DirAL;
}

// Whether `inner` is `entry` with some of its characters written as "<U+XXXX>", and holds none
// that may not show as it is.
bool writesOut(const QString &inner, const QString &entry)
{
    const QList<char32_t> written = codePoints(inner);
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (hidesItself(written, i)) {
            return false;
        }
    }
    const QList<char32_t> points = codePoints(entry);
    qsizetype at = 0;
    for (const char32_t c : points) {
        // Not QString::fromUcs4, which takes U+FEFF for a byte order mark and drops it.
        QString character;
        if (QChar::requiresSurrogates(c)) {
            character = QChar(QChar::highSurrogate(c));
            character += QChar(QChar::lowSurrogate(c));
        } else {
            character = QChar(char16_t(c));
        }
        const QString code = QStringLiteral("<U+%1>").arg(std::uint32_t(c), 4, 16, QChar(u'0'));
        if (QStringView(inner).mid(at).startsWith(character)) {
            at += character.size();
        } else if (QStringView(inner).mid(at).startsWith(code, Qt::CaseInsensitive)) {
            at += code.size();
        } else {
            return false;
        }
    }
    return at == inner.size();
}

// Checks the shown sentence against the entry; returns what is wrong, or null.
const char *wrongInShown(const QString &shown, QString entry)
{
    // Judged as typed: a mark after a null character has nothing to sit on.
    const QList<char32_t> points = codePoints(entry);
    entry.replace(QChar(), QChar::ReplacementCharacter);
    const QString reason = QStringLiteral("\" is an invalid float");
    // An isolated entry's sentence starts with a left-to-right mark.
    const qsizetype start = shown.startsWith(LeftToRight) ? 1 : 0;
    if (QStringView(shown).mid(start, 1) != u"\"" || !shown.endsWith(reason)) {
        return "the shown sentence is not the entry in quotes";
    }
    const QString body = shown.mid(start + 1, shown.size() - start - 1 - reason.size());
    if ((start == 1) != body.startsWith(Isolate)) {
        return "the sentence does not start left to right exactly when the entry is isolated";
    }
    bool plain = true;
    for (qsizetype i = 0; i < points.size(); ++i) {
        plain = plain && !hidesItself(points, i) && !isRightToLeft(points[i]);
    }
    if (body == entry) {
        return plain ? nullptr : "a hidden or right-to-left character shown as it is";
    }
    if (plain) {
        return "an ordinary entry shown otherwise";
    }
    if (body.size() < 2 || body.front() != Isolate || body.back() != PopIsolate) {
        return "the entry is not isolated from the sentence";
    }
    if (!writesOut(body.mid(1, body.size() - 2), entry)) {
        return "the isolated entry is not the entry with its hidden characters written out";
    }
    return nullptr;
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
    QString refusal;
    QString message;
    try {
        StrToFloat(entry);
        return 0;
    } catch (const ConvertError &error) {
        refusal = QString::fromUtf8(error.what());
        message = QString::fromUtf8(error.shown());
    }
    QString expected = u'"' + entry + QStringLiteral("\" is an invalid float");
    expected.replace(QChar(), QChar::ReplacementCharacter);
    if (refusal != expected) {
        fault("the error is not the entry in quotes", expected, refusal);
    }
    if (const char *wrong = wrongInShown(message, entry)) {
        fault(wrong, expected, message);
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
        // The cut keeps the isolate's end, so the sentence stays outside it.
        if (message.contains(Isolate) &&
            (shown.count(Isolate) > 1 || shown.count(PopIsolate) != 1 ||
             shown.indexOf(Isolate) > shown.indexOf(PopIsolate))) {
            fault("shortened into an isolate that takes in the sentence", message, shown);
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
