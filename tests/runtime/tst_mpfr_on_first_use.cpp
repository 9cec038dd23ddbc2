// On Linux the program loads MPFR when the first oblique exercise asks for a sine, not at
// start-up; where it cannot be loaded, the pupil reads why in an error box.

#include "test_support.h"

#include "app/kestrin1.h"

#include <QMessageBox>
#include <QTableWidget>
#include <QtTest>

namespace {

// Whether the process has the named library mapped, by its file name in /proc/self/maps.
bool mapped(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qFatal("cannot read /proc/self/maps");
    }
    return maps.readAll().contains('/' + name);
}

// Set for the copy of this program that starts without a loadable MPFR.
constexpr char ChildVariable[] = "KESTRIN1_MPFR_CHILD";

// The child: shows the window, answers a Pythagorean exercise right, starts an oblique exercise
// twice, then answers a Pythagorean one right again. It prints the first error box's title, icon
// and text, then the title and the evaluation table after the last check, one to a line.
int reportWithoutMpfr()
{
    pictureFolder pictures;
    auto window = shownWindow();
    if (!window) {
        return 2;
    }
    const auto answerPythagorean = [&window] {
        selectTypes(*window, {0});
        const bool refused = pressButton(*window).shown;
        answerOpenFields(*window);
        return !refused && !pressButton(*window).shown;
    };
    if (!answerPythagorean()) {
        return 3;
    }
    selectTypes(*window, {3});
    const SeenMessageBox seen = pressButton(*window);
    if (!seen.shown || !pressButton(*window).shown) {
        return 4;
    }
    if (!answerPythagorean()) {
        return 5;
    }
    QTextStream out(stdout);
    out << seen.title << '\n' << seen.icon << '\n' << seen.text << '\n';
    out << window->laQuestion->text() << '\n';
    for (int row = 0; row < window->sgEval->rowCount(); ++row) {
        out << window->sgEval->item(row, 1)->text() << '\n';
    }
    return 0;
}

// What the child printed, one line each, when it ran with `libraries` first in the loader's
// path.
QStringList runWithout(const QString &libraries)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        qWarning("child exit %d: %s", child.exitCode(),
                 qPrintable(QString::fromLocal8Bit(child.readAllStandardError())));
        return {};
    }
    return QString::fromUtf8(child.readAllStandardOutput()).split('\n');
}

} // namespace

class MpfrOnFirstUseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedByTheFirstObliqueExercise();
    void missingLibraryIsReported_data();
    void missingLibraryIsReported();
};

void MpfrOnFirstUseTest::initTestCase()
{
#ifndef Q_OS_LINUX
    QSKIP("MPFR is linked in statically here");
#endif
}

void MpfrOnFirstUseTest::loadedByTheFirstObliqueExercise()
{
    pictureFolder pictures;
    auto window = shownWindow();
    QVERIFY(window);
    // The window is shown, waiting for Start.
    QVERIFY(!mapped("libmpfr.so.6"));
    QVERIFY(!mapped("libgmp.so.10"));
    selectTypes(*window, {3});
    const SeenMessageBox seen = pressButton(*window);
    QVERIFY2(!seen.shown, qPrintable(seen.text));
    QCOMPARE(window->exerciseType(), 3);
    QVERIFY(mapped("libmpfr.so.6"));
    QVERIFY(mapped("libgmp.so.10"));
}

void MpfrOnFirstUseTest::missingLibraryIsReported_data()
{
    QTest::addColumn<QString>("library"); // empty: a file that is no library
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a library") << QString() << "invalid ELF header";
#ifdef KESTRIN1_NOT_MPFR
    QTest::newRow("no MPFR functions")
        << QStringLiteral(KESTRIN1_NOT_MPFR) << "undefined symbol: mpfr_get_emin";
#endif
}

// The box names the library and the loader's reason, and the Starts whose exercise could not be
// made count nothing: the table and the title go on from the exercise before.
void MpfrOnFirstUseTest::missingLibraryIsReported()
{
    QFETCH(QString, library);
    QFETCH(QString, reason);
    // The dynamic loader looks in LD_LIBRARY_PATH first, and refuses what it finds there.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString found = folder.filePath(QStringLiteral("libmpfr.so.6"));
    if (library.isEmpty()) {
        QFile fake(found);
        QVERIFY(fake.open(QIODevice::WriteOnly));
        QVERIFY(fake.write(QByteArray(4096, 'x')) == 4096);
    } else {
        QVERIFY(QFile::copy(library, found));
    }

    const QStringList lines = runWithout(folder.path());
    QVERIFY2(lines.size() >= 8, qPrintable(lines.join('|')));
    QCOMPARE(lines[0], QStringLiteral("Kestrin1"));
    QCOMPARE(lines[1].toInt(), int(QMessageBox::Critical));
    QVERIFY2(lines[2].contains(found) && lines[2].contains(reason), qPrintable(lines[2]));
    QCOMPARE(lines[3], QStringLiteral("Exercice 2: Pythagorean theorem."));
    QCOMPARE(lines.mid(4, 4), QStringList({"    2", "    2", "    0", " 100%"}));
}

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIsSet(ChildVariable)) {
        return reportWithoutMpfr();
    }
    MpfrOnFirstUseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mpfr_on_first_use.moc"
