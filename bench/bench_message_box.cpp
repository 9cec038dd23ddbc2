// How long the error box takes to appear once "Check" is pressed on a long entry: the entry read,
// the message made, fitted to the screen, and the box shown. And the fitting alone.

#include "bench/bench_window.h"

#include "widgets/message_box.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

// Argument: the entry's kind, 0 a short word, 1 words of a sentence, 2 one digit repeated;
// and its length in characters.
QString entryFor(std::int64_t kind, std::int64_t length)
{
    if (kind == 0) {
        return QStringLiteral("abc");
    }
    const QString unit =
        kind == 1 ? QStringLiteral("The hypotenuse is 34.176 units long. ") : QStringLiteral("7");
    return unit.repeated(length / unit.size() + 1).left(length);
}

void setArguments(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Args({0, 3});
    for (std::int64_t length : {1 << 20, 3 << 20}) {
        benchmark->Args({1, length});
        benchmark->Args({2, length});
    }
    benchmark->Unit(benchmark::kMillisecond);
}

void BM_ErrorBoxAppears(benchmark::State &state)
{
    TfKestrin &window = BenchWindow();
    window.mTestNew->trigger();
    selectTypes(window, {0});
    window.btTest->click();
    QLineEdit *field = nullptr;
    for (QLineEdit *edit : window.edits()[0]) {
        if (edit && !edit->isHidden() && !edit->isReadOnly()) {
            field = edit;
        }
    }
    if (!field) {
        state.SkipWithError("no open field");
        return;
    }
    field->setText(entryFor(state.range(0), state.range(1)));

    QElapsedTimer clock;
    double shownAfter = 0;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shownAfter = clock.nsecsElapsed() * 1e-9;
            closer.stop();
            box->done(QMessageBox::Ok);
        }
    });
    for (auto _ : state) {
        shownAfter = -1;
        closer.start();
        clock.start();
        window.btTest->click();
        closer.stop();
        if (shownAfter < 0) {
            state.SkipWithError("no box was shown");
            break;
        }
        state.SetIterationTime(shownAfter);
    }
    window.mTestNew->trigger();
}
BENCHMARK(BM_ErrorBoxAppears)->Apply(setArguments)->UseManualTime();

void BM_FitMessageText(benchmark::State &state)
{
    const QString message =
        u'"' + entryFor(state.range(0), state.range(1)) + QStringLiteral("\" is an invalid float");
    const QFontMetrics metrics(QApplication::font());
    // The room of a box on a 1920 × 1080 screen.
    const MessageRoom room{427, 920, 980};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fitMessageText(message, metrics, room));
    }
}
BENCHMARK(BM_FitMessageText)->Apply(setArguments);

} // namespace
