/*
 * Exercises the number runtime with Qt Test: rounding to 64-bit integers, seeded random numbers,
 * fixed-decimal text, and reading numbers from text with the messages raised on refusal. The tests
 * are table-driven: a slot ending in _data fills rows, and the slot of the same name without that
 * ending runs once per row. Text conversion depends on number settings shared by the whole
 * process, so the tests of it set theirs before converting anything. The settings are saved before
 * and restored after every row, which keeps tests independent of their order.
 */
#include "runtime/errors.h"
#include "runtime/number_settings.h"
#include "runtime/number_text.h"
#include "runtime/random.h"
#include "runtime/rounding.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Tables carry a settings name as plain text, and this turns it into separators: the decimal
// separator first, the group separator second.
NumberSettings settingsNamed(const QString &name)
{
    if (name == u"point") {
        return {u'.', u','};
    }
    if (name == u"comma") {
        return {u',', u'.'};
    }
    if (name == u"comma, no group") {
        // A null QChar stands for having no group separator.
        return {u',', QChar()};
    }
    if (name == u"point, no group") {
        return {u'.', QChar()};
    }
    if (name == u"comma, no-break space") {
        return {u',', QChar(0x00A0)};
    }
    // One character in both roles: the decimal role has to win, so that "12,5" still reads as
    // 12.5.
    if (name == u"same") {
        return {u',', u','};
    }
    // qFatal ends the process, so a mistyped name in a row cannot run on with wrong settings, and
    // no return value is needed here.
    qFatal("unknown number settings %s", qPrintable(name));
}

// The bits of a double (memcpy: the browser build's C++ library has no std::bit_cast).
std::uint64_t bitsOf(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Equal to the last bit, so that the sign of zero and the last place count; NaN equals NaN.
bool sameDouble(double a, double b)
{
    // NaN is tested apart from the bits because NaNs can differ in sign and payload: "-nan" must
    // match the plain quiet NaN of its row.
    return (std::isnan(a) && std::isnan(b)) || bitsOf(a) == bitsOf(b);
}

// The text is quoted exactly as it was passed in, surrounding blanks included: " 5e " is expected
// back with both blanks inside the quotes.
QByteArray invalidFloatMessage(const QString &text)
{
    return (u'"' + text + QStringLiteral("\" is an invalid float")).toUtf8();
}

// The message of the ConvertError that StrToFloat raises, or a null array when it accepts.
QByteArray refusal(const QString &text)
{
    try {
        StrToFloat(text);
    } catch (const ConvertError &error) {
        // An array built from a C string is not null even when that string is empty, so callers
        // can tell a refusal from acceptance by isNull() alone.
        return QByteArray(error.what());
    }
    return {};
}

QString describe(double value)
{
    // Seventeen significant digits tell any two doubles apart, so a failure in the last place is
    // visible in the printed values.
    return QString::number(value, 'g', 17);
}

} // namespace

class RuntimeTest : public QObject
{
    Q_OBJECT

private:
    // The settings in force before the current row. Qt Test calls cleanup() after a failed row
    // too, so a check that returns early does not leak its separators into the next test.
    NumberSettings saved;

private slots:
    void init() { saved = CurrentNumberSettings(); }
    void cleanup() { SetNumberSettings(saved); }

    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void refusesWhatIsNoInt64_data();
    void refusesWhatIsNoInt64();

    void randSeedReplaysMersenneTwister_data();
    void randSeedReplaysMersenneTwister();
    void randomCoversItsRange();

    void fixedText_data();
    void fixedText();

    void acceptsNumbers_data();
    void acceptsNumbers();
    void refusesTexts_data();
    void refusesTexts();
    void messagesAreWholeUtf8();
    void singleCharacters_data();
    void singleCharacters();
    void veryLongTexts();
};

