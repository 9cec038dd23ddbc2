#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// What the sheets' tests read back from the PDFs the program writes, as poppler reads them.

// Where the program and poppler's tools are; empty when a tool is missing (the test skips).
QString sheetsProgram();
QString popplerTool(const QString &name);

struct ProgramRun
{
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// The program run with `arguments` in `environment` (with a run-time folder of its own, so that
// Qt has nothing to warn about).
ProgramRun runSheets(const QStringList &arguments,
                     QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

// `pdftotext -layout` of a PDF, its pages split at form feeds.
QStringList pdfPages(const QString &pdf);
// pdfinfo's "Page size" of the first page: "595 x 842 pts (A4)".
QString pdfPageSize(const QString &pdf);

struct SheetExercise
{
    // The pages (from 0) of its heading and of its last line.
    int page = -1;
    int lastPage = -1;
    int number = 0;
    QString typeName;
    QList<QPair<QString, QString>> given;
    QStringList asked;
};

struct KeyLine
{
    QString name;
    QString answer;
    QString working;
};

struct KeyExercise
{
    int page = -1;
    int lastPage = -1;
    int number = 0;
    QString typeName;
    QList<KeyLine> lines;
};

// The forms and the key of a sheet's text, by form letter; the set codes they name.
struct SheetText
{
    QMap<QString, QList<SheetExercise>> forms;
    QMap<QString, QList<KeyExercise>> key;
    QStringList codes;
};

SheetText readSheetText(const QStringList &pages);

// The numbers put into a worked line, "√(29² − 20²)", computed; none when it cannot be read.
// `slack` is how far the value may move when each number with decimals moves by half its last
// place, as the rounding of its text may have moved it.
struct Recomputed
{
    double value;
    double slack;
};
std::optional<Recomputed> recompute(const QString &numbers, QChar decimalSeparator);
// A number as the sheet writes it, degrees' sign and all.
std::optional<double> sheetNumber(const QString &text, QChar decimalSeparator);

// Whether poppler's `tools` are all there; prints the skip's reason when one is not.
bool popplerToolsPresent(const QStringList &tools);

// A test's main(): exit status 77 (skipped) where a poppler tool it needs is missing, or 1 where
// KESTRIN1_NO_SKIP says that everything tools/packages.txt names was installed.
#define KESTRIN1_SHEET_TEST_MAIN(TestClass, Application, ...)                                      \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        if (!popplerToolsPresent({__VA_ARGS__})) {                                                 \
            return qEnvironmentVariableIsSet("KESTRIN1_NO_SKIP") ? 1 : 77;                         \
        }                                                                                          \
        Application application(argc, argv);                                                       \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
