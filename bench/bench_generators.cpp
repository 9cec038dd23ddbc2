// The pure triangle generators, and each builder on the window (panel, generator, figure).

#include "bench/bench_window.h"
#include "exercise/exercise_builders.h"

#include "runtime/random.h"
#include "triangle/oblique_triangles.h"
#include "triangle/ratios.h"
#include "triangle/right_triangles.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Arguments: exercise type (0 or 2), kind.
void BM_NewRightTriangle(benchmark::State &state)
{
    const int type = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    // The library may call this function several times with different iteration counts; seeding
    // here starts each call from the same point of the random sequence.
    RandSeed(1);
    ValueTable values{};
    for (auto _ : state) {
        // A fresh table for each pass, so no given marks carry over from the triangle before;
        // values is kept and reused.
        GivenTable given{};
        NewRightTriangle(type, kind, 0, values, given);
        // Nothing reads the results, so without this the compiler could drop the work being timed.
        benchmark::DoNotOptimize(values);
        benchmark::DoNotOptimize(given);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewRightTriangle)
    ->ArgNames({"type", "kind"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({2, 0});

// The similar pair as its builder draws it: both triangles again until |AC - A'C'| >= 2.
void BM_SimilarPair(benchmark::State &state)
{
    const int kind = static_cast<int>(state.range(0));
    RandSeed(1);
    ValueTable values{};
    for (auto _ : state) {
        GivenTable given{};
        // With AC of 12 and 13.5 the difference is 1.5 and both rows are drawn again; 12 and 14
        // differ by exactly 2 and pass. The rejected pairs are part of the measured time.
        do {
            NewRightTriangle(1, kind, 0, values, given);
            NewRightTriangle(1, kind, 1, values, given);
        } while (std::fabs(values[0][0] - values[1][0]) < 2);
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimilarPair)->ArgName("kind")->Arg(0)->Arg(2);

// Arguments: exercise type (3 or 4), variant; the case numbers go round.
void BM_NewObliqueTriangle(benchmark::State &state)
{
    const int type = static_cast<int>(state.range(0));
    const int variant = static_cast<int>(state.range(1));
    // The number of cases depends on the type, and the modulo below keeps caseNumber under it:
    // type 3 runs 0, 1, 2, 3, 4 and then 0 again.
    const int cases = type == 3 ? 5 : 21;
    RandSeed(1);
    ValueTable values{};
    int caseNumber = 0;
    for (auto _ : state) {
        GivenTable given{};
        NewObliqueTriangle(type, variant, caseNumber, values, given);
        benchmark::DoNotOptimize(values);
        benchmark::DoNotOptimize(given);
        caseNumber = (caseNumber + 1) % cases;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NewObliqueTriangle)
    ->ArgNames({"type", "variant"})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({4, 0})
    ->Args({4, 1});

// One triangle of each of the five types in turn, as a mixed test draws them.
void BM_GeneratorMix(benchmark::State &state)
{
    RandSeed(1);
    ValueTable values{};
    int type = 0;
    for (auto _ : state) {
        GivenTable given{};
        switch (type) {
        case 0:
        case 2:
            NewRightTriangle(type, Random(3), 0, values, given);
            break;
        case 1:
            do {
                NewRightTriangle(1, 1, 0, values, given);
                NewRightTriangle(1, 1, 1, values, given);
            } while (std::fabs(values[0][0] - values[1][0]) < 2);
            break;
        // Types 3 and 4 land here, since type wraps to 0 after 4.
        default:
            NewObliqueTriangle(type, Random(2), Random(type == 3 ? 5 : 21), values, given);
        }
        benchmark::DoNotOptimize(values);
        // The type changes on each iteration, so the reported time is a mean over the five types,
        // not the cost of one.
        type = (type + 1) % 5;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeneratorMix);

// A builder on the window: panel set-up, generator, given values and figure.
void BM_Builder(benchmark::State &state)
{
    using Builder = void (*)(ValueTable &, const LabelGrid &, const EditGrid &);
    // Indexed by the benchmark's argument, so the order follows the exercise type numbers and
    // DenseRange(0, 4) below must stay within the five entries.
    const Builder builders[] = {ExercisePythagoras, ExerciseSimilar, ExerciseRatios,
                                ExerciseOblique, ExerciseLawOfSines};
    const Builder build = builders[state.range(0)];
    // Builders are passed only the tables and grids; the headings and the figure control are
    // reached through fHeadings and fFigure, which stay null until the window's constructor fills
    // them.
    TfKestrin &window = BenchWindow();
    RandSeed(1);
    // A local table, so the window's own exercise record keeps its values while its labels and
    // fields are being set.
    ValueTable values{};
    for (auto _ : state) {
        build(values, window.labels(), window.edits());
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Builder)->ArgName("type")->DenseRange(0, 4);

} // namespace