// Exact halves go to the even neighbour, on both sides of zero: 12.5 gives 12 but 13.5 gives 14,
// and -2.5 gives -2 but -3.5 gives -4.
void RuntimeTest::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("12.5") << 12.5 << qint64(12);
    QTest::newRow("13.5") << 13.5 << qint64(14);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-3.5") << -3.5 << qint64(-4);
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("-0.5") << -0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    // The largest double below one half. Adding 0.5 and truncating would fail here, because the
    // sum itself rounds up to 1.0.
    QTest::newRow("just below a half") << 0.49999999999999994 << qint64(0);
    QTest::newRow("just above 2.5") << 2.5000000000000004 << qint64(3);
    QTest::newRow("just below 2.5") << 2.4999999999999996 << qint64(2);
    QTest::newRow("-12.6") << -12.6 << qint64(-13);
    QTest::newRow("100 * 0.125") << 100 * 0.125 << qint64(12);
    // From 2^52 on, neighbouring doubles are 1 apart. Adding 0.5 to this odd number would be a tie
    // that lands on the next even one, so such a shortcut gives a result one too high.
    QTest::newRow("2^52 + 1") << 4503599627370497.0 << qint64(4503599627370497);
    QTest::newRow("2^52 + 0.5") << 4503599627370496.5 << qint64(4503599627370496);
    QTest::newRow("1e17") << 1e17 << qint64(100000000000000000);
    // Just below 2^63 doubles are 1024 apart, so this is 2^63 - 1024, the largest input that still
    // fits.
    QTest::newRow("largest below 2^63")
        << 9223372036854774784.0 << qint64(Q_INT64_C(9223372036854774784));
    // The lower limit is itself a valid result, unlike 2^63, which the refusal table below lists.
    QTest::newRow("-2^63") << -9223372036854775808.0 << std::numeric_limits<qint64>::min();
}

void RuntimeTest::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(Round(value), rounded);
}

void RuntimeTest::refusesWhatIsNoInt64_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << notANumber;
    QTest::newRow("+Inf") << infinity;
    QTest::newRow("-Inf") << -infinity;
    QTest::newRow("2^63") << 9223372036854775808.0;
    // Beyond -2^63 the next double is 2048 lower, the nearest value that no longer fits on the
    // negative side.
    QTest::newRow("just below -2^63") << std::nextafter(-9223372036854775808.0, -infinity);
    QTest::newRow("1e19") << 1e19;
    QTest::newRow("-1e300") << -1e300;
}

void RuntimeTest::refusesWhatIsNoInt64()
{
    QFETCH(double, value);
    try {
        const qint64 rounded = Round(value);
        // Reached only when Round returned; the value it gave goes into the failure text.
        QFAIL(qPrintable(QStringLiteral("accepted, gave %1").arg(rounded)));
    } catch (const InvalidOpError &error) {
        QCOMPARE(QByteArray(error.what()), QByteArray("Invalid floating point operation"));
    }
}

void RuntimeTest::randSeedReplaysMersenneTwister_data()
{
    QTest::addColumn<quint32>("seed");
    // Zero and the largest 32-bit value are the ends of the seed range; 5489 is the seed that
    // std::mt19937 uses when given none.
    QTest::newRow("0") << quint32(0);
    QTest::newRow("1") << quint32(1);
    QTest::newRow("default seed") << quint32(5489);
    QTest::newRow("20261221") << quint32(20261221);
    QTest::newRow("largest") << quint32(0xFFFFFFFF);
}

