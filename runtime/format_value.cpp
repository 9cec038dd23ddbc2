#include "runtime/format_value.h"

#include "runtime/number_text.h"

#include <cmath>

QString FormatValue(double x)
{
    // The wholeness tests are done on doubles, not in decimal: 100 * 0.29 is just below 29.
    const auto isWhole = [](double v) { return std::trunc(v) == v; };
    int decimals = 3;
    if (isWhole(x)) {
        decimals = 0;
    } else if (isWhole(10 * x)) {
        decimals = 1;
    } else if (isWhole(100 * x)) {
        decimals = 2;
    }
    return FixedText(x, decimals);
}
