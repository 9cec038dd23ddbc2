// What a pupil may leave in the working folder under a result picture's name: a folder, a FIFO,
// a socket or links to them. None of them may open anything, hang or crash: the check ends on
// the file error with nothing done. And the result pictures are found in the installed data
// folder when the working folder has none.

#include "test_support.h"

#include "app/kestrin1.h"
#include "evaluation/result_picture.h"
#include "figure/image_view.h"
#include "runtime/errors.h"
#include "runtime/random.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

QString cannotOpen(const QString &name)
{
    return QStringLiteral("Unable to open file \"%1\"").arg(name);
}

QStringList evaluationColumn(const TfKestrin &window)
{
    QStringList column;
    for (int row = 0; row < 4; ++row) {
        column << window.sgEval->item(row, 1)->text();
    }
    return column;
}

// A window with a first exercise checked right and a second one open.
std::unique_ptr<TfKestrin> windowAtSecondExercise()
{
    auto window = makeWindow();
    RandSeed(20261222);
    pressButton(*window);
    answerOpenFields(*window);
    pressButton(*window);
    pressButton(*window);
    return window;
}

// The check ended on its error with nothing done: the exercise stays open and uncounted.
void checkNothingDone(const TfKestrin &window, const QStringList &tableBefore)
{
    QCOMPARE(window.btTest->text(), QString("Check"));
    QCOMPARE(window.exercises(), 2);
    QCOMPARE(window.correctCount(), 1);
    QVERIFY(window.imEval->picture().isNull());
    QCOMPARE(evaluationColumn(window), tableBefore);
}

// What happens in the working folder under a picture's name.
enum class Thing { Fifo, Socket, DeviceLink, Folder, FolderLink, FifoLink };

// Makes `thing` at `path`; false if the system does not allow it. Windows has only folders of
// these: no FIFOs or sockets in a folder, and its links are shortcut files.
bool make(Thing thing, const QString &path)
{
#ifdef Q_OS_WIN
    return thing == Thing::Folder && QDir().mkdir(path);
#else
    const QByteArray name = QFile::encodeName(path);
    switch (thing) {
    case Thing::Fifo:
        return ::mkfifo(name.constData(), 0600) == 0;
    case Thing::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path) {
            return false;
        }
        std::memcpy(address.sun_path, name.constData(), name.size());
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd); // the socket file stays
        return bound;
    }
    case Thing::DeviceLink:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Thing::Folder:
        return QDir().mkdir(path);
    case Thing::FolderLink:
        return QDir().mkdir(path + QStringLiteral(".d")) &&
               QFile::link(path + QStringLiteral(".d"), path);
    case Thing::FifoLink:
        return ::mkfifo(QFile::encodeName(path + QStringLiteral(".fifo")).constData(), 0600) == 0 &&
               QFile::link(path + QStringLiteral(".fifo"), path);
    }
    return false;
#endif
}

#ifdef Q_OS_WIN
// No FIFO to release.
class FifoRelease
{
public:
    explicit FifoRelease(const QString &) {}
};
#else
// Opens every FIFO of `folder` for writing after a few seconds, so that a check that blocks in
// open() is released and fails instead of hanging the test.
class FifoRelease
{
public:
    explicit FifoRelease(const QString &folder)
        : releaser([this, folder] {
              for (int tenth = 0; tenth < 30 && !done; ++tenth) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
              if (done) {
                  return;
              }
              for (const QString &name : QDir(folder).entryList(QDir::System)) {
                  // Read and write: it never waits for a reader itself.
                  const int fd = ::open(QFile::encodeName(folder + u'/' + name).constData(),
                                        O_RDWR | O_NONBLOCK);
                  if (fd >= 0) {
                      ::close(fd);
                  }
              }
          })
    {
    }
    ~FifoRelease()
    {
        done = true;
        releaser.join();
    }

private:
    std::atomic<bool> done{false};
    std::thread releaser;
};
#endif

} // namespace

class ResultPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void pictureThatIsNoFile_data();
    void pictureThatIsNoFile();
    void picturesFromTheDataFolder_data();
    void picturesFromTheDataFolder();
};

void ResultPicturesTest::pictureThatIsNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Thing>("thing");

    for (const char *name : {"false.png", "correct.png"}) {
        const QString n = QString::fromLatin1(name);
        QTest::addRow("%s folder", name) << n << Thing::Folder;
#ifndef Q_OS_WIN
        QTest::addRow("%s FIFO", name) << n << Thing::Fifo;
        QTest::addRow("%s socket", name) << n << Thing::Socket;
        QTest::addRow("%s link to /dev/zero", name) << n << Thing::DeviceLink;
        QTest::addRow("%s link to a folder", name) << n << Thing::FolderLink;
        QTest::addRow("%s link to a FIFO", name) << n << Thing::FifoLink;
#endif
    }
}

