#include "runtime/rounding.h"

#include "runtime/errors.h"

#include <cmath>

std::int64_t Round(double x)
{
    if (!std::isfinite(x)) {
        throw InvalidOpError();
    }
    // x - floor(x) is exact for every double, so the tie test is exact too.
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    // The 64-bit range is [-2^63, 2^63); both bounds are exact doubles.
    if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) {
        throw InvalidOpError();
    }
    return static_cast<std::int64_t>(whole);
}
