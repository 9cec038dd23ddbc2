// Benchmarks of the generators, the number texts, the figure, the check and a whole exercise
// cycle through the real window. Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include "bench/bench_window.h"

#include "widgets/field_frame_style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<TfKestrin> window;

} // namespace

TfKestrin &BenchWindow()
{
    if (!window) {
        window = std::make_unique<TfKestrin>();
    }
    return *window;
}

bool picturesPresent()
{
    return QFileInfo::exists(QStringLiteral("correct.png")) &&
           QFileInfo::exists(QStringLiteral("false.png"));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    installFieldFrameStyle();
    // The check reads its pictures from the working folder, as the program does.
    const QByteArray assets = qgetenv("KESTRIN1_ASSETS");
    QDir::setCurrent(assets.isEmpty() ? QStringLiteral(KESTRIN1_ASSETS_DIR)
                                      : QString::fromLocal8Bit(assets));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
