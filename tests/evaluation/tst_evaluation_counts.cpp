// The evaluation table shows every digit of a count of up to five digits, at every scale of the
// screen; a count that fits the cell with its leading blanks is drawn as it is laid out.

#include "test_support.h"

#include "app/kestrin1.h"
#include "evaluation/evaluation_table.h"

#include <QProcess>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QtTest>

namespace {

// Set for the copy of this program that draws the table at the scale it names.
constexpr char ChildVariable[] = "KESTRIN1_COUNTS_CHILD";

// What the cell of the exercises' count shows for `n`.
QImage cellFor(TfKestrin &window, std::int32_t n, const QString &suffix = QString())
{
    QTableWidget *grid = window.sgEval;
    QTableWidgetItem *item = grid->item(0, 1);
    item->setText(FormatCount(n, suffix));
    const QRect cell = grid->visualItemRect(item);
    return grid->viewport()->grab(cell).toImage();
}

// `n` with its digit at `place` (0 the last) changed.
std::int32_t otherDigit(std::int32_t n, int place)
{
    std::int32_t unit = 1;
    for (int i = 0; i < place; ++i) {
        unit *= 10;
    }
    const std::int32_t digit = n / unit % 10;
    return n + (digit == 1 ? 3 : 1 - digit) * unit;
}

// The child's checks; prints what failed, one line each, and exits 1 when anything did.
int checkCounts()
{
    auto window = shownWindow();
    if (!window) {
        return 2;
    }
    QTextStream out(stdout);
    int failures = 0;
    // Every digit of the count changes what its cell shows: none is cut off or elided.
    for (const std::int32_t n : {7, 42, 100, 999, 1000, 2000, 1234, 9999, 10000, 54321, 99999}) {
        const QImage shown = cellFor(*window, n);
        for (int place = 0; place < QString::number(n).size(); ++place) {
            const std::int32_t other = otherDigit(n, place);
            if (cellFor(*window, other) == shown) {
                out << n << " and " << other << " look the same\n";
                ++failures;
            }
        }
    }
    // A count that fits with its blanks is drawn as any item's text is.
    QAbstractItemDelegate *counts = window->sgEval->itemDelegateForColumn(1);
    QStyledItemDelegate plain;
    for (const QString suffix : {"", "%"}) {
        for (const std::int32_t n : {0, 7, 42, 100, 999}) {
            if (!suffix.isEmpty() && n > 100) {
                continue;
            }
            const QImage shown = cellFor(*window, n, suffix);
            window->sgEval->setItemDelegateForColumn(1, &plain);
            const QImage plainly = cellFor(*window, n, suffix);
            window->sgEval->setItemDelegateForColumn(1, counts);
            if (shown != plainly) {
                out << FormatCount(n, suffix) << " is drawn otherwise than plain text\n";
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

class EvaluationCountsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyDigitShown_data();
    void everyDigitShown();
};

void EvaluationCountsTest::everyDigitShown_data()
{
    QTest::addColumn<QString>("scale");
    for (const char *scale : {"1", "1.25", "1.5", "1.75", "2", "3"}) {
        QTest::newRow(scale) << QString::fromLatin1(scale);
    }
}

void EvaluationCountsTest::everyDigitShown()
{
    QFETCH(QString, scale);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    const QString report = QString::fromUtf8(child.readAllStandardOutput()) +
                           QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(report));
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(ChildVariable)) {
        pictureFolder pictures;
        return checkCounts();
    }
    EvaluationCountsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_evaluation_counts.moc"
