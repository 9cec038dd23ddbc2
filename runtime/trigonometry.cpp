#include "runtime/trigonometry.h"

#include <mpfr.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The double's exponent range in MPFR's terms (a significand in [1/2, 1)): the smallest
// subnormal is 2^-1074 = 0.5 * 2^-1073, the largest double just below 2^1024.
constexpr mpfr_exp_t DoubleEmin = -1073;
constexpr mpfr_exp_t DoubleEmax = 1024;

double evaluate(MpfrFunction function, double x)
{
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    mpfr_set_emin(DoubleEmin);
    mpfr_set_emax(DoubleEmax);
    MPFR_DECL_INIT(argument, 53);
    MPFR_DECL_INIT(result, 53);
    mpfr_set_d(argument, x, MPFR_RNDN); // exact: 53 bits hold any double
    int ternary = function(result, argument, MPFR_RNDN);
    // A result below 2^-1022 has fewer bits than 53; rounded once more to those, with the
    // direction of the first rounding, it is still the nearest.
    ternary = mpfr_subnormalize(result, ternary, MPFR_RNDN);
    static_cast<void>(ternary);
    const double y = mpfr_get_d(result, MPFR_RNDN); // exact: the result is a double now
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return y;
}

// Remembers the results of up to half as many arguments as it has places, by their bit
// patterns, in an open-addressed table; when it is half full, it is emptied and starts again. A
// remembered result is the one MPFR gave for those very bits, so it is as correctly rounded as a
// new one. The tables are not shared between threads: the generators run on one, as the random
// generator they draw from does.
template <std::size_t Places> class Memo
{
public:
    double get(MpfrFunction function, double x)
    {
        if (std::isnan(x)) {
            return evaluate(function, x);
        }
        std::uint64_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        // Stored as bits ^ Empty, so a zeroed place is free: Empty is a NaN, never stored.
        const std::uint64_t stored = bits ^ Empty;
        std::size_t at = home(bits);
        while (places[at].key != 0) {
            if (places[at].key == stored) {
                return places[at].value;
            }
            at = (at + 1) % Places;
        }
        const double y = evaluate(function, x);
        if (used == Places / 2) {
            places.fill({});
            used = 0;
            at = home(bits);
        }
        places[at] = {stored, y};
        ++used;
        return y;
    }

private:
    // Fibonacci hashing: neighbouring doubles, which differ in their low bits, spread apart.
    static std::size_t home(std::uint64_t bits)
    {
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> 32) % Places;
    }

    static constexpr std::uint64_t Empty = 0x7FF4'0000'0000'0001u;
    struct Place
    {
        std::uint64_t key;
        double value;
    };
    std::array<Place, Places> places{};
    std::size_t used = 0;
};

// The generators use some 50 angles for sine and cosine, 112 for tangent and under 490 ratios
// for the arc tangent.
Memo<256> sines;
Memo<256> cosines;
Memo<512> tangents;
Memo<1024> arcTangents;

} // namespace

double Sine(double x)
{
    return sines.get(mpfr_sin, x);
}

double Cosine(double x)
{
    return cosines.get(mpfr_cos, x);
}

double Tangent(double x)
{
    return tangents.get(mpfr_tan, x);
}

double ArcTangent(double x)
{
    return arcTangents.get(mpfr_atan, x);
}
