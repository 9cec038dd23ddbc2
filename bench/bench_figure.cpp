// The figure: a cleared 900 x 500 bitmap and the triangle of each exercise type.

#include "bench/bench_window.h"

#include "figure/figure.h"

#include <benchmark/benchmark.h>

namespace {

// A triangle of each type, with the values its generator would leave.
ValueTable figureValues(int type)
{
    ValueTable v{};
    if (type <= 2) {
        v[0] = {32, 12, 34.17601498127012, 0, 0, 0};
        v[1] = {15, 10, 18.027756377319946, 0, 0, 0};
    } else {
        v[0] = {22.92118, 13.89846, 20, 15.97271, 0, 0};
        v[1] = {37, 83, 60, 0, 0, 0};
    }
    return v;
}

void BM_ClearFigure(benchmark::State &state)
{
    TfKestrin &window = BenchWindow();
    for (auto _ : state) {
        ClearFigure(window.imExercise);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClearFigure);

// Arguments: exercise type, variant. Type 1 draws both triangles, as its builder does.
void BM_DrawTriangle(benchmark::State &state)
{
    BenchWindow();
    const int type = static_cast<int>(state.range(0));
    const int variant = static_cast<int>(state.range(1));
    const ValueTable values = figureValues(type);
    for (auto _ : state) {
        DrawTriangle(type, variant, 0, values, true);
        if (type == 1) {
            DrawTriangle(type, variant, 1, values, false);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTriangle)
    ->ArgNames({"type", "variant"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({4, 0});

} // namespace
