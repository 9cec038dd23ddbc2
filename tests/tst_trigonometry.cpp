// The exercises' sine, cosine, tangent and arc tangent against MPFR at 200 bits rounded once to
// the nearest double: on the arguments the generators use and on a sweep of the whole range.

#include "runtime/trigonometry.h"

#include <QtTest>

#include <mpfr.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

using Routine = double (*)(double);
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Function
{
    const char *name;
    Routine routine;
    MpfrFunction reference;
};

const Function Functions[] = {
    {"sine", Sine, mpfr_sin},
    {"cosine", Cosine, mpfr_cos},
    {"tangent", Tangent, mpfr_tan},
    {"arc tangent", ArcTangent, mpfr_atan},
};

std::uint64_t bits(double x)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// 200 bits in MPFR's default exponent range, then one rounding to a double: mpfr_get_d rounds to
// the subnormal grid itself. Far more bits than any of these functions' known hardest cases need.
double reference(MpfrFunction function, double x)
{
    mpfr_t argument;
    mpfr_t result;
    mpfr_init2(argument, 200);
    mpfr_init2(result, 200);
    mpfr_set_d(argument, x, MPFR_RNDN);
    function(result, argument, MPFR_RNDN);
    const double y = mpfr_get_d(result, MPFR_RNDN);
    mpfr_clear(argument);
    mpfr_clear(result);
    return y;
}

// Same bits, NaN for NaN (its payload is no result).
bool same(double a, double b)
{
    return bits(a) == bits(b) || (std::isnan(a) && std::isnan(b));
}

// Every argument of `arguments`, twice over (the second from the remembered results), for every
// function; the first few mismatches are named.
void checkAll(const std::vector<double> &arguments, std::initializer_list<int> functions)
{
    for (int round = 0; round < 2; ++round) {
        for (int index : functions) {
            const Function &f = Functions[index];
            int wrong = 0;
            QByteArray report;
            for (double x : arguments) {
                const double got = f.routine(x);
                const double want = reference(f.reference, x);
                if (!same(got, want) && ++wrong <= 5) {
                    char line[160];
                    std::snprintf(line, sizeof line, " %s(%a) = %a, not %a;", f.name, x, got, want);
                    report += line;
                }
            }
            QVERIFY2(wrong == 0, QByteArray::number(wrong) + " wrong in round " +
                                     QByteArray::number(round) + ":" + report);
        }
    }
}

} // namespace

class TrigonometryTest : public QObject
{
    Q_OBJECT

private slots:
    void generatorAngles();
    void generatorRatios();
    void wholeRange();
    void specialArguments();
};

// Whole degrees as the generators turn them into radians, and their supplements as the obtuse
// triangles take them, over more than the generators reach.
void TrigonometryTest::generatorAngles()
{
    std::vector<double> arguments;
    for (int degrees = -360; degrees <= 720; ++degrees) {
        arguments.push_back(degrees * DegToRad);
        arguments.push_back(Pi - degrees * DegToRad);
        arguments.push_back(static_cast<double>(degrees) * DegToRad / 2);
    }
    checkAll(arguments, {0, 1, 2, 3});
}

// q / p as the generators divide their legs, and more.
void TrigonometryTest::generatorRatios()
{
    std::vector<double> arguments;
    for (int p = 1; p <= 64; ++p) {
        for (int q = -64; q <= 64; ++q) {
            arguments.push_back(static_cast<double>(q) / p);
        }
    }
    checkAll(arguments, {3, 0, 1, 2});
}

// Random bit patterns over every exponent, subnormals and huge arguments included: more of them
// than the remembered results hold, so new ones are evaluated too.
void TrigonometryTest::wholeRange()
{
    std::mt19937_64 engine(20270102);
    std::vector<double> arguments;
    for (int i = 0; i < 6000; ++i) {
        double x = 0;
        const std::uint64_t b = engine();
        std::memcpy(&x, &b, sizeof x);
        if (std::isfinite(x)) {
            arguments.push_back(x);
        }
        // And as many of an ordinary size, where the rounding is hardest to get right.
        arguments.push_back(std::ldexp(static_cast<double>(engine() >> 11), -53 + i % 12 - 6));
    }
    checkAll(arguments, {0, 1, 2, 3});
}

// The exact results, signed zeros, the ends of the range and what is not a number.
void TrigonometryTest::specialArguments()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double tiniest = std::numeric_limits<double>::denorm_min();
    constexpr double smallest = std::numeric_limits<double>::min();
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> arguments{0.0,      -0.0,         tiniest,   -tiniest, 3 * tiniest,
                                        smallest, smallest / 3, -smallest, 1e-300,   1e-8,
                                        0x1p-26,  infinity,     -infinity, largest,  notANumber};
    checkAll(arguments, {0, 1, 2, 3});
    QCOMPARE(bits(Sine(-0.0)), bits(-0.0));
    QCOMPARE(bits(ArcTangent(-0.0)), bits(-0.0));
    QCOMPARE(Cosine(0.0), 1.0);
    QCOMPARE(Sine(tiniest), tiniest);
    QCOMPARE(Tangent(-tiniest), -tiniest);
    QVERIFY(std::isnan(Sine(infinity)));
    QCOMPARE(ArcTangent(infinity), 0x1.921fb54442d18p0);
}

QTEST_GUILESS_MAIN(TrigonometryTest)
#include "tst_trigonometry.moc"
