#include "runtime/number_text.h"

#include "runtime/errors.h"
#include "runtime/number_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#ifdef Q_OS_WASM
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#endif

namespace {

#ifdef Q_OS_WASM
// The browser's C++ library has no floating-point to_chars or from_chars. Its C library (musl)
// converts exactly and knows only the point, whatever the locale, so it stands in for them.

// |x| as d.dddddddddddddddde±x, correctly rounded to 17 significant digits; returns the end.
char *scientific17(char *buffer, std::size_t size, double x)
{
    const int length = std::snprintf(buffer, size, "%.16e", x);
    return buffer + length;
}

// Reads `canonical` whole; false when it is refused or beyond the range of a double.
bool readCanonical(const std::string &canonical, double &value, bool &outOfRange)
{
    char *stop = nullptr;
    errno = 0;
    value = std::strtod(canonical.c_str(), &stop);
    // As from_chars, a result that is not zero or infinite, a subnormal one too, is kept.
    outOfRange = errno == ERANGE && (value == 0.0 || std::isinf(value));
    return stop == canonical.c_str() + canonical.size();
}
#else
char *scientific17(char *buffer, std::size_t size, double x)
{
    return std::to_chars(buffer, buffer + size, x, std::chars_format::scientific, 16).ptr;
}

bool readCanonical(const std::string &canonical, double &value, bool &outOfRange)
{
    const char *first = canonical.data();
    const char *last = first + canonical.size();
    const auto [stop, error] = std::from_chars(first, last, value, std::chars_format::general);
    outOfRange = error == std::errc::result_out_of_range;
    return error == std::errc() && stop == last;
}
#endif

// The first dropped digit decides the rounding; a 4 followed by nines up to the last two digits
// (the second-from-last 8 or 9) is taken for the 17-digit image of a decimal 5 and rounds up as
// well: 1.0005 is 1.0004999999999999 to 17 digits and shows as 1.001.
bool roundsUp(const std::string &digits, std::size_t firstDropped)
{
    const char dropped = digits[firstDropped];
    if (dropped >= '5') {
        return true;
    }
    const std::size_t count = digits.size();
    if (dropped != '4' || count - firstDropped - 1 < 3) {
        return false;
    }
    for (std::size_t i = firstDropped + 1; i + 3 <= count; ++i) {
        if (digits[i] != '9') {
            return false;
        }
    }
    return digits[count - 2] >= '8';
}

// Adds one to a string of decimal digits, carrying through nines.
void increment(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Characters that show nothing or change the order or joining of those around them: the format
// characters (the bidirectional controls among them) and the other default-ignorable ones.
bool isHidden(char32_t c)
{
    return QChar::category(c) == QChar::Other_Format || c == 0x034F || c == 0x115F || c == 0x1160 ||
           c == 0x17B4 || c == 0x17B5 || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0xE0000 && c <= 0xE0FFF);
}

bool isMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// Whether a combining mark after `c` is drawn on it: on a letter, digit, punctuation or symbol,
// not on a blank, a control or nothing.
bool isBase(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return !isMark(c);
    }
}

// The entry as the error box shows it: every hidden character and every combining mark without
// a character to sit on written as its code point ("<U+202E>"), and, when that changed it or it
// holds right-to-left letters, set apart from the sentence around it (first strong isolate), so
// that nothing in it moves the quotation marks or the words. Any other entry is left as it is.
QString shownEntry(const QString &text)
{
    QString shown;
    shown.reserve(text.size() + 2);
    bool changed = false;
    bool rightToLeft = false;
    bool onBase = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype units = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        const QChar::Direction direction = QChar::direction(c);
        rightToLeft = rightToLeft || direction == QChar::DirR || direction == QChar::DirAL;
        if (isHidden(c) || (isMark(c) && !onBase)) {
            shown += QStringLiteral("<U+%1>").arg(std::uint32_t(c), 4, 16, QChar(u'0')).toUpper();
            changed = true;
            onBase = false;
        } else {
            shown += QStringView(text).mid(i, units);
            onBase = isBase(c) || (onBase && isMark(c));
        }
        i += units - 1;
    }
    if (!changed && !rightToLeft) {
        return text;
    }
    return QChar(0x2068) + shown + QChar(0x2069);
}

