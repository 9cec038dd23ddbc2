// The sheet's text as poppler reads it, against the model: every form's exercises, their given
// values and asked names, and the key's answers, for several codes, type sets, papers and
// locales; each worked line of the key recomputed from its numbers.

#include "sheet_reading.h"

#include "runtime/format_value.h"
#include "runtime/number_settings.h"
#include "triangle/exercise_set.h"
#include "triangle/exercise_types.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Runs the program, reads its PDFs back as text and compares them with exercises that the same
// model code yields in this process from the same types, code and count. The program works under a
// locale set in its environment, and this process then takes on matching number settings, so that
// expected and printed numbers are written alike. The key is checked twice over: its answers
// against the model, and its worked lines by computing them again. The last test covers how set
// codes are made and written.
class SheetTextTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void agreesWithTheModel_data();
    void agreesWithTheModel();
    void codeOfItsOwn();
};

void SheetTextTest::cleanup()
{
    // Number settings hold for the whole process, and a failed check leaves a test at once. QtTest
    // calls this after each data row, failed ones too, so the German row's decimal comma cannot
    // reach the next.
    SetNumberSettings(NumberSettings{});
}

void SheetTextTest::agreesWithTheModel_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("forms");
    QTest::addColumn<QString>("code");
    // Empty: the locale's paper.
    QTest::addColumn<QString>("paper");
    // Decides the decimal sign and, where the paper is empty, the page size expected in the row.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("keyOfItsOwn");
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("scale");

    const QString a4 = QStringLiteral("595 x 842 pts (A4)");
    const QString letter = QStringLiteral("612 x 792 pts (letter)");
    QTest::newRow("all types, two forms, A4") << "0,1,2,3,4" << 12 << 2 << "K7Q2M"
                                              << "a4"
                                              << "C.UTF-8" << false << a4 << "4";
    QTest::newRow("oblique, key of its own, Letter") << "3,4" << 10 << 3 << "23XYZ"
                                                     << "letter"
                                                     << "C.UTF-8" << true << letter << "4";
    // No --paper here: A4 has to follow from the German locale, as Letter does from the US one in
    // the next row.
    QTest::newRow("right triangles, decimal comma, German paper")
        << "0,1,2" << 8 << 1 << "ABCDE"
        << ""
        << "de_DE.UTF-8" << false << a4 << "4";
    // 26 is the most forms a set may have, and 40 in the last row the most exercises a form may
    // have.
    QTest::newRow("law of sines, 26 forms of one, US paper")
        << "4" << 1 << 26 << "ZZZZZ"
        << ""
        << "en_US.UTF-8" << false << letter << "4";
    QTest::newRow("forty exercises at 2.5 mm") << "2,3" << 40 << 1 << "98765"
                                               << "a4"
                                               << "C.UTF-8" << true << a4 << "2.5";
}

