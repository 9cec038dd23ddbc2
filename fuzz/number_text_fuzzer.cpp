// libFuzzer target for the number texts. The first byte picks the number settings; the rest is an
// entry (UTF-8). StrToFloat must never crash, must refuse exactly what the reference refuses, with
// the message of the rules, and must read every accepted entry as the reference does. The first
// eight bytes after the settings byte are also read as a double: FormatValue of any finite value
// must show it with the decimals the rules give, and read back through StrToFloat to the number
// it shows.

#include "fuzz/reference_number_text.h"

#include "runtime/errors.h"
#include "runtime/format_value.h"
#include "runtime/number_settings.h"
#include "runtime/number_text.h"

#include <QRegularExpression>

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const std::array<NumberSettings, 4> Settings{{
    {u'.', u','},          // point, comma groups
    {u',', u'.'},          // comma, point groups
    {u',', QChar(0x00A0)}, // comma, no-break space groups
    {u'.', QChar()},       // point, no group separator
}};

[[noreturn]] void fault(const char *what, const QString &text, const QString &detail = {})
{
    std::fprintf(stderr, "FAULT: %s\n  text: \"%s\"\n  %s\n", what, qPrintable(text),
                 qPrintable(detail));
    std::abort();
}

QString number(double x)
{
    return QString::number(x, 'g', 17);
}

void checkEntry(const QString &text, const NumberSettings &settings)
{
    const std::optional<double> expected =
        reference::ReadNumber(text, settings.decimalSeparator, settings.groupSeparator);
    double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const ConvertError &error) {
        if (expected) {
            fault("refused, but the rules read it", text, "rules: " + number(*expected));
        }
        QString message = u'"' + text + QStringLiteral("\" is an invalid float");
        // An error message is a C string: a null character shows as a replacement character.
        message.replace(QChar(), QChar::ReplacementCharacter);
        if (QString::fromStdString(error.what()) != message) {
            fault("wrong message", text, QString::fromStdString(error.what()));
        }
        return;
    }
    if (!expected) {
        fault("accepted, but the rules refuse it", text, "read as " + number(value));
    }
    const bool same = std::isnan(*expected) ? std::isnan(value) : value == *expected;
    if (!same) {
        fault("read as another number", text,
              "read as " + number(value) + ", rules: " + number(*expected));
    }
}

void checkShownValue(double x, const NumberSettings &settings)
{
    const auto whole = [](double v) { return std::trunc(v) == v; };
    const int decimals = whole(x) ? 0 : whole(10 * x) ? 1 : whole(100 * x) ? 2 : 3;
    const QString shown = FormatValue(x);
    const QString separator = QRegularExpression::escape(QString(settings.decimalSeparator));
    const QString pattern =
        decimals == 0 ? QStringLiteral("^-?[0-9]+$")
                      : QStringLiteral("^-?[0-9]+%1[0-9]{%2}$").arg(separator).arg(decimals);
    if (!QRegularExpression(pattern).match(shown).hasMatch()) {
        fault("FormatValue layout", shown, "of " + number(x));
    }
    // An entry of 256 characters or more is refused; only values near the double range show so.
    checkEntry(shown, settings);
    if (shown.size() >= 256) {
        return;
    }
    const double read = StrToFloat(shown);
    // Half a unit of the last decimal, less what the rounding of a dropped 4 allows: the digits
    // are cut from the 17-digit image with its trailing zeros dropped, so a dropped 4998 already
    // rounds up, 0.0002 units short of a half; and the 17-digit image itself.
    const double bound = 0.5002 * std::pow(10.0, -decimals) + 1e-14 * std::max(1.0, std::fabs(x));
    if (!(std::fabs(read - x) <= bound)) {
        fault("shown value too far from the value", shown, "of " + number(x));
    }
    // Shown again with the same decimals, the value read back gives the same text (a negative
    // value that shows as zero reads back as zero, which has no sign).
    if (std::fabs(x) < 1e12 && read != 0 && FixedText(read, decimals) != shown) {
        fault("does not read back to the text shown", shown,
              "read as " + number(read) + ", shown again " + FixedText(read, decimals));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const NumberSettings &settings = Settings[data[0] % Settings.size()];
    SetNumberSettings(settings);
    checkEntry(QString::fromUtf8(reinterpret_cast<const char *>(data + 1),
                                 static_cast<qsizetype>(size - 1)),
               settings);
    if (size >= 1 + sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data + 1, sizeof x);
        if (std::isfinite(x)) {
            checkShownValue(x, settings);
        }
    }
    return 0;
}