[[noreturn]] void refuse(const QString &text)
{
    const auto sentence = [](const QString &entry, QChar start = QChar()) {
        QString message = u'"' + entry + QStringLiteral("\" is an invalid float");
        if (!start.isNull()) {
            message.prepend(start);
        }
        // what() is a C string: a null character would cut the message short.
        message.replace(QChar(), QChar::ReplacementCharacter);
        return message.toStdString();
    };
    const QString shown = shownEntry(text);
    if (shown == text) {
        throw ConvertError(sentence(text));
    }
    // A text document takes a paragraph's direction from its first strong character, even one
    // inside an isolate; the sentence is English, so a left-to-right mark starts it.
    throw ConvertError(sentence(text), sentence(shown, QChar(0x200E)));
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Whether [p, end) is `word` (lower case), in either case.
bool isWord(const char16_t *p, const char16_t *end, const char *word)
{
    for (; *word != '\0'; ++word, ++p) {
        if (p == end || (*p | 0x20) != *word) {
            return false;
        }
    }
    return p == end;
}

// The digits and point of a number, copied to `canonical` as plain ASCII.
struct Mantissa
{
    bool anyDigit = false;
    bool nonZero = false;
    // Where the first non-zero digit lies relative to the point, to tell overflow from underflow.
    long magnitude = 0;
};

// Reads digits with at most one point from `p`, which is left at the first other unit. Returns
// false at a second point.
bool readMantissa(const char16_t *&p, const char16_t *end, std::string &canonical,
                  Mantissa &mantissa)
{
    bool point = false;
    for (; p != end && (isDigit(*p) || *p == u'.'); ++p) {
        if (*p == u'.') {
            if (point) {
                return false;
            }
            point = true;
            canonical += '.';
            continue;
        }
        mantissa.anyDigit = true;
        mantissa.nonZero = mantissa.nonZero || *p != u'0';
        if (mantissa.nonZero && !point) {
            ++mantissa.magnitude;
        } else if (!mantissa.nonZero && point) {
            --mantissa.magnitude;
        }
        canonical += static_cast<char>(*p);
    }
    return true;
}

// Reads what follows the mantissa: nothing, or e or E, an optional sign and at least one digit.
// Returns false when it is anything else.
bool readExponent(const char16_t *p, const char16_t *end, long &exponent)
{
    exponent = 0;
    if (p == end) {
        return true;
    }
    if (*p != u'e' && *p != u'E') {
        return false;
    }
    ++p;
    if (p == end) {
        return false;
    }
    bool negative = false;
    if (*p == u'+' || *p == u'-') {
        negative = *p == u'-';
        ++p;
    }
    // Far beyond any double, yet small enough that adding the magnitude cannot overflow.
    constexpr long exponentLimit = 100000;
    for (; p != end; ++p) {
        if (!isDigit(*p)) {
            return false;
        }
        if (exponent < exponentLimit) {
            exponent = exponent * 10 + (*p - u'0');
        }
    }
    if (negative) {
        exponent = -exponent;
    }
    return true;
}

// Reads the trimmed remainder of an entry: an optional sign, then Inf, Nan or a decimal number
// with an optional exponent. Returns false when the remainder is refused.
bool readNumber(const char16_t *begin, const char16_t *end, double &value)
{
    const char16_t *p = begin;
    bool negative = false;
    if (*p == u'+' || *p == u'-') {
        negative = *p == u'-';
        ++p;
    }
    if (p == end) {
        return false;
    }
    if (isWord(p, end, "inf")) {
        value = negative ? -std::numeric_limits<double>::infinity()
                         : std::numeric_limits<double>::infinity();
        return true;
    }
    if (isWord(p, end, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }

    // The number is rewritten as plain ASCII so that the library does the correctly rounded
    // conversion; the remainder is short, so this costs little.
    std::string canonical;
    canonical.reserve(static_cast<std::size_t>(end - p) + 16);
    if (negative) {
        canonical += '-';
    }
    Mantissa mantissa;
    long exponent = 0;
    if (!readMantissa(p, end, canonical, mantissa) || !readExponent(p, end, exponent)) {
        return false;
    }
    if (!mantissa.anyDigit || !mantissa.nonZero) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    canonical += 'e';
    canonical += std::to_string(exponent);

    bool outOfRange = false;
    const bool read = readCanonical(canonical, value, outOfRange);
    if (outOfRange) {
        const bool overflow = mantissa.magnitude + exponent > 0;
        const double size = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        value = negative ? -size : size;
        return true;
    }
    return read;
}

} // namespace

QString FixedText(double x, int decimals)
{
    if (std::isnan(x)) {
        return QStringLiteral("Nan");
    }
    if (std::isinf(x)) {
        return x > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
    }
    if (decimals < 0) {
        decimals = 0;
    }

    // d.dddddddddddddddde±x: 17 significant digits, correctly rounded.
    char buffer[32];
    char *const written = scientific17(buffer, sizeof buffer, std::fabs(x));
    char *mark = std::find(buffer, written, 'e');
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, mark);
    int exponent = 0;
    std::from_chars(mark + (mark[1] == '+' ? 2 : 1), written, exponent);
    // Trailing zeros go; zero itself keeps one digit.
    digits.erase(std::max<std::size_t>(1, digits.find_last_not_of('0') + 1));

    // `kept` holds |x| * 10^decimals cut to a whole number.
    const long wholeDigits = static_cast<long>(exponent) + 1 + decimals;
    std::string kept;
    if (wholeDigits >= static_cast<long>(digits.size())) {
        kept = digits + std::string(static_cast<std::size_t>(wholeDigits) - digits.size(), '0');
    } else if (wholeDigits >= 0) {
        const auto cut = static_cast<std::size_t>(wholeDigits);
        kept = digits.substr(0, cut);
        if (roundsUp(digits, cut)) {
            increment(kept);
        }
    }
    const auto shownDigits = static_cast<std::size_t>(decimals) + 1;
    if (kept.size() < shownDigits) {
        kept.insert(0, shownDigits - kept.size(), '0');
    }

    QString text;
    text.reserve(static_cast<qsizetype>(kept.size()) + 2);
    if (x < 0) {
        text += u'-';
    }
    const std::size_t pointAt = kept.size() - static_cast<std::size_t>(decimals);
    text += QLatin1StringView(kept.data(), static_cast<qsizetype>(pointAt));
    if (decimals > 0) {
        text += CurrentNumberSettings().decimalSeparator;
        text += QLatin1StringView(kept.data() + pointAt, decimals);
    }
    return text;
}

