#pragma once

// A slow reading of an entry, written step by step from the conversion rules, for the fuzzer to
// compare the program's StrToFloat with. It favours being plainly right over being fast.

#include <QChar>
#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace reference {

inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Compares with a lower-case ASCII word, ignoring the letter case of ASCII letters only.
inline bool isWordIgnoringCase(const QString &text, const char *word)
{
    if (text.size() != static_cast<qsizetype>(std::char_traits<char>::length(word))) {
        return false;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c - u'A' + u'a');
        }
        if (c != static_cast<unsigned char>(word[i])) {
            return false;
        }
    }
    return true;
}

// The number `text` reads as, or nothing when the text is refused.
inline std::optional<double> ReadNumber(const QString &text, QChar decimal, QChar group)
{
    // 1. A digit-group separator (other than the decimal one) anywhere refuses the text.
    if (!group.isNull() && group != decimal && text.contains(group)) {
        return std::nullopt;
    }
    // 2. So does a point when the decimal separator is something else.
    if (decimal != u'.' && text.contains(u'.')) {
        return std::nullopt;
    }
    // 3. The first decimal separator is the decimal point; codes up to 32 at both ends go.
    QString t = text;
    const qsizetype first = t.indexOf(decimal);
    if (first >= 0) {
        t[first] = u'.';
    }
    while (!t.isEmpty() && t.front().unicode() <= 32) {
        t.remove(0, 1);
    }
    while (!t.isEmpty() && t.back().unicode() <= 32) {
        t.chop(1);
    }
    // 4. What remains: empty or 256 characters and more are refused.
    if (t.isEmpty() || t.size() >= 256) {
        return std::nullopt;
    }
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == u'+' || t[i] == u'-') {
        negative = t[i] == u'-';
        ++i;
    }
    if (i == t.size()) {
        return std::nullopt; // nothing after the sign
    }
    const QString rest = t.mid(i);
    const double sign = negative ? -1.0 : 1.0;
    if (isWordIgnoringCase(rest, "inf")) {
        return sign * std::numeric_limits<double>::infinity();
    }
    if (isWordIgnoringCase(rest, "nan")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The number must begin with a digit, a point, E or e.
    const QChar start = t[i];
    if (!isAsciiDigit(start) && start != u'.' && start != u'E' && start != u'e') {
        return std::nullopt;
    }
    std::string mantissa;
    bool point = false;
    bool anyDigit = false;
    for (; i < t.size() && (isAsciiDigit(t[i]) || t[i] == u'.'); ++i) {
        if (t[i] == u'.') {
            if (point) {
                return std::nullopt; // a second decimal point
            }
            point = true;
        } else {
            anyDigit = true;
        }
        mantissa += static_cast<char>(t[i].unicode());
    }
    std::string exponent = "0";
    if (i < t.size()) {
        if (t[i] != u'E' && t[i] != u'e') {
            return std::nullopt; // any other character
        }
        if (i == t.size() - 1) {
            return std::nullopt; // E as the last character
        }
        ++i;
        std::string digits;
        std::string exponentSign;
        if (t[i] == u'+' || t[i] == u'-') {
            exponentSign = t[i] == u'-' ? "-" : "";
            ++i;
        }
        for (; i < t.size(); ++i) {
            if (!isAsciiDigit(t[i])) {
                return std::nullopt;
            }
            digits += static_cast<char>(t[i].unicode());
        }
        // An exponent sign without digits means exponent 0.
        exponent = digits.empty() ? "0" : exponentSign + digits;
    }
    if (!anyDigit) {
        return sign * 0.0; // no digit before the exponent: 0
    }
    // The C library reads the plain decimal correctly rounded, and beyond the range as infinity.
    const std::string plain = mantissa + "e" + exponent;
    errno = 0;
    const double magnitude = std::strtod(plain.c_str(), nullptr);
    return sign * magnitude;
}

} // namespace reference
