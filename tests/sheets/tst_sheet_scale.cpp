// True scale: a sheet rendered by pdftoppm at 300 dpi, the legs of its first right triangle and
// its check bar measured in pixels against their lengths in millimetres; the words pdftotext
// finds inside the page and clear of each other; the faces embedded.

#include "sheet_reading.h"

#include "triangle/exercise_set.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Measures what the program draws by looking at the finished PDF with poppler's tools. For
// lengths, page one becomes a grey image, the longest dark runs in it are taken as the check bar
// and the triangle's upright leg, and their pixels are turned into millimetres and held against
// the exercise the model yields for the same code. The other two tests read word boxes and the
// font table as text. The image helpers work in pixels, and the conversion to millimetres comes
// last.
constexpr double Dpi = 300.0;
// 300 / 25.4 is about 11.81 pixels to the millimetre, so the tolerance of 0.2 mm is a little over
// two pixels.
constexpr double PixelsPerMm = Dpi / 25.4;
// What a measurement may be off by.
constexpr double ToleranceMm = 0.2;

// With -singlefile and -gray, pdftoppm adds just ".pgm" to the stem and no page number, which is
// the name loaded here. If the tool fails there is no such file and the image comes back null, so
// the caller has to check for that before measuring.
QImage renderFirstPage(const QString &pdf, const QString &stem)
{
    QProcess process;
    process.start(popplerTool(QStringLiteral("pdftoppm")),
                  {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    process.waitForFinished(60000);
    return QImage(stem + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels outside the image count as light, which is what stops the scans below at the page's edges
// without checks of their own. The threshold of 128 splits the grey of a smoothed edge about
// halfway.
bool dark(const QImage &image, int x, int y)
{
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qGray(image.pixel(x, y)) < 128;
}

// The dark run through (x, y) along a row or a column: its first and last pixel.
std::pair<int, int> runThrough(const QImage &image, int x, int y, bool alongRow)
{
    // Grows outwards from the start in both directions until a light pixel. The start itself is
    // not tested, so from a light pixel with light neighbours the result is still a run of one;
    // callers should start on a line.
    int first = alongRow ? x : y, last = first;
    auto at = [&](int i) { return alongRow ? dark(image, i, y) : dark(image, x, i); };
    while (at(first - 1)) {
        --first;
    }
    while (at(last + 1)) {
        ++last;
    }
    return {first, last};
}

// Where a run starts, its left or upper end, and its length in pixels. A length of 0 means that
// nothing dark was found.
struct Run
{
    int x = 0, y = 0, length = 0;
};

// The longest dark run along the rows (or columns) of the band of rows [top, bottom).
Run longestRun(const QImage &image, int top, int bottom, bool alongRow)
{
    // Measures runs whole and keeps the longest; on a tie the first one found stays, the topmost
    // row or the leftmost column.
    Run best;
    if (alongRow) {
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (dark(image, x, y)) {
                    const auto [first, last] = runThrough(image, x, y, true);
                    if (last - first + 1 > best.length) {
                        best = {first, y, last - first + 1};
                    }
                    // Jumps to the run's end so that it is measured once instead of again from
                    // each of its pixels.
                    x = last;
                }
            }
        }
    } else {
        for (int x = 0; x < image.width(); ++x) {
            for (int y = top; y < bottom; ++y) {
                if (dark(image, x, y)) {
                    // The column run is followed over the whole image, so one that crosses the
                    // band's edge counts at its full length and may start above `top`.
                    const auto [first, last] = runThrough(image, x, y, false);
                    if (last - first + 1 > best.length) {
                        best = {x, first, last - first + 1};
                    }
                    y = last;
                }
            }
        }
    }
    return best;
}

// For example, 1181 pixels come to 99.99 mm.
double mm(double pixels)
{
    return pixels / PixelsPerMm;
}

} // namespace

class SheetScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void measuresTrue_data();
    void measuresTrue();
    void wordsKeepInsideAndApart_data();
    void wordsKeepInsideAndApart();
    void carriesItsFaces();
};

