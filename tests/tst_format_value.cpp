/*
 * Compares the text FormatValue() gives for a number with tables of expected strings, covering the
 * number of decimals, rounding, very large values and the decimal separator. The separators are a
 * shared setting that both FormatValue() and StrToFloat() depend on, so a point and a comma are
 * set before each row and the former settings put back after it. The last test sends random values
 * through both functions and compares the result with the start.
 */
#include "runtime/format_value.h"
#include "runtime/number_settings.h"
#include "runtime/number_text.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

class FormatValueTest : public QObject
{
    Q_OBJECT

private:
    NumberSettings saved;

private slots:
    void init()
    {
        // Qt Test calls init() and cleanup() around each data row, and cleanup() also after a
        // failed one, so a row may change the settings without affecting the next.
        saved = CurrentNumberSettings();
        SetNumberSettings(NumberSettings{u'.', u','});
    }
    void cleanup() { SetNumberSettings(saved); }

    void showsFewestDecimals_data();
    void showsFewestDecimals();
    void roundsHalfAwayFromZero_data();
    void roundsHalfAwayFromZero();
    void fourFollowedByNines_data();
    void fourFollowedByNines();
    void wholeNumbers_data();
    void wholeNumbers();
    void commaLocale_data();
    void commaLocale();
    void readsBackWithinHalfAThousandth();
};

void FormatValueTest::showsFewestDecimals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5.0 << "5";
    QTest::newRow("one decimal") << 12.5 << "12.5";
    QTest::newRow("0.6") << 0.6 << "0.6";
    QTest::newRow("two decimals") << 1.25 << "1.25";
    QTest::newRow("sqrt(200)") << std::sqrt(200.0) << "14.142";
    QTest::newRow("5/13") << 5.0 / 13 << "0.385";
    // In doubles 0.29 * 100 is 28.999999999999996, not 29, so the value does not pass as one with
    // two decimals and is expected with three, the last a zero.
    QTest::newRow("not whole x100: 0.29") << 0.29 << "0.290";
    QTest::newRow("not whole x100: 1.15") << 1.15 << "1.150";
    QTest::newRow("21/16") << 21.0 / 16 << "1.313";
    QTest::newRow("0.1245") << 0.1245 << "0.125";
    QTest::newRow("negative") << -5.0 / 13 << "-0.385";
    QTest::newRow("negative one decimal") << -12.5 << "-12.5";
    QTest::newRow("below one") << 0.05 << "0.05";
}

void FormatValueTest::showsFewestDecimals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value), text);
}

void FormatValueTest::roundsHalfAwayFromZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 0.3125 is stored exactly in binary, so this is a true tie; rounding halves to even would
    // give 0.312.
    QTest::newRow("exact half") << 0.3125 << "0.313";
    QTest::newRow("negative exact half") << -21.0 / 16 << "-1.313";
    // A carry does not shorten the text: the result is 1.000 with its three decimals, although 1.0
    // itself would show as 1.
    QTest::newRow("carry to the units") << 0.9995 << "1.000";
    QTest::newRow("carry to the tens") << 9.9996 << "10.000";
    QTest::newRow("carry to the hundreds") << 99.9999 << "100.000";
    QTest::newRow("negative carry") << -9.9996 << "-10.000";
    QTest::newRow("up to the first thousandth") << 0.0005 << "0.001";
    // A value that shows as zero carries no sign.
    QTest::newRow("down to zero") << 0.0004 << "0.000";
    QTest::newRow("negative down to zero") << -0.0004 << "-0.000";
}

void FormatValueTest::roundsHalfAwayFromZero()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value), text);
}