void RuntimeTest::randSeedReplaysMersenneTwister()
{
    QFETCH(quint32, seed);
    // The bounds are used in turn, so draw 7 is back at 1. A bound of 1 can only give 0, yet it
    // must still use up one number of the generator, or all later draws would be out of step with
    // the reference.
    const std::int32_t bounds[] = {1, 2, 3, 5, 7, 1000, std::numeric_limits<std::int32_t>::max()};
    // The C++ standard fixes the output sequence of mt19937 for a given seed, so it can serve as
    // the reference on every platform.
    std::mt19937 reference(seed);
    RandSeed(seed);
    for (int draw = 0; draw < 2000; ++draw) {
        const std::int32_t n = bounds[draw % std::size(bounds)];
        // Scales a 32-bit number to 0..n-1 by keeping the upper half of the product: 0x80000000
        // with n = 5 is 2.5 * 2^32, which gives 2. Since n is below 2^31, the product stays below
        // 2^63 and cannot overflow.
        const auto expected =
            static_cast<std::int32_t>((std::uint64_t{reference()} * std::uint64_t(n)) >> 32);
        const std::int32_t value = Random(n);
        QVERIFY2(value == expected, qPrintable(QStringLiteral("draw %1, n %2: %3 instead of %4")
                                                   .arg(draw)
                                                   .arg(n)
                                                   .arg(value)
                                                   .arg(expected)));
        QVERIFY(value >= 0 && value < n);
    }
}

void RuntimeTest::randomCoversItsRange()
{
    // A fixed seed makes the counts the same on each run, so the threshold below cannot fail by
    // chance.
    RandSeed(7);
    int seen[5] = {};
    for (int draw = 0; draw < 5000; ++draw) {
        const std::int32_t value = Random(5);
        // Must come before the count: QVERIFY leaves the function on failure, so a value out of
        // range never indexes the array.
        QVERIFY(value >= 0 && value < 5);
        ++seen[value];
    }
    for (int value = 0; value < 5; ++value) {
        // Each value is expected about 1000 times; far fewer would mean a skewed generator.
        QVERIFY2(seen[value] > 850,
                 qPrintable(QStringLiteral("%1 drawn %2 times").arg(value).arg(seen[value])));
    }
}

void RuntimeTest::fixedText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // Halves go away from zero here, unlike in Round: 2.5 becomes "3" and -2.5 becomes "-3".
    QTest::newRow("half away from zero") << 2.5 << 0 << "3";
    QTest::newRow("negative half away from zero") << -2.5 << 0 << "-3";
    QTest::newRow("0.5 to a whole") << 0.5 << 0 << "1";
    QTest::newRow("0.4 to a whole") << 0.4 << 0 << "0";
    QTest::newRow("padded with zeros") << 1.5 << 4 << "1.5000";
    // 0.25 is exact in binary, so this is a true half at one decimal.
    QTest::newRow("one decimal") << 0.25 << 1 << "0.3";
    QTest::newRow("carry to a new digit") << 999.96 << 1 << "1000.0";
    QTest::newRow("tiny") << 1e-300 << 3 << "0.000";
    QTest::newRow("smallest subnormal") << 5e-324 << 2 << "0.00";
    // Only 17 significant digits come from the value; the remaining places are filled with zeros.
    // Here 0.10000000000000001 uses 17 decimals, and three zeros make up the 20.
    QTest::newRow("17 digits, then zeros") << 0.1 << 20 << "0.10000000000000001000";
    QTest::newRow("17th digit rounded") << 1.0 / 3 << 18 << "0.333333333333333310";
    // Values that are not finite have fixed names, and the number of decimals plays no part in
    // them.
    QTest::newRow("NaN") << notANumber << 3 << "Nan";
    QTest::newRow("+Inf") << infinity << 3 << "+Inf";
    QTest::newRow("-Inf") << -infinity << 0 << "-Inf";
}

void RuntimeTest::fixedText()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    SetNumberSettings(settingsNamed(QStringLiteral("point")));
    QCOMPARE(FixedText(value, decimals), text);
}