void SheetScaleTest::measuresTrue_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<double>("scale");
    // The scale is in millimetres per unit, so a side of 12 units at 4 mm should measure 48 mm.
    // The code is fixed in each row so that the test can work out the same triangle.
    QTest::newRow("A4 at 4 mm") << "K7Q2M"
                                << "a4" << 4.0;
    QTest::newRow("Letter at 2.5 mm") << "23456"
                                      << "letter" << 2.5;
    QTest::newRow("A4 at 3.25 mm") << "XYZ23"
                                   << "a4" << 3.25;
    QTest::newRow("Letter at 1 mm") << "HJKMN"
                                    << "letter" << 1.0;
}

void SheetScaleTest::measuresTrue()
{
    QFETCH(QString, code);
    QFETCH(QString, paper);
    QFETCH(double, scale);
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    // One exercise of type 0 keeps other triangles off the page, whose lines could be longer than
    // the legs to be measured.
    const ProgramRun run = runSheets(
        {QStringLiteral("--types"), QStringLiteral("0"), QStringLiteral("--count"),
         QStringLiteral("1"), QStringLiteral("--code"), code, QStringLiteral("--paper"), paper,
         QStringLiteral("--scale"), QString::number(scale), QStringLiteral("-o"), sheet});
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));
    const QImage page = renderFirstPage(sheet, dir.filePath(QStringLiteral("page")));
    QVERIFY(!page.isNull());

    // The check bar is the longest line in the band of the footer.
    const int footer = page.height() - int(30 * PixelsPerMm);
    // The band is the lowest int(30 * 11.81) = 354 rows. A bar of 100 mm is about 1181 pixels
    // long.
    const Run bar = longestRun(page, footer, page.height(), true);
    QVERIFY2(std::abs(mm(bar.length) - 100.0) <= ToleranceMm,
             qPrintable(QStringLiteral("check bar %1 mm").arg(mm(bar.length))));

    // The right triangle's leg BC is the longest upright line above it. A line's ends are
    // round: its run is the length plus the line's width.
    const Exercise exercise =
        formExercises(*parseTypeList(QStringLiteral("0")), code, 0, 1).front();
    const Run leg = longestRun(page, 0, footer, false);
    // The width is taken halfway up the leg, clear of its foot, where the other leg would join the
    // run along the row.
    const auto [left, right] = runThrough(page, leg.x, leg.y + leg.length / 2, true);
    const int width = right - left + 1;
    const int middle = (left + right) / 2;
    // The longest column found may lie off the line's centre, where round ends cut it short, so
    // the length is measured again down the middle.
    const auto [top, bottom] = runThrough(page, middle, leg.y + leg.length / 2, false);
    // The + 1 counts both end pixels, and the width goes because each round end adds half of it.
    // With top 100, bottom 340 and width 4 this is 237 pixels, or 20.07 mm.
    const double bc = mm(bottom - top + 1 - width);
    // The expected length comes from the model, asked for form 0 and one exercise with the same
    // type and code as the program was given, then scaled to millimetres.
    QVERIFY2(
        std::abs(bc - exercise.values[0][1] * scale) <= ToleranceMm,
        qPrintable(QStringLiteral("BC %1 mm for %2").arg(bc).arg(exercise.values[0][1] * scale)));

    // AC along the baseline, through the middle of its width, to C at the leg's foot.
    const int baseline = bottom - width / 2;
    // The leg's lowest pixel lies half a line's width below the centre of AC, so going up by that
    // much lands on the middle of the line, where its run is longest. AC's length then loses one
    // width for its round ends, as BC's did.
    const auto [a, c] = runThrough(page, middle, baseline, true);
    QVERIFY2(std::abs((c - right) - (middle - left)) <= 2, "C is not at the leg's foot");
    const double ac = mm(c - a + 1 - width);
    QVERIFY2(
        std::abs(ac - exercise.values[0][0] * scale) <= ToleranceMm,
        qPrintable(QStringLiteral("AC %1 mm for %2").arg(ac).arg(exercise.values[0][0] * scale)));
}

void SheetScaleTest::wordsKeepInsideAndApart_data()
{
    // The test itself adds the code and the output path, so rows hold just what changes the
    // layout: types, counts, paper and scale.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("all types, A4")
        << QStringList{"--types", "0,1,2,3,4", "--count", "20", "--forms", "2", "--paper", "a4"};
    QTest::newRow("oblique, Letter, small")
        << QStringList{"--types", "3,4", "--count", "12", "--paper", "letter", "--scale", "1"};
    QTest::newRow("similar, largest scale")
        << QStringList{"--types", "1", "--count", "6", "--paper", "a4", "--scale", "4.04"};
}