// The values are chosen by their 17-digit images, given beside each row.
void FormatValueTest::fourFollowedByNines_data()
{
    // A number just under a half still rounds up if the digits dropped are a 4 and at least three
    // more, of which the last may be anything, the one before it 8 or 9, and the others 9. For
    // 0.1244989 the dropped digits are 4989: the final 9 is ignored, the 8 is allowed and the 9
    // fits, so it becomes 0.125. In 0.1244899 the 8 stands one place too early, so it stays 0.124.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // 1.0004999999999999
    QTest::newRow("1.0005") << 1.0005 << "1.001";
    // 1.2344999999999999
    QTest::newRow("1.2345") << 1.2345 << "1.235";
    QTest::newRow("negative") << -1.0005 << "-1.001";
    // 1.0004999999999997: the last digit does not count
    QTest::newRow("any last digit") << 1.0004999999999997 << "1.001";
    // 0.1244999999999987
    QTest::newRow("8 second from last") << 0.1244999999999987 << "0.125";
    // 0.1244989
    QTest::newRow("exactly three digits follow") << 0.1244989 << "0.125";

    // 0.12449999999999979
    QTest::newRow("7 second from last") << 0.12449999999999979 << "0.124";
    // 0.12449999999998999
    QTest::newRow("8 third from last") << 0.12449999999999 << "0.124";
    // 0.124499
    QTest::newRow("two digits follow") << 0.124499 << "0.124";
    // 0.1244899
    QTest::newRow("8 right after the 4") << 0.1244899 << "0.124";
    // 0.12439989999999999
    QTest::newRow("first dropped digit 3") << 0.1243999 << "0.124";
}

void FormatValueTest::fourFollowedByNines()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value), text);
}

void FormatValueTest::wholeNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("minus zero") << -0.0 << "0";
    QTest::newRow("negative") << -7.0 << "-7";
    QTest::newRow("no grouping") << 123456789.0 << "123456789";
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    // Digits beyond the seventeenth are written as zeros: the 17 digits here are followed by four
    // zeros to make the 21 places of the number.
    QTest::newRow("17 digits then zeros") << 1.2345678901234567e20 << "123456789012345670000";
    // 1e300 is 1.0000000000000001e300 to 17 digits.
    QTest::newRow("1e300") << 1e300 << "10000000000000001" + QString(284, u'0');
    QTest::newRow("largest double")
        << std::numeric_limits<double>::max() << "17976931348623157" + QString(292, u'0');
    QTest::newRow("most negative double")
        << std::numeric_limits<double>::lowest() << "-17976931348623157" + QString(292, u'0');
}

void FormatValueTest::wholeNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(FormatValue(value), text);
    // Whole numbers contain neither separator, so exchanging the two must not change the text.
    SetNumberSettings(NumberSettings{u',', u'.'});
    QCOMPARE(FormatValue(value), text);
}

void FormatValueTest::commaLocale_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5 << "12,5";
    QTest::newRow("0.29") << 0.29 << "0,290";
    QTest::newRow("-1.25") << -1.25 << "-1,25";
    QTest::newRow("carry") << 9.9996 << "10,000";
    // The point is the thousands separator here, yet it must not appear between the 1 and the 2.
    QTest::newRow("thousands") << 1234.5 << "1234,5";
}

void FormatValueTest::commaLocale()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    SetNumberSettings(NumberSettings{u',', u'.'});
    QCOMPARE(FormatValue(value), text);
}

// The check reads the shown text back with the same settings; it must give the value again to
// the shown precision, in either locale.
void FormatValueTest::readsBackWithinHalfAThousandth()
{
    const NumberSettings locales[] = {{u'.', u','}, {u',', u'.'}};
    for (const NumberSettings &locale : locales) {
        // Set before both calls, since text written with a comma has to be read with the comma as
        // decimal separator.
        SetNumberSettings(locale);
        for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
            // A new generator for each seed lets a failing value be made again from the seed in
            // the message, without running those before it.
            std::mt19937 generator(seed);
            std::uniform_real_distribution<double> between(-1000.0, 1000.0);
            const double value = between(generator);
            const QString text = FormatValue(value);
            const double back = StrToFloat(text);
            // Three decimals put the text at most half a thousandth from the value; the small
            // extra allows for rounding errors in the doubles.
            QVERIFY2(std::fabs(back - value) <= 0.0005 + 1e-12,
                     qPrintable(QStringLiteral("seed %1: %2 shows as %3")
                                    .arg(seed)
                                    .arg(value, 0, 'g', 17)
                                    .arg(text)));
        }
    }
}

QTEST_GUILESS_MAIN(FormatValueTest)
#include "tst_format_value.moc"
