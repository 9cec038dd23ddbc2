// What a pupil may type, paste or leave in the working folder to break the check: markup in an
// entry, entries far too long for a box, and picture names that are not regular files. None of
// them may change what a box shows, open anything, hang or crash; and the result pictures are
// found in the installed data folder when the working folder has none.

#include "test_support.h"

#include "app/kestrin1.h"
#include "widgets/message_box.h"
#include "evaluation/result_picture.h"
#include "exercise/format_value.h"
#include "figure/image_view.h"
#include "runtime/errors.h"
#include "runtime/random.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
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

const QChar Ellipsis(0x2026);

QString invalidFloat(const QString &entry)
{
    return u'"' + entry + QStringLiteral("\" is an invalid float");
}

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

// The one open field of a Pythagorean-theorem exercise and its value.
QLineEdit *askedField(TfKestrin &window, double &value)
{
    for (int c = 0; c < 3; ++c) {
        QLineEdit *edit = window.edits()[0][c];
        if (!edit->isReadOnly()) {
            value = window.values()[0][c];
            return edit;
        }
    }
    return nullptr;
}

// A window with a first exercise checked right and a second one open.
std::unique_ptr<TfKestrin> windowAtSecondExercise()
{
    RandSeed(20261222);
    auto window = makeWindow();
    pressButton(*window);
    double value = 0;
    if (QLineEdit *field = askedField(*window, value)) {
        field->setText(FormatValue(value));
    }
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

class HostileInputTest : public QObject
{
    Q_OBJECT

private slots:
    void entryShownAsTyped_data();
    void entryShownAsTyped();
    void otherBoxesArePlainText_data();
    void otherBoxesArePlainText();
    void longEntryFitsTheScreen_data();
    void longEntryFitsTheScreen();
    void fittedText_data();
    void fittedText();
    void pictureThatIsNoFile_data();
    void pictureThatIsNoFile();
    void picturesFromTheDataFolder_data();
    void picturesFromTheDataFolder();
};

void HostileInputTest::entryShownAsTyped_data()
{
    QTest::addColumn<QString>("entry");

    QString nested;
    for (int level = 0; level < 22; ++level) {
        nested += QStringLiteral("<table><tr><td>");
    }
    QTest::newRow("bold") << "<b>Hello</b>";
    QTest::newRow("entities") << "&lt;b&gt; &amp; &nbsp; &#65;";
    QTest::newRow("link") << "<a href=\"file:///etc/passwd\">click</a>";
    QTest::newRow("image") << "<img src=\"/dev/zero\">";
    QTest::newRow("tables 22 deep") << nested;
    QTest::newRow("html document") << "<html><head><style>*{font-size:90px}</style></head>x";
    QTest::newRow("control characters") << QString("1\a2\x1b[31m3\b4\t5\v6\f7");
    QTest::newRow("line breaks") << "1\n2\r\n3\u20284";
    QTest::newRow("right-to-left override") << QString::fromUtf8("12\u202E5.3 fo\u200F");
    QTest::newRow("right-to-left text") << QString::fromUtf8("\u05D0\u05D1 12.5 \u0627");
    QTest::newRow("ellipsis typed") << QString::fromUtf8("1\u20262");
}

void HostileInputTest::entryShownAsTyped()
{
    QFETCH(QString, entry);

    pictureFolder pictures;
    auto window = windowAtSecondExercise();
    QCOMPARE(window->btTest->text(), QString("Check"));
    double value = 0;
    QLineEdit *field = askedField(*window, value);
    QVERIFY(field);
    field->setText(entry);
    QCOMPARE(field->text(), entry);
    const QStringList tableBefore = evaluationColumn(*window);

    const SeenMessageBox seen = pressButton(*window);
    QVERIFY(seen.shown);
    QCOMPARE(seen.textFormat, int(Qt::PlainText));
    QCOMPARE(seen.text, invalidFloat(entry));
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    checkNothingDone(*window, tableBefore);
}

void HostileInputTest::otherBoxesArePlainText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("start"); // how the text begins

    QTest::newRow("About") << "About"
                           << "Numerical trigonometry: Triangles.\r\n";
    QTest::newRow("no type selected") << "no type"
                                      << "You must select at least one exercise type!";
}

void HostileInputTest::otherBoxesArePlainText()
{
    QFETCH(QString, box);
    QFETCH(QString, start);

    auto window = makeWindow();
    SeenMessageBox seen;
    if (box == QLatin1String("About")) {
        seen = runClosingMessageBox([&] { window->mHelpAbout->trigger(); });
    } else {
        selectTypes(*window, {});
        seen = pressButton(*window);
    }
    QVERIFY(seen.shown);
    QCOMPARE(seen.textFormat, int(Qt::PlainText));
    QVERIFY2(seen.text.startsWith(start), qPrintable(seen.text));
    QVERIFY(seen.available.contains(seen.frame));
}