double StrToFloat(const QString &text)
{
    const NumberSettings &settings = CurrentNumberSettings();
    const QChar decimal = settings.decimalSeparator;
    const QChar group = settings.groupSeparator;
    if (!group.isNull() && group != decimal && text.contains(group)) {
        refuse(text);
    }
    if (decimal != u'.' && text.contains(u'.')) {
        refuse(text);
    }

    // The first decimal separator stands for the point; blanks and control characters around
    // the number are ignored.
    const qsizetype separatorAt = text.indexOf(decimal);
    const auto unitAt = [&text, separatorAt](qsizetype i) -> char16_t {
        return i == separatorAt ? u'.' : text.at(i).unicode();
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && unitAt(begin) <= 32) {
        ++begin;
    }
    while (end > begin && unitAt(end - 1) <= 32) {
        --end;
    }
    constexpr qsizetype remainderLimit = 256;
    if (begin == end || end - begin >= remainderLimit) {
        refuse(text);
    }

    char16_t remainder[remainderLimit];
    const qsizetype length = end - begin;
    for (qsizetype i = 0; i < length; ++i) {
        remainder[i] = unitAt(begin + i);
    }
    double value = 0.0;
    if (!readNumber(remainder, remainder + length, value)) {
        refuse(text);
    }
    return value;
}