void ResultPicturesTest::pictureThatIsNoFile()
{
    QFETCH(QString, name);
    QFETCH(Thing, thing);

    pictureFolder pictures;
    auto window = windowAtSecondExercise();
    QVERIFY(QFile::remove(pictures.path() + u'/' + name));
    QVERIFY(make(thing, pictures.path() + u'/' + name));
    const FifoRelease release(pictures.path());
    const bool forCorrect = name == QLatin1String("correct.png");
    const QStringList tableBefore = evaluationColumn(*window);
    // A Pythagorean-theorem exercise asks for one side; -1 is never it.
    const QList<OpenField> open = answerOpenFields(*window);
    QCOMPARE(open.size(), 1);
    if (!forCorrect) {
        open.front().edit->setText(QStringLiteral("-1"));
    }

    const SeenMessageBox seen = pressButton(*window);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, cannotOpen(name));
    checkNothingDone(*window, tableBefore);
}

void ResultPicturesTest::picturesFromTheDataFolder_data()
{
    QTest::addColumn<QString>("working"); // what the working folder has: "picture", "FIFO", ""
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("message"); // empty: the picture loads
    QTest::addColumn<QString>("from");    // the asset the loaded picture must be
    QTest::addColumn<QString>("program"); // the name of the program's folder

    const QString bin = QStringLiteral("bin");
    QTest::newRow("working folder only") << "picture" << false << QString() << "correct.png" << bin;
    QTest::newRow("installed only") << "" << true << QString() << "false.png" << bin;
    QTest::newRow("both: the working folder wins")
        << "picture" << true << QString() << "correct.png" << bin;
    QTest::newRow("neither") << "" << false << cannotOpen("false.png") << QString() << bin;
    // Something under the name is not missing: it is refused, not passed over.
    QTest::newRow("folder in the working folder")
        << "folder" << true << cannotOpen("false.png") << QString() << bin;
#ifndef Q_OS_WIN
    QTest::newRow("FIFO in the working folder")
        << "FIFO" << true << cannotOpen("false.png") << QString() << bin;
#endif
    // Letters that no single ANSI code page of Windows holds all of.
    QTest::newRow("installed under a name in Greek and Cyrillic")
        << "" << true << QString() << "false.png" << QStringLiteral(u"Πρόγραμμα Программа");
}

void ResultPicturesTest::picturesFromTheDataFolder()
{
    QFETCH(QString, working);
    QFETCH(bool, installed);
    QFETCH(QString, message);
    QFETCH(QString, from);
    QFETCH(QString, program);

    // The working folder's false.png is a copy of correct.png, to tell where it was read from.
    pictureFolder folder(false, false);
    const QString assets = assetsFolder();
    if (working == QLatin1String("picture")) {
        QVERIFY(QFile::copy(assets + "/correct.png", folder.path() + "/false.png"));
    } else if (working == QLatin1String("FIFO")) {
        QVERIFY(make(Thing::Fifo, folder.path() + "/false.png"));
    } else if (working == QLatin1String("folder")) {
        QVERIFY(make(Thing::Folder, folder.path() + "/false.png"));
    }
    const FifoRelease release(folder.path());
    QTemporaryDir prefix;
    const QString programFolder = prefix.path() + u'/' + program;
    QVERIFY(QDir().mkpath(programFolder));
    if (installed) {
#ifdef Q_OS_WIN
        const QString data = programFolder;
#else
        const QString data = prefix.path() + "/share/kestrin1";
#endif
        QVERIFY(QDir().mkpath(data));
        QVERIFY(QFile::copy(assets + "/false.png", data + "/false.png"));
    }

    ImageView image;
    try {
        loadPicture(&image, QStringLiteral("false.png"), programFolder);
    } catch (const FileError &error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
        QVERIFY(image.picture().isNull());
        return;
    }
    QVERIFY2(message.isEmpty(), "the picture loaded");
    ImageView reference;
    reference.setPicture(QImage(assets + u'/' + from));
    QVERIFY(!image.picture().isNull());
    QCOMPARE(image.picture(), reference.picture());
}

QTEST_MAIN(ResultPicturesTest)
#include "tst_result_pictures.moc"
