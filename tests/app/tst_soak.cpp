// Many exercise cycles in one process over all five types, answered right, wrong, empty or with
// a refused entry in a fixed mix: the counters and the evaluation table must equal a count kept
// here, no error box may stay open, and memory must not grow once the program has warmed up.
// KESTRIN1_SOAK_CYCLES sets the number of cycles (tools/soak runs 100 000).

#include "test_support.h"

#include "app/kestrin1.h"
#include "runtime/format_value.h"
#include "runtime/number_settings.h"
#include "runtime/random.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest>

#include <cmath>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace {

enum class Answer {
    Right,
    Wrong,          // one field off by one
    Empty,          // every open field left empty, read as 0
    NotANumber,     // "abc"
    Overflow,       // "1e400" reads as infinity, which cannot be rounded
    Infinite,       // "Inf"
    TooLong,        // 300 characters
    OtherSeparator, // the decimal separator of the other number settings
};

// The fixed mix, repeated: half right, the rest spread over the other answers.
constexpr Answer Mix[] = {Answer::Right,    Answer::Right,      Answer::Wrong,
                          Answer::Empty,    Answer::NotANumber, Answer::Right,
                          Answer::Overflow, Answer::Wrong,      Answer::Infinite,
                          Answer::TooLong,  Answer::Right,      Answer::OtherSeparator};

const NumberSettings PointSettings{u'.', u','};
const NumberSettings CommaSettings{u',', u'.'};

// The resident size in KiB, or -1 where the system does not tell it (it is read from /proc).
long residentKilobytes()
{
#ifdef Q_OS_WIN
    return -1;
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
#endif
}

// The table's layout, written out here: right-aligned in five, a count of 1000 or more after
// two spaces.
QString countText(long n)
{
    return n < 1000 ? QStringLiteral("%1").arg(n, 5) : QStringLiteral("  %1").arg(n);
}

// The shown value in hundredths, read with the C locale rather than the program's conversion.
double shownHundredths(double value)
{
    QString shown = FormatValue(value);
    shown.replace(CurrentNumberSettings().decimalSeparator, u'.');
    return std::nearbyint(QLocale::c().toDouble(shown) * 100);
}

// The offscreen platform warns on every message box it shows; thousands of boxes would bury
// the log.
QtMessageHandler previousHandler = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg &&
        message == QLatin1String("This plugin does not support propagateSizeHints()")) {
        return;
    }
    previousHandler(type, context, message);
}

int openMessageBoxes()
{
    int boxes = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        boxes += qobject_cast<QMessageBox *>(widget) != nullptr;
    }
    return boxes;
}

} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(dropSizeHintWarnings); }
    void cleanup() { SetNumberSettings(NumberSettings{}); }
    void countsStayTrueAndMemoryFlat();
};