// The first column names the settings for settingsNamed, the second is the input, the third the
// exact double expected. Zeros are written with their sign, since the comparison tells -0.0 from
// 0.0.
void RuntimeTest::acceptsNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const QString point = QStringLiteral("point");
    const QString comma = QStringLiteral("comma");
    QTest::newRow("point: 12.5") << point << "12.5" << 12.5;
    QTest::newRow("point: blanks around") << point << "  12.5   " << 12.5;
    // Control characters around the number are dropped like blanks; inside a number they are
    // refused, as the other table shows.
    QTest::newRow("point: control characters around") << point << "\t\r\n\x01 7.25\x1f\n" << 7.25;
    QTest::newRow("point: plus sign") << point << "+3" << 3.0;
    QTest::newRow("point: minus sign") << point << "-3.75" << -3.75;
    QTest::newRow("point: minus zero") << point << "-0" << -0.0;
    QTest::newRow("point: no whole part") << point << ".5" << 0.5;
    QTest::newRow("point: no fraction") << point << "5." << 5.0;
    // A separator without digits counts as zero, although an empty text or a lone sign is refused.
    QTest::newRow("point: lone point") << point << "." << 0.0;
    QTest::newRow("point: signed lone point") << point << "-." << -0.0;
    QTest::newRow("point: leading zeros") << point << "000012.50" << 12.5;
    QTest::newRow("point: 0.1") << point << "0.1" << 0.1;
    QTest::newRow("point: exponent") << point << "2.5E3" << 2500.0;
    QTest::newRow("point: negative exponent") << point << "2.5e-3" << 0.0025;
    QTest::newRow("point: long exponent") << point << "1e0000000000000000000003" << 1000.0;
    // An exponent with digits is enough: the missing mantissa counts as zero, and a minus sign
    // before it still gives -0.0.
    QTest::newRow("point: E5") << point << "E5" << 0.0;
    QTest::newRow("point: -e5") << point << "-e5" << -0.0;
    QTest::newRow("point: .e-3") << point << ".e-3" << 0.0;
    // A bare sign after the E is read as exponent zero. Without the sign the same text, "5E", is
    // refused.
    QTest::newRow("point: 5e+") << point << "5e+" << 5.0;
    QTest::newRow("point: 5e-") << point << "5e-" << 5.0;
    QTest::newRow("point: Inf") << point << "Inf" << infinity;
    QTest::newRow("point: -inf") << point << "-inf" << -infinity;
    QTest::newRow("point: +INF") << point << "+INF" << infinity;
    QTest::newRow("point: NaN") << point << "NaN" << notANumber;
    QTest::newRow("point: -nan") << point << "-nan" << notANumber;
    QTest::newRow("point: nan in blanks") << point << " nAn\t" << notANumber;
    QTest::newRow("point: 1e17") << point << "1e17" << 1e17;
    QTest::newRow("point: 1e308") << point << "1e308" << 1e308;
    // Too large a number is not an error: it becomes infinity with the sign of the text.
    QTest::newRow("point: 1e309") << point << "1e309" << infinity;
    QTest::newRow("point: -1e309") << point << "-1e309" << -infinity;
    QTest::newRow("point: huge exponent") << point << "1e99999999999999999999" << infinity;
    QTest::newRow("point: largest double")
        << point << "1.7976931348623157e308" << std::numeric_limits<double>::max();
    // The border between the largest double and infinity lies near 1.79769313486231581e308. A last
    // digit of 8 is below it and rounds down; the 9 in the next row is above it.
    QTest::newRow("point: rounds down to the largest")
        << point << "1.7976931348623158e308" << std::numeric_limits<double>::max();
    QTest::newRow("point: rounds up beyond the largest")
        << point << "1.7976931348623159e308" << infinity;
    // The fraction alone is 1e-201, so an exponent of 500 gives 1e299. Deciding on overflow from
    // the exponent alone would wrongly give infinity.
    QTest::newRow("point: hidden by many fraction zeros")
        << point << "0." + QString(200, u'0') + "1e500" << 1e299;
    QTest::newRow("point: smallest normal")
        << point << "2.2250738585072014e-308" << std::numeric_limits<double>::min();
    QTest::newRow("point: smallest subnormal")
        << point << "4.9406564584124654e-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("point: below the smallest subnormal") << point << "1e-400" << 0.0;
    QTest::newRow("point: negative below the smallest") << point << "-1e-400" << -0.0;
    // A zero mantissa stays zero whatever the exponent, so overflow must not be decided before
    // looking at the digits.
    QTest::newRow("point: zero with a huge exponent") << point << "0e99999" << 0.0;
    // This is 2^53 + 1, halfway between two doubles, and the tie goes to the even one, 2^53. In
    // the next row a single digit far behind the point breaks the tie upwards, so no digit may be
    // dropped before rounding.
    QTest::newRow("point: tie to even") << point << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("point: just above the tie")
        << point << "9007199254740993.00000000000000000000001" << 9007199254740994.0;
    // 255 characters is the longest number accepted. Surrounding blanks do not count towards it,
    // as the next row shows; the separator does, as the rows with a fraction show.
    QTest::newRow("point: 255 characters") << point << QString(254, u'0') + u'7' << 7.0;
    QTest::newRow("point: 255 characters in blanks")
        << point << "   " + QString(254, u'0') + "7   " << 7.0;
    QTest::newRow("point: tab and blanks around") << point << " \t12.5  " << 12.5;
    // The literal is in two pieces because a hexadecimal escape takes all hex digits that follow:
    // in one piece, the 12 would become part of the escape.
    QTest::newRow("point: control character before") << point
                                                     << "\x01"
                                                        "12.5"
                                                     << 12.5;
    QTest::newRow("point: 5E+") << point << "5E+" << 5.0;
    QTest::newRow("point: 255 characters with a fraction")
        << point << QString(252, u'0') + "1.5" << 1.5;
    QTest::newRow("point: 255 characters with a fraction, in blanks")
        << point << "  " + QString(252, u'0') + "1.5 " << 1.5;
    QTest::newRow("point, no group: 12.5") << "point, no group"
                                           << "12.5" << 12.5;
    QTest::newRow("same: 12,5") << "same"
                                << "12,5" << 12.5;

    QTest::newRow("comma: 12,5") << comma << "12,5" << 12.5;
    QTest::newRow("comma: blanks around") << comma << " \t12,5\n " << 12.5;
    QTest::newRow("comma: no whole part") << comma << ",5" << 0.5;
    QTest::newRow("comma: lone comma") << comma << "," << 0.0;
    QTest::newRow("comma: exponent") << comma << "1,5e2" << 150.0;
    QTest::newRow("comma: -inf") << comma << "-inf" << -infinity;
    QTest::newRow("comma: NaN") << comma << "NaN" << notANumber;
    QTest::newRow("comma: 1e309") << comma << "1e309" << infinity;
    QTest::newRow("comma: whole") << comma << "42" << 42.0;
    QTest::newRow("comma: blanks around, no tab") << comma << " 12,5 " << 12.5;
    QTest::newRow("comma, no-break space: 12,5") << "comma, no-break space"
                                                 << "12,5" << 12.5;
}