void HostileInputTest::longEntryFitsTheScreen_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("shortened");

    QString words;
    while (words.size() < 3 << 20) {
        words += QStringLiteral("The hypotenuse is 34.176 units long. ");
    }
    QString nested;
    for (int level = 0; level < 3000; ++level) {
        nested += QStringLiteral("<table><tr><td>");
    }
    QTest::newRow("1 MB of words") << words.left(1 << 20) << true;
    QTest::newRow("3 MB of words") << words.left(3 << 20) << true;
    QTest::newRow("1 MB of one digit") << QString(1 << 20, u'7') << true;
    QTest::newRow("3 MB of one digit") << QString(3 << 20, u'7') << true;
    QTest::newRow("line breaks") << QString(100000, u'\n') << true;
    QTest::newRow("tables 3000 deep") << nested << true;
    QTest::newRow("faces") << QString::fromUtf8("\U0001F600").repeated(50000) << true;
    // Thirty lines of a narrow box: shown whole.
    QTest::newRow("words that fit") << words.left(1500) << false;
}

void HostileInputTest::longEntryFitsTheScreen()
{
    QFETCH(QString, entry);
    QFETCH(bool, shortened);

    pictureFolder pictures;
    auto window = windowAtSecondExercise();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    double value = 0;
    QLineEdit *field = askedField(*window, value);
    QVERIFY(field);
    field->setText(entry);
    QCOMPARE(field->text().size(), entry.size());

    const SeenMessageBox seen = pressButton(*window);
    QVERIFY(seen.shown);
    QVERIFY2(seen.available.contains(seen.frame), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                                 .arg(seen.frame.x())
                                                                 .arg(seen.frame.y())
                                                                 .arg(seen.frame.width())
                                                                 .arg(seen.frame.height())));
    QVERIFY(seen.text.endsWith(QStringLiteral("\" is an invalid float")));
    const QString message = invalidFloat(entry);
    if (shortened) {
        QVERIFY(seen.text.size() < message.size());
        QVERIFY2(showsMessage(seen.text, message), qPrintable(seen.text.left(200)));
    } else {
        QCOMPARE(seen.text, message);
    }
    QCOMPARE(window->btTest->text(), QString("Check"));
    QCOMPARE(window->correctCount(), 1);
}

void HostileInputTest::fittedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wrapWidth");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("lines"); // the room's height in lines
    QTest::addColumn<bool>("whole");

    const QString face = QString::fromUtf8("\U0001F600");
    const QString sentence = QStringLiteral("The hypotenuse is 34.176 units long. ");
    QTest::newRow("short") << invalidFloat("abc") << 300 << 600 << 5 << true;
    QTest::newRow("one line exactly") << QString(40, u'x') << 300 << 300 << 1 << true;
    QTest::newRow("words over too many lines")
        << invalidFloat(sentence.repeated(40)) << 300 << 600 << 5 << false;
    // The box cuts off a word wider than itself; the lines are what must fit.
    QTest::newRow("word too wide") << invalidFloat(QString(300, u'7')) << 300 << 600 << 2 << true;
    QTest::newRow("words too wide")
        << invalidFloat(QString(300, u'7') + " 7").repeated(3) << 300 << 600 << 5 << false;
    QTest::newRow("line breaks") << invalidFloat(QString(200, u'\n')) << 300 << 600 << 20 << false;
    QTest::newRow("surrogate pairs")
        << invalidFloat(face.repeated(1001)) << 300 << 600 << 3 << false;
    QTest::newRow("too short to shorten") << QString(34, u'\n') << 300 << 600 << 2 << true;
}

void HostileInputTest::fittedText()
{
    QFETCH(QString, text);
    QFETCH(int, wrapWidth);
    QFETCH(int, maxWidth);
    QFETCH(int, lines);
    QFETCH(bool, whole);

    const QFontMetrics metrics(QApplication::font());
    // Room for that many lines as they are laid out: a line may be a fraction of a pixel taller
    // than the rounded line spacing (with the fonts of the windows platform it is).
    const int linesHigh = metrics
                              .boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::AlignLeft,
                                            QString(lines - 1, u'\n'))
                              .height();
    const MessageRoom room{wrapWidth, maxWidth, linesHigh + 1};
    const QString fitted = fitMessageText(text, metrics, room);
    if (whole) {
        QCOMPARE(fitted, text);
        return;
    }
    QVERIFY(fitted.size() < text.size());
    QVERIFY2(showsMessage(fitted, text), qPrintable(fitted));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20),
                                              Qt::AlignLeft | Qt::TextWordWrap, fitted);
    QVERIFY(bounds.height() <= room.maxHeight);
    // No surrogate is left without its pair around the cut.
    const qsizetype cut = fitted.lastIndexOf(Ellipsis);
    QVERIFY(cut >= 1);
    QVERIFY(!fitted.at(cut - 1).isHighSurrogate());
    QVERIFY(!fitted.at(cut + 1).isLowSurrogate());
}

void HostileInputTest::pictureThatIsNoFile_data()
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

void HostileInputTest::pictureThatIsNoFile()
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
    double value = 0;
    QLineEdit *field = askedField(*window, value);
    QVERIFY(field);
    field->setText(forCorrect ? FormatValue(value) : QStringLiteral("-1"));

    const SeenMessageBox seen = pressButton(*window);
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, cannotOpen(name));
    checkNothingDone(*window, tableBefore);
}

void HostileInputTest::picturesFromTheDataFolder_data()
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

void HostileInputTest::picturesFromTheDataFolder()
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

QTEST_MAIN(HostileInputTest)
#include "tst_hostile_input.moc"
