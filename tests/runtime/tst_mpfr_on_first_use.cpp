// On Linux the program loads MPFR when the first oblique exercise asks for a sine, not at
// start-up; where it cannot be loaded, the pupil reads why in an error box.

#include "test_support.h"

#include "app/kestrin1.h"

#include <QMessageBox>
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

// The child: shows the window, starts an oblique exercise, and prints the error box's title,
// icon and text, one to a line.
int reportWithoutMpfr()
{
    pictureFolder pictures;
    auto window = shownWindow();
    if (!window) {
        return 2;
    }
    selectTypes(*window, {3});
    const SeenMessageBox seen = pressButton(*window);
    if (!seen.shown) {
        return 3;
    }
    QTextStream(stdout) << seen.title << '\n' << seen.icon << '\n' << seen.text << '\n';
    return 0;
}

} // namespace

class MpfrOnFirstUseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadedByTheFirstObliqueExercise();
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

void MpfrOnFirstUseTest::missingLibraryIsReported()
{
    // The dynamic loader looks in LD_LIBRARY_PATH first, and refuses what it finds there.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile fake(folder.filePath(QStringLiteral("libmpfr.so.6")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    QVERIFY(fake.write(QByteArray(4096, 'x')) == 4096);
    fake.close();

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), folder.path());
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QString error = QString::fromLocal8Bit(child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, qPrintable(error));
    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split('\n');
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join('|')));
    QCOMPARE(lines[0], QStringLiteral("Kestrin1"));
    QCOMPARE(lines[1].toInt(), int(QMessageBox::Critical));
    QVERIFY2(lines[2].contains(fake.fileName()) && lines[2].contains("invalid ELF header"),
             qPrintable(lines[2]));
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