void RuntimeTest::acceptsNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(double, value);
    SetNumberSettings(settingsNamed(locale));
    double read = 0;
    try {
        // Inside the try so that a refusal is reported with its own message as a failure of this
        // row.
        read = StrToFloat(text);
    } catch (const ConvertError &error) {
        QFAIL(error.what());
    }
    // QCOMPARE treats nearly equal doubles as equal, which would hide an error in the last place,
    // so the bits are compared instead.
    QVERIFY2(
        sameDouble(read, value),
        qPrintable(QStringLiteral("read %1, expected %2").arg(describe(read), describe(value))));
}

void RuntimeTest::refusesTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    const QString point = QStringLiteral("point");
    const QString comma = QStringLiteral("comma");
    QTest::newRow("point: empty") << point << "";
    QTest::newRow("point: blanks only") << point << "   ";
    QTest::newRow("point: control characters only") << point << "\t\r\n\x01";
    QTest::newRow("point: abc") << point << "abc";
    QTest::newRow("point: 12,5") << point << "12,5";
    // Group separators are not accepted in input, even where the settings define one and the
    // digits are grouped correctly.
    QTest::newRow("point: group separator") << point << "1,000.5";
    QTest::newRow("point: E") << point << "E";
    QTest::newRow("point: 5E") << point << "5E";
    QTest::newRow("point: 5e in blanks") << point << " 5e ";
    QTest::newRow("point: +") << point << "+";
    QTest::newRow("point: -") << point << "-";
    QTest::newRow("point: two signs") << point << "+-5";
    QTest::newRow("point: blank after the sign") << point << "- 5";
    QTest::newRow("point: 1.2.3") << point << "1.2.3";
    QTest::newRow("point: two points") << point << "..";
    QTest::newRow("point: two exponent signs") << point << "5e+-1";
    QTest::newRow("point: point in the exponent") << point << "5e1.5";
    QTest::newRow("point: two exponents") << point << "1e5e5";
    QTest::newRow("point: inner blank") << point << "1 2";
    QTest::newRow("point: inner control character") << point << "1\t2";
    // Only the digits 0 to 9 count. QChar::isDigit would also accept these, so it cannot be used
    // to recognise digits here.
    QTest::newRow("point: Arabic-Indic digits") << point << QString::fromUtf16(u"\u0661\u0662");
    QTest::newRow("point: fullwidth digit") << point << QString::fromUtf16(u"\uff15");
    QTest::newRow("point: lone surrogate") << point << QString(QChar(0xD800)) + u'5';
    // A no-break space is not trimmed, although QString::trimmed would remove it.
    QTest::newRow("point: non-breaking space around")
        << point << QString::fromUtf16(u"\u00a05\u00a0");
    QTest::newRow("point: Infinity") << point << "Infinity";
    QTest::newRow("point: inf5") << point << "inf5";
    QTest::newRow("point: nan with payload") << point << "nan(1)";
    QTest::newRow("point: hexadecimal") << point << "0x10";
    // One character over the limit: 255 zeros and the 7. The leading zeros count, even though they
    // do not change the value.
    QTest::newRow("point: 256 characters") << point << QString(255, u'0') + u'7';
    QTest::newRow("point: digit group 1,234.5") << point << "1,234.5";
    QTest::newRow("point: 256 characters with a fraction") << point << QString(253, u'0') + "1.5";
    QTest::newRow("point: bell inside") << point
                                        << "12\x07"
                                           "5";
    QTest::newRow("point: no-break space after") << point << QString::fromUtf16(u"12.5\u00a0");
    QTest::newRow("point: Arabic-Indic number")
        << point << QString::fromUtf16(u"\u0661\u0662\u066b\u0665");
    QTest::newRow("point: fullwidth number")
        << point << QString::fromUtf16(u"\uff11\uff12\uff0e\uff15");
    QTest::newRow("point, no group: 1,5") << "point, no group"
                                          << "1,5";
    // With a comma in both roles, the point has no meaning at all.
    QTest::newRow("same: 12.5") << "same"
                                << "12.5";

    QTest::newRow("comma: 12.5") << comma << "12.5";
    QTest::newRow("comma: point and comma") << comma << "1.000,5";
    QTest::newRow("comma: 1,2,3") << comma << "1,2,3";
    QTest::newRow("comma: two commas") << comma << ",,";
    QTest::newRow("comma: 5E") << comma << "5E";
    QTest::newRow("comma: -") << comma << "-";
    QTest::newRow("comma: inner control character") << comma
                                                    << "1,\x02"
                                                       "5";
    // Two characters, 253 zeros and the 7 make 256, so the limit holds for the comma settings as
    // well.
    QTest::newRow("comma: 256 characters") << comma << "0," + QString(253, u'0') + u'7';
    QTest::newRow("comma: digit group 1.234,5") << comma << "1.234,5";
    QTest::newRow("comma, no-break space: digit group")
        << "comma, no-break space" << QString::fromUtf16(u"1\u00a0234");
    QTest::newRow("comma, no group: 12.5") << "comma, no group"
                                           << "12.5";
}