void SheetScaleTest::wordsKeepInsideAndApart()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    // The fixed code makes the words the same on each run, so a collision can be reproduced.
    const ProgramRun run =
        runSheets(arguments << QStringLiteral("--code") << QStringLiteral("MNPQR")
                            << QStringLiteral("-o") << sheet);
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardError));
    QProcess process;
    // -bbox gives each word with its corners in points, and "-" sends the result to standard
    // output.
    process.start(popplerTool(QStringLiteral("pdftotext")),
                  {QStringLiteral("-bbox"), sheet, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString boxes = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pageTag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordTag(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QStringList pages = boxes.split(QStringLiteral("</page>"));
    int words = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QRegularExpressionMatch size = pageTag.match(pages[p]);
        // Splitting at the closing tags leaves a tail after the last page, which has no page tag
        // and is skipped.
        if (!size.hasMatch()) {
            continue;
        }
        const QRectF page(0, 0, size.captured(1).toDouble(), size.captured(2).toDouble());
        QList<QPair<QRectF, QString>> seen;
        auto it = wordTag.globalMatch(pages[p]);
        while (it.hasNext()) {
            const QRegularExpressionMatch w = it.next();
            const QRectF box(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                             QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()));
            const QString where = QStringLiteral("page %1, \"%2\"").arg(p + 1).arg(w.captured(5));
            // At least 10 mm (28 points) from every edge.
            QVERIFY2(page.adjusted(28, 28, -28, -28).contains(box), qPrintable(where));
            // Compares the word with those before it on its page, so each pair is looked at once.
            // Shrinking one box by 0.3 points lets neighbours touch: a word ending at 100 shrinks
            // to 99.7 and passes beside one starting at 99.8.
            for (const auto &[other, text] : seen) {
                QVERIFY2(!other.adjusted(0.3, 0.3, -0.3, -0.3).intersects(box),
                         qPrintable(where + QStringLiteral(" over \"%1\"").arg(text)));
            }
            seen.append({box, w.captured(5)});
            ++words;
        }
    }
    // Without this, empty output or a changed tag format would pass, as the loops would have
    // nothing to check.
    QVERIFY(words > 100);
}

void SheetScaleTest::carriesItsFaces()
{
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
    QCOMPARE(
        runSheets({QStringLiteral("--types"), QStringLiteral("2,3,4"), QStringLiteral("-o"), sheet})
            .exitCode,
        0);
    QProcess process;
    process.start(popplerTool(QStringLiteral("pdffonts")), {sheet});
    process.waitForFinished(60000);
    QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // pdffonts prints a heading and a rule of dashes first; more than two lines means that at
    // least one font is listed.
    QVERIFY(lines.size() > 2);
    lines = lines.mid(2);
    QStringList faces;
    for (const QString &line : lines) {
        // Collapsing the padding makes the first field the name.
        const QStringList columns = line.simplified().split(u' ');
        faces << columns.front();
        // name, type (two words), encoding, emb, sub, uni...
        QVERIFY2(line.contains(QLatin1String(" yes ")), qPrintable(line));
    }
    // The order of the fonts does not matter, but the comparison is exact: a third face, or one
    // face embedded twice, fails.
    faces.sort();
    QCOMPARE(faces, (QStringList{QStringLiteral("LiberationSans"),
                                 QStringLiteral("LiberationSans-Bold")}));
    // Subsets of the characters used: each whole face alone is over 300 KiB.
    QVERIFY2(QFileInfo(sheet).size() < 150 * 1024,
             qPrintable(QStringLiteral("%1 bytes").arg(QFileInfo(sheet).size())));
}

// One tool for each test: rendering, word boxes and fonts.
KESTRIN1_SHEET_TEST_MAIN(SheetScaleTest, QCoreApplication, QStringLiteral("pdftoppm"),
                         QStringLiteral("pdftotext"), QStringLiteral("pdffonts"))
#include "tst_sheet_scale.moc"