void SoakTest::countsStayTrueAndMemoryFlat()
{
    bool given = false;
    const int cycles = qEnvironmentVariableIntValue("KESTRIN1_SOAK_CYCLES", &given);
    const int total = given && cycles > 0 ? cycles : 3000;
    const int warmUp = std::min(1000, total / 2);

    pictureFolder pictures;
    const QImage correctPicture(pictures.path() + "/correct.png");
    const QImage falsePicture(pictures.path() + "/false.png");
    QVERIFY(!correctPicture.isNull() && !falsePicture.isNull());

    auto window = makeWindow();
    selectTypes(*window, {0, 1, 2, 3, 4});
    RandSeed(20261222);

    int exercises = 0;
    int correct = 0;
    long refusals = 0;
    std::array<long, 5> perType{};
    long rssAfterWarmUp = 0;
    QElapsedTimer clock;
    clock.start();

    for (int cycle = 0; cycle < total; ++cycle) {
        // The settings change between exercises, every 500 of them.
        SetNumberSettings((cycle / 500) % 2 ? CommaSettings : PointSettings);
        const QChar otherSeparator = (cycle / 500) % 2 ? u'.' : u',';

        SeenMessageBox seen = pressButton(*window);
        QVERIFY2(!seen.shown, qPrintable(QString("cycle %1: %2").arg(cycle).arg(seen.text)));
        ++exercises;
        ++perType[window->exerciseType()];
        QCOMPARE(window->btTest->text(), QString("Check"));

        const QList<OpenField> fields = answerOpenFields(*window);
        QVERIFY2(!fields.isEmpty(), qPrintable(QString("cycle %1 has no open field").arg(cycle)));
        auto valueOf = [&window](const OpenField &field) {
            return window->values()[field.row][field.column];
        };

        const Answer answer = Mix[cycle % std::size(Mix)];
        QLineEdit *first = fields.front().edit;
        const QString rightText = first->text();
        bool judgedRight = true;
        QString refusal;
        bool shortened = false;
        switch (answer) {
        case Answer::Right:
            break;
        case Answer::Wrong:
            first->setText(FormatValue(valueOf(fields.front()) + 1));
            judgedRight = false;
            break;
        case Answer::Empty:
            for (const OpenField &field : fields) {
                field.edit->clear();
                judgedRight = judgedRight && shownHundredths(valueOf(field)) == 0;
            }
            break;
        case Answer::NotANumber:
            first->setText(QStringLiteral("abc"));
            refusal = QStringLiteral("\"abc\" is an invalid float");
            break;
        case Answer::Overflow:
            first->setText(QStringLiteral("1e400"));
            refusal = QStringLiteral("Invalid floating point operation");
            break;
        case Answer::Infinite:
            first->setText(QStringLiteral("Inf"));
            refusal = QStringLiteral("Invalid floating point operation");
            break;
        case Answer::TooLong:
            first->setText(QString(300, u'7'));
            refusal = u'"' + QString(300, u'7') + QStringLiteral("\" is an invalid float");
            // One word wider than the box: shown as its start and its end.
            shortened = true;
            break;
        case Answer::OtherSeparator: {
            QString text = rightText;
            text.replace(CurrentNumberSettings().decimalSeparator, otherSeparator);
            if (!text.contains(otherSeparator)) {
                text += otherSeparator + QStringLiteral("0");
            }
            first->setText(text);
            refusal = u'"' + text + QStringLiteral("\" is an invalid float");
            break;
        }
        }

        QStringList tableBefore;
        for (int row = 0; row < 4; ++row) {
            tableBefore << window->sgEval->item(row, 1)->text();
        }
        seen = pressButton(*window);
        if (!refusal.isEmpty()) {
            ++refusals;
            QVERIFY2(seen.shown, qPrintable(QString("cycle %1: no error box").arg(cycle)));
            if (shortened) {
                QVERIFY2(seen.text != refusal && showsMessage(seen.text, refusal),
                         qPrintable(seen.text));
            } else {
                QCOMPARE(seen.text, refusal);
            }
            QCOMPARE(seen.icon, int(QMessageBox::Critical));
            // Nothing of the check was done: the pupil mends the entry and checks again.
            QCOMPARE(window->btTest->text(), QString("Check"));
            QCOMPARE(window->correctCount(), correct);
            QVERIFY(window->imEval->picture().isNull());
            for (int row = 0; row < 4; ++row) {
                QCOMPARE(window->sgEval->item(row, 1)->text(), tableBefore[row]);
            }
            first->setText(rightText);
            seen = pressButton(*window);
        }
        QVERIFY2(!seen.shown, qPrintable(QString("cycle %1: %2").arg(cycle).arg(seen.text)));
        QCOMPARE(openMessageBoxes(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        correct += judgedRight;

        QCOMPARE(window->btTest->text(), QString("Next"));
        QCOMPARE(window->exercises(), exercises);
        QVERIFY2(window->correctCount() == correct,
                 qPrintable(QString("cycle %1 (type %2, answer %3): %4 correct, counted %5")
                                .arg(cycle)
                                .arg(window->exerciseType())
                                .arg(int(answer))
                                .arg(window->correctCount())
                                .arg(correct)));
        QVERIFY(window->imEval->picture() == (judgedRight ? correctPicture : falsePicture));
        const double rate = std::nearbyint(100.0 * double(correct) / double(exercises));
        QCOMPARE(window->sgEval->item(0, 1)->text(), countText(exercises));
        QCOMPARE(window->sgEval->item(1, 1)->text(), countText(correct));
        QCOMPARE(window->sgEval->item(2, 1)->text(), countText(exercises - correct));
        QCOMPARE(window->sgEval->item(3, 1)->text(), QStringLiteral("%1%").arg(long(rate), 4));

        if (cycle + 1 == warmUp) {
            rssAfterWarmUp = residentKilobytes();
        }
    }

    const long rssAtEnd = residentKilobytes();
    qInfo("%d cycles (%ld refused entries) in %.1f s; types %ld/%ld/%ld/%ld/%ld; RSS %ld KiB "
          "after %d cycles, %ld KiB at the end",
          total, refusals, clock.elapsed() / 1000.0, perType[0], perType[1], perType[2], perType[3],
          perType[4], rssAfterWarmUp, warmUp, rssAtEnd);
    for (long n : perType) {
        QVERIFY(n > 0);
    }
#if defined(Q_OS_WIN)
    qInfo("memory growth not judged: no /proc");
#elif defined(__SANITIZE_ADDRESS__)
    QVERIFY(rssAfterWarmUp > 0 && rssAtEnd > 0);
    // AddressSanitizer holds freed memory in quarantine, so RSS says nothing here.
    qInfo("memory growth not judged under AddressSanitizer");
#else
    QVERIFY(rssAfterWarmUp > 0 && rssAtEnd > 0);
    QVERIFY2(rssAtEnd - rssAfterWarmUp < 2048,
             qPrintable(QString("RSS grew by %1 KiB").arg(rssAtEnd - rssAfterWarmUp)));
#endif
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
