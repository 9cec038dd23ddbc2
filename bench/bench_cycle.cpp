// The check on a filled panel, and one whole exercise cycle through the real window: "Next"
// (type draw, builder, panel, figure), the correct answers typed in, "Check" (judgement, picture,
// table).

#include "bench/bench_window.h"

#include "evaluation/check_answers.h"
#include "runtime/random.h"

#include <QCoreApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// Argument: the one type selected, or -1 for all five.
void selectForArgument(TfKestrin &window, std::int64_t type)
{
    if (type < 0) {
        selectTypes(window, {0, 1, 2, 3, 4});
    } else {
        selectTypes(window, {static_cast<int>(type)});
    }
}

// Asks for a new exercise unless one is open already.
void openExercise(TfKestrin &window)
{
    if (window.btTest->text() != QLatin1String("Check")) {
        window.btTest->click();
    }
}

void BM_CheckAnswers(benchmark::State &state)
{
    if (!picturesPresent()) {
        state.SkipWithError("correct.png or false.png missing from the working folder");
        return;
    }
    TfKestrin &window = BenchWindow();
    window.mTestNew->trigger();
    selectTypes(window, {4});
    RandSeed(1);
    openExercise(window);
    answerOpenFields(window);
    // The window's own count stays as it is; the check counts into this one.
    std::int32_t correct = 0;
    const WindowCheck parts{window.values(), window.edits(), window.exercises(),
                            correct,         window.imEval,  window.sgEval};
    for (auto _ : state) {
        CheckAnswers(parts);
    }
    if (correct != state.iterations()) {
        state.SkipWithError("the filled panel was not judged correct every time");
    }
    window.mTestNew->trigger();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckAnswers);

// One cycle: "Next", the answers, "Check". With `painted`, the window is shown and the event
// loop repaints after each click, as it does for the pupil.
void runCycles(benchmark::State &state, bool painted)
{
    if (!picturesPresent()) {
        state.SkipWithError("correct.png or false.png missing from the working folder");
        return;
    }
    TfKestrin &window = BenchWindow();
    if (painted) {
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    } else {
        window.hide();
    }
    window.mTestNew->trigger();
    selectForArgument(window, state.range(0));
    RandSeed(1);
    for (auto _ : state) {
        window.btTest->click();
        if (painted) {
            QCoreApplication::processEvents();
        }
        answerOpenFields(window);
        window.btTest->click();
        if (painted) {
            QCoreApplication::processEvents();
        }
    }
    if (window.correctCount() != window.exercises() || window.exercises() != state.iterations()) {
        state.SkipWithError("not every cycle was judged correct");
    }
    window.mTestNew->trigger();
    window.hide();
    state.SetItemsProcessed(state.iterations());
}

void BM_ExerciseCycle(benchmark::State &state)
{
    runCycles(state, false);
}
BENCHMARK(BM_ExerciseCycle)->ArgName("type")->DenseRange(-1, 4)->Unit(benchmark::kMicrosecond);

void BM_ExerciseCyclePainted(benchmark::State &state)
{
    runCycles(state, true);
}
BENCHMARK(BM_ExerciseCyclePainted)
    ->ArgName("type")
    ->DenseRange(-1, 4)
    ->Unit(benchmark::kMicrosecond);

} // namespace