void RuntimeTest::refusesTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    SetNumberSettings(settingsNamed(locale));
    const QByteArray message = refusal(text);
    // Checked first so that an accepted text is reported as such and not as a difference between
    // two messages.
    QVERIFY2(!message.isNull(), "accepted");
    QCOMPARE(message, invalidFloatMessage(text));
}

// The message is a C string in UTF-8: a null character would end it early and shows as a
// replacement character; a lone surrogate must not make it invalid UTF-8.
void RuntimeTest::messagesAreWholeUtf8()
{
    SetNumberSettings(settingsNamed(QStringLiteral("point")));
    // QChar() is U+0000, and EF BF BD is the replacement character U+FFFD in UTF-8. The literal is
    // split before the 2 so that the digit does not join the escape.
    QCOMPARE(refusal(QString(u'1') + QChar() + u'2'), QByteArray("\"1\xEF\xBF\xBD"
                                                                 "2\" is an invalid float"));
    QCOMPARE(refusal(QString(QChar())), QByteArray("\"\xEF\xBF\xBD\" is an invalid float"));
    QCOMPARE(refusal(QString(3, QChar())),
             QByteArray("\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\" is an invalid float"));

    // A high surrogate followed by a digit, a low one alone, and a high one at the very end of the
    // text.
    const QString surrogates[] = {QString(QChar(0xD800)) + u'5', QString(QChar(0xDC00)),
                                  QString(u'7') + QChar(0xDBFF)};
    for (const QString &text : surrogates) {
        const QByteArray message = refusal(text);
        // The decoder keeps state and errors between calls, so each message gets a new one.
        QStringDecoder decoder(QStringDecoder::Utf8);
        // Decoding takes place only when the result is turned into a QString, so this has to come
        // before hasError().
        const QString decoded = decoder.decode(message);
        QVERIFY(!decoder.hasError());
        QVERIFY(decoded.endsWith(QStringLiteral("\" is an invalid float")));
    }
}