void SheetTextTest::agreesWithTheModel()
{
    QFETCH(QString, types);
    QFETCH(int, count);
    QFETCH(int, forms);
    QFETCH(QString, code);
    QFETCH(QString, paper);
    QFETCH(QString, locale);
    QFETCH(bool, keyOfItsOwn);
    QFETCH(QString, pageSize);
    QFETCH(QString, scale);

    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString keyFile = dir.filePath(QStringLiteral("key.pdf"));
    QStringList arguments{QStringLiteral("--types"), types,
                          QStringLiteral("--count"), QString::number(count),
                          QStringLiteral("--forms"), QString::number(forms),
                          QStringLiteral("--code"),  code,
                          QStringLiteral("--scale"), scale,
                          QStringLiteral("-o"),      sheet};
    if (!paper.isEmpty()) {
        arguments << QStringLiteral("--paper") << paper;
    }
    if (keyOfItsOwn) {
        arguments << QStringLiteral("--key") << keyFile;
    }
    // LC_ALL overrides the other LC_ variables, and what the machine sets for LANGUAGE and
    // LC_NUMERIC is dropped, so that the row's locale alone decides.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LANGUAGE"));
    environment.remove(QStringLiteral("LC_NUMERIC"));
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    const ProgramRun run = runSheets(arguments, environment);
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));
    QCOMPARE(pdfPageSize(sheet), pageSize);

    QStringList pages = pdfPages(sheet);
    // The key's pages go after the sheet's, so the text is read as one list whether or not the key
    // has a file of its own.
    if (keyOfItsOwn) {
        QCOMPARE(pdfPageSize(keyFile), pageSize);
        pages += pdfPages(keyFile);
    }
    // Every page tells its scale beside the check bar.
    const QChar separator = locale.startsWith(QLatin1String("de")) ? u',' : u'.';
    // The command line takes the scale with a point, but the page prints it in the locale's way:
    // 2.5 would read "2,5" in German.
    QString scaleText = scale;
    scaleText.replace(u'.', separator);
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY2(pages[p].contains(QStringLiteral("1 unit = %1 mm").arg(scaleText)) &&
                     pages[p].contains(QLatin1String("100 mm")),
                 qPrintable(QStringLiteral("page %1").arg(p + 1)));
    }

    const SheetText text = readSheetText(pages);
    for (const QString &seen : text.codes) {
        QCOMPARE(seen, code);
    }
    // Both maps are keyed by form letter, so the key too must have an entry for each form.
    QCOMPARE(text.forms.size(), forms);
    QCOMPARE(text.key.size(), forms);

    // The expected texts below are formatted in this process, so the settings must match the
    // program's locale before the first of them is made. The second sign is the other of the two,
    // so that they never coincide.
    SetNumberSettings({separator, separator == u',' ? QChar(u'.') : QChar(u',')});
    const TypeSelection ticked = *parseTypeList(types);
    for (int f = 0; f < forms; ++f) {
        const QString letter = formLetter(f);
        const std::vector<Exercise> model = formExercises(ticked, code, f, count);
        // A letter that is absent gives an empty list, not an error; the size checks below catch
        // it before anything is indexed.
        const QList<SheetExercise> &shown = text.forms.value(letter);
        const QList<KeyExercise> &key = text.key.value(letter);
        QCOMPARE(shown.size(), count);
        QCOMPARE(key.size(), count);
        for (int i = 0; i < count; ++i) {
            const Exercise &e = model[i];
            const QString where = QStringLiteral("form %1, exercise %2").arg(letter).arg(i + 1);
            const QString typeName = QString::fromUtf8(ExerciseNames[e.type]);
            // Forms and exercises count from 0 here, but the sheet numbers its exercises from 1.
            QCOMPARE(shown[i].number, i + 1);
            QCOMPARE(shown[i].typeName, typeName);
            QCOMPARE(key[i].typeName, typeName);
            // No exercise is split across pages, on the sheet or in the key.
            QVERIFY2(shown[i].page == shown[i].lastPage, qPrintable(where));
            QVERIFY2(key[i].page == key[i].lastPage, qPrintable(where));

            QList<QPair<QString, QString>> given;
            QStringList asked;
            QMap<QString, QString> answers;
            // Walks the model's two rows of six cells and sorts them into given and asked; a cell
            // that is neither is left out. The sheet must list them in this order, row by row from
            // the left.
            for (int r = 0; r < 2; ++r) {
                for (int c = 0; c < 6; ++c) {
                    // The second row holds angles in types 3 and 4. Given angles are expected with
                    // their degree sign, while the key's answers are compared without it.
                    const bool angle = r == 1 && (e.type == 3 || e.type == 4);
                    const QString value = FormatValue(e.values[r][c]);
                    if (e.shown[r][c] && e.given[r][c]) {
                        given.append(
                            {e.cellName(r, c), angle ? value + QStringLiteral("°") : value});
                    } else if (e.asked(r, c)) {
                        asked << e.cellName(r, c);
                        answers[e.cellName(r, c)] = value;
                    }
                }
            }
            QVERIFY2(shown[i].given == given, qPrintable(where));
            QVERIFY2(shown[i].asked == asked, qPrintable(where));

            // Collected by name, so the order of the key's lines does not matter.
            QMap<QString, QString> keyAnswers;
            for (const KeyLine &line : key[i].lines) {
                keyAnswers[line.name] = line.answer;
                // name = relation = numbers = result, the result the answer.
                const QStringList parts = line.working.split(QStringLiteral(" = "));
                const QString what = where + QStringLiteral(": ") + line.working;
                QVERIFY2(parts.size() == 4, qPrintable(what));
                QCOMPARE(parts[0], line.name);
                // Comparing doubles exactly works here because both are read from texts of the
                // same number, not calculated.
                const std::optional<double> result = sheetNumber(parts[3], separator);
                const std::optional<double> answer = sheetNumber(line.answer, separator);
                QVERIFY2(result && answer && *result == *answer, qPrintable(what));
                // The tolerance allows half a unit of the third decimal for the result, the slack
                // for rounded inputs, and 1e-9 for floating-point error. In √(29² − 20²) the
                // inputs have no decimals, so the slack is 0 and the value must be within about
                // 0.0005 of 21.
                const std::optional<Recomputed> worked = recompute(parts[2], separator);
                QVERIFY2(worked, qPrintable(what));
                // The result is rounded to three decimals, the numbers put in may be.
                QVERIFY2(std::abs(worked->value - *result) <= 0.0005 + worked->slack + 1e-9,
                         qPrintable(what + QStringLiteral(": %1").arg(worked->value, 0, 'g', 12)));
            }
            // The maps must match whole, so an answer too many fails as one missing does.
            QVERIFY2(keyAnswers == answers, qPrintable(where));
        }
    }
}

// Without --code each sheet gets a new valid code; a code in lower case is the same set's.
void SheetTextTest::codeOfItsOwn()
{
    QTemporaryDir dir;
    QStringList codes;
    for (const char *name : {"first.pdf", "second.pdf"}) {
        const QString sheet = dir.filePath(QLatin1String(name));
        QCOMPARE(
            runSheets({QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("-o"), sheet})
                .exitCode,
            0);
        const SheetText text = readSheetText(pdfPages(sheet));
        QVERIFY(!text.codes.isEmpty());
        // Getting the same text back shows that the code is valid and already in the form the
        // program prints.
        QVERIFY2(parseSetCode(text.codes.front()) == text.codes.front(),
                 qPrintable(text.codes.front()));
        codes << text.codes.front();
    }
    QVERIFY2(codes[0] != codes[1], qPrintable(codes.join(u' ')));

    QStringList texts;
    for (const char *code : {"k7q2m", "K7Q2M"}) {
        const QString sheet = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(code)));
        QCOMPARE(
            runSheets({QStringLiteral("--types"), QStringLiteral("0,1,2,3,4"),
                       QStringLiteral("--code"), QLatin1String(code), QStringLiteral("-o"), sheet})
                .exitCode,
            0);
        // Joined at form feeds, so that a page break in another place makes the texts differ too.
        // Each PDF is read before the next is written.
        texts << pdfPages(sheet).join(u'\f');
    }
    // This is the sheet asked for in lower case; it must still print the code in capitals.
    QVERIFY(texts[0].contains(QLatin1String("Set K7Q2M")));
    QCOMPARE(texts[0], texts[1]);
}

// pdftotext supplies the pages' text and pdfinfo the page size.
KESTRIN1_SHEET_TEST_MAIN(SheetTextTest, QCoreApplication, QStringLiteral("pdftotext"),
                         QStringLiteral("pdfinfo"))
#include "tst_sheet_text.moc"
