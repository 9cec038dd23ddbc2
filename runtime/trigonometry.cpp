#include "runtime/trigonometry.h"

#include "runtime/errors.h"

#ifdef KESTRIN1_MPFR_ON_FIRST_USE
#include <QLibrary>

#include <dlfcn.h>
#endif

#include <mpfr.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// The few MPFR functions used here.
struct Mpfr
{
    decltype(&mpfr_get_emin) get_emin;
    decltype(&mpfr_get_emax) get_emax;
    decltype(&mpfr_set_emin) set_emin;
    decltype(&mpfr_set_emax) set_emax;
    decltype(&mpfr_set_d) set_d;
    decltype(&mpfr_subnormalize) subnormalize;
    decltype(&mpfr_get_d) get_d;
    MpfrFunction sin;
    MpfrFunction cos;
    MpfrFunction tan;
    MpfrFunction atan;
};

#ifdef KESTRIN1_MPFR_ON_FIRST_USE
// Debian's shared MPFR, loaded when the first value is asked for rather than with the program:
// only oblique exercises need it, and mapping it and GMP would lengthen every start-up. The
// package depends on it (cmake/install.cmake).
const Mpfr &library()
{
    static const Mpfr functions = [] {
        // By its soname alone, so that the loader's reason, not that of a later guess, is shown.
        QLibrary mpfr(QStringLiteral("libmpfr.so.6"));
        if (!mpfr.load()) {
            throw LibraryError(mpfr.errorString().toStdString());
        }
        const auto resolve = [&mpfr]<typename Function>(Function &function, const char *name) {
            function = reinterpret_cast<Function>(mpfr.resolve(name));
            if (!function) {
                // QLibrary keeps no reason for a missing symbol; the loader's names the file.
                const char *reason = dlerror();
                throw LibraryError(
                    QStringLiteral("Cannot resolve symbol \"%1\" in %2: (%3)")
                        .arg(QLatin1StringView(name), mpfr.fileName(),
                             reason ? QString::fromLocal8Bit(reason) : QStringLiteral("not found"))
                        .toStdString());
            }
        };
        Mpfr found{};
        resolve(found.get_emin, "mpfr_get_emin");
        resolve(found.get_emax, "mpfr_get_emax");
        resolve(found.set_emin, "mpfr_set_emin");
        resolve(found.set_emax, "mpfr_set_emax");
        resolve(found.set_d, "mpfr_set_d");
        resolve(found.subnormalize, "mpfr_subnormalize");
        resolve(found.get_d, "mpfr_get_d");
        resolve(found.sin, "mpfr_sin");
        resolve(found.cos, "mpfr_cos");
        resolve(found.tan, "mpfr_tan");
        resolve(found.atan, "mpfr_atan");
        return found; // the library stays loaded: QLibrary unloads only when told to
    }();
    return functions;
}
#else
// Windows and the browser link MPFR in statically; the browser cannot load libraries.
const Mpfr &library()
{
    static const Mpfr functions{mpfr_get_emin, mpfr_get_emax,     mpfr_set_emin, mpfr_set_emax,
                                mpfr_set_d,    mpfr_subnormalize, mpfr_get_d,    mpfr_sin,
                                mpfr_cos,      mpfr_tan,          mpfr_atan};
    return functions;
}
#endif

// The double's exponent range in MPFR's terms (a significand in [1/2, 1)): the smallest
// subnormal is 2^-1074 = 0.5 * 2^-1073, the largest double just below 2^1024.
constexpr mpfr_exp_t DoubleEmin = -1073;
constexpr mpfr_exp_t DoubleEmax = 1024;

using Function = MpfrFunction Mpfr::*;

double evaluate(Function function, double x)
{
    const Mpfr &mpfr = library();
    const mpfr_exp_t emin = mpfr.get_emin();
    const mpfr_exp_t emax = mpfr.get_emax();
    mpfr.set_emin(DoubleEmin);
    mpfr.set_emax(DoubleEmax);
    MPFR_DECL_INIT(argument, 53);
    MPFR_DECL_INIT(result, 53);
    mpfr.set_d(argument, x, MPFR_RNDN); // exact: 53 bits hold any double
    int ternary = (mpfr.*function)(result, argument, MPFR_RNDN);
    // A result below 2^-1022 has fewer bits than 53; rounded once more to those, with the
    // direction of the first rounding, it is still the nearest.
    ternary = mpfr.subnormalize(result, ternary, MPFR_RNDN);
    static_cast<void>(ternary);
    const double y = mpfr.get_d(result, MPFR_RNDN); // exact: the result is a double now
    mpfr.set_emin(emin);
    mpfr.set_emax(emax);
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
    double get(Function function, double x)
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
    return sines.get(&Mpfr::sin, x);
}

double Cosine(double x)
{
    return cosines.get(&Mpfr::cos, x);
}

double Tangent(double x)
{
    return tangents.get(&Mpfr::tan, x);
}

double ArcTangent(double x)
{
    return arcTangents.get(&Mpfr::atan, x);
}