void RuntimeTest::singleCharacters_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("point") << "point";
    QTest::newRow("comma") << "comma";
}

// Every UTF-16 code unit alone: only a digit or the decimal separator is a number.
void RuntimeTest::singleCharacters()
{
    QFETCH(QString, locale);
    const NumberSettings settings = settingsNamed(locale);
    SetNumberSettings(settings);
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QString text{QChar(char16_t(unit))};
        const bool digit = unit >= u'0' && unit <= u'9';
        const bool number = digit || unit == settings.decimalSeparator.unicode();
        const QByteArray message = refusal(text);
        QVERIFY2(message.isNull() == number, qPrintable(QStringLiteral("U+%1").arg(unit, 4, 16)));
        if (number) {
            QCOMPARE(StrToFloat(text), digit ? double(unit - u'0') : 0.0);
        } else if (unit != 0) {
            QCOMPARE(message, invalidFloatMessage(text));
        }
    }
}

void RuntimeTest::veryLongTexts()
{
    SetNumberSettings(settingsNamed(QStringLiteral("point")));
    // Far over the length limit, and the message must still quote the text in full.
    const QString digits(100000, u'1');
    QCOMPARE(refusal(digits), invalidFloatMessage(digits));

    // The blanks are trimmed before the length is judged: 200004 characters around and including
    // "-2.5" still read as -2.5.
    const QString blanks(100000, u' ');
    QCOMPARE(StrToFloat(blanks + "-2.5" + blanks), -2.5);

    // Nothing is left after trimming, yet the message quotes the text as it was before.
    const QString controls(100000, u'\x01');
    QCOMPARE(refusal(controls), invalidFloatMessage(controls));

    const QString surrogates(100000, QChar(0xDC00));
    QCOMPARE(refusal(surrogates), invalidFloatMessage(surrogates));
}

// Builds a main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(RuntimeTest)
#include "tst_runtime.moc"
