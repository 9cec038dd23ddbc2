// The command line's errors: one line saying what is wrong, exit status 2, and no file left
// behind, the sheet's nor the key's nor a temporary one; and its help and version.

#include "sheet_reading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Runs the program as a child process and judges it from outside, by its exit status, its two
// output streams and the folder it was pointed at. The refusals are table-driven: each row gives
// an argument list and a piece of the expected message, with DIR standing for a temporary folder
// that is put in just before the run. The two other tests cover runs that succeed. No state passes
// between tests, so their order does not matter.
class SheetCommandLineTest : public QObject
{
    Q_OBJECT

private slots:
    void refusesWithOneLine_data();
    void refusesWithOneLine();
    void helpAndVersion();
    void writesWhereAsked();
};

void SheetCommandLineTest::refusesWithOneLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // DIR is the test's empty folder; it holds a file "plain" that is no folder.
    auto sheet = [](QStringList arguments) {
        // Adds a target that could be written, so that the refusal has to come from the option
        // before it. Rows about -o itself pass a plain list instead.
        return arguments << QStringLiteral("-o") << QStringLiteral("DIR/sheet.pdf");
    };
    QTest::newRow("unknown type") << sheet({"--types", "0,7"}) << "--types \"0,7\"";
    QTest::newRow("no type") << sheet({"--types", ""}) << "--types \"\"";
    QTest::newRow("a type twice") << sheet({"--types", "3,3"}) << "--types \"3,3\"";
    // 0 lies just under the range of 1 to 40; the 27 forms below lie just over theirs of 1 to 26.
    QTest::newRow("count 0") << sheet({"--count", "0"}) << "--count \"0\": a sheet holds 1 to 40";
    QTest::newRow("count 1 000") << sheet({"--count", "1000"}) << "--count \"1000\"";
    QTest::newRow("count in words") << sheet({"--count", "ten"}) << "--count \"ten\"";
    QTest::newRow("27 forms") << sheet({"--forms", "27"}) << "--forms \"27\": a set has 1 to 26";
    QTest::newRow("short code") << sheet({"--code", "K7Q"}) << "--code \"K7Q\": a set code is 5";
    // Five characters long, so the length is right and the refusal must be about the 0; K7Q2M,
    // which differs only there, is accepted in the other sheet tests.
    QTest::newRow("code with a zero") << sheet({"--code", "K7Q0M"}) << "--code \"K7Q0M\"";
    QTest::newRow("long code") << sheet({"--code", "K7Q2MM"}) << "--code \"K7Q2MM\"";
    QTest::newRow("paper A3") << sheet({"--paper", "a3"}) << "--paper \"a3\"";
    QTest::newRow("scale too large") << sheet({"--scale", "9"}) << "--scale \"9\"";
    QTest::newRow("scale too small") << sheet({"--scale", "0.5"}) << "--scale \"0.5\"";
    QTest::newRow("unknown option") << sheet({"--colour"}) << "Unknown option 'colour'";
    QTest::newRow("key without a sheet") << QStringList{"--key", "DIR/key.pdf"} << "needs -o";
    // The helper appends -o DIR/sheet.pdf, so both options name the same path.
    QTest::newRow("key is the sheet") << sheet({"--key", "DIR/sheet.pdf"}) << "is the sheet itself";
    QTest::newRow("folder missing")
        << QStringList{"-o", "DIR/missing/sheet.pdf"} << "cannot write DIR/missing/sheet.pdf";
    QTest::newRow("folder is a file")
        << QStringList{"-o", "DIR/plain/sheet.pdf"} << "cannot write DIR/plain/sheet.pdf";
    // Not even root may create a file there.
    QTest::newRow("folder cannot be written")
        << QStringList{"-o", "/proc/sheet.pdf"} << "cannot write /proc/sheet.pdf";
    // The sheet's own path is good here, so this row also catches a sheet left behind when only
    // the key fails.
    QTest::newRow("key's folder missing")
        << sheet({"--key", "DIR/missing/key.pdf"}) << "cannot write DIR/missing/key.pdf";
}

void SheetCommandLineTest::refusesWithOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The path "DIR/plain/sheet.pdf" needs a real file in the place of a folder, and the file is
    // also the one entry the listing at the end may find.
    QFile plain(dir.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (QString &argument : arguments) {
        argument.replace(QLatin1String("DIR"), dir.path());
    }
    // The message quotes the path as given, so it needs the same folder put in as the arguments
    // did.
    message.replace(QLatin1String("DIR"), dir.path());

    const ProgramRun run = runSheets(arguments);
    QCOMPARE(run.exitCode, 2);
    // Ending in a newline and holding just one newline together mean exactly one complete line; a
    // Qt warning beside the message would fail too.
    QVERIFY2(run.standardError.startsWith(QLatin1String("kestrin1-sheets: ")) &&
                 run.standardError.endsWith(u'\n') && run.standardError.count(u'\n') == 1,
             qPrintable(run.standardError));
    QVERIFY2(run.standardError.contains(message), qPrintable(run.standardError));
    QVERIFY(run.standardOutput.isEmpty());
    // Hidden entries are listed as well, so a temporary file under a dot name would show.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("plain")});
}

void SheetCommandLineTest::helpAndVersion()
{
    const ProgramRun help = runSheets({QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    for (const char *option : {"--types", "--count", "--forms", "--code", "--paper", "--scale",
                               "-o", "--key", "--version"}) {
        QVERIFY2(help.standardOutput.contains(QLatin1String(option)), option);
    }
    const ProgramRun version = runSheets({QStringLiteral("--version")});
    QCOMPARE(version.exitCode, 0);
    // An exact comparison: the version macro must be a string literal, as it is joined to its
    // neighbours when compiled.
    QCOMPARE(version.standardOutput, QStringLiteral("kestrin1-sheets " KESTRIN1_VERSION "\n"));
}

void SheetCommandLineTest::writesWhereAsked()
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString key = dir.filePath(QStringLiteral("key.pdf"));
    const ProgramRun run = runSheets({QStringLiteral("--count"), QStringLiteral("3"),
                                      QStringLiteral("-o"), sheet, QStringLiteral("--key"), key});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardError, QString());
    // QDir sorts by name unless told otherwise, hence the key before the sheet. The extra
    // parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("key.pdf"), QStringLiteral("sheet.pdf")}));
    for (const QString &file : {sheet, key}) {
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
}

// No poppler tool is named, since the PDFs are checked here only by their first bytes.
KESTRIN1_SHEET_TEST_MAIN(SheetCommandLineTest, QCoreApplication)
#include "tst_sheet_command_line.moc"
