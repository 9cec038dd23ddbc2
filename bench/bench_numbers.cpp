// The number texts: FormatValue shows every given value, StrToFloat reads every entry.

#include "runtime/errors.h"
#include "runtime/format_value.h"
#include "runtime/number_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

// Values of the kinds the exercises show: whole, one, two and three decimals.
const std::array<double, 12> values{
    5,    12.5,     0.6, 1.25, std::sqrt(200.0), 5.0 / 13, 0.29, 21.0 / 16, 34.17601498127012,
    0.96, 24.0 / 7, 83};

void BM_FormatValue(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatValue(values[i]));
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatValue);

void BM_StrToFloat(benchmark::State &state)
{
    const std::array<QString, 8> entries{"5",      "12.5",   "14.142", "0.385",
                                         " 2.24 ", "34.176", "1e3",    "-0.125"};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StrToFloat(entries[i]));
        i = (i + 1) % entries.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloat);

// A refused entry costs an exception.
void BM_StrToFloatRefused(benchmark::State &state)
{
    const QString entry = QStringLiteral("abc");
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(StrToFloat(entry));
        } catch (const ConvertError &) {
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloatRefused);

} // namespace
