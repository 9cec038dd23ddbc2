// The teacher's sheets: a whole PDF of forms and its key written, as the command line writes it,
// for a sheet of 10 and for 30 forms of 20. Its size is reported with it: the figures are
// vectors and the faces subsets, so it stays small. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.

#include "sheets/sheet_document.h"
#include "triangle/exercise_set.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Arguments: forms, exercises on each.
void BM_WriteSheet(benchmark::State &state)
{
    SheetOptions options;
    options.types = *parseTypeList(QStringLiteral("0,1,2,3,4"));
    options.forms = static_cast<int>(state.range(0));
    options.count = static_cast<int>(state.range(1));
    options.code = QStringLiteral("K7Q2M");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    std::size_t pages = 0;
    for (auto _ : state) {
        const SheetResult result = writeSheet(options, path);
        if (!result.error.isEmpty()) {
            state.SkipWithError(qPrintable(result.error));
            break;
        }
        pages = result.sheetPages.size();
    }
    state.counters["pdf_kib"] = double(QFileInfo(path).size()) / 1024.0;
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_WriteSheet)
    ->ArgNames({"forms", "count"})
    ->Args({1, 10})
    ->Args({30, 20})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    loadSheetFaces();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
