// The look of the main window: grabs at start-up and after an exercise of each type, compared
// pixel for pixel with the PNG references in tests/references/.
//
// Run with KESTRIN1_UPDATE_REFERENCES=1 in the environment to write the references from the
// current build instead of comparing; review the new pictures before committing them. The
// references hold this machine's fonts (fonts-dejavu-core), so another font set differs. On
// Windows the references are in references/windows/: the same faces and layout, but drawn by
// Qt's own FreeType with full hinting, where fontconfig asks for slight hinting on Linux (made
// under Wine by tools/windows).
//
// On a difference the grab and a diff picture (differing pixels in red over a faded grab) are
// kept in a temporary folder named in the failure message.

#include "test_support.h"

#include "app/kestrin1.h"
#include "runtime/number_settings.h"
#include "runtime/random.h"
#include "widgets/field_frame_style.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QtTest>

#include <memory>

namespace {

enum class Entries { Right, Wrong };

// tests/references/, beside this suite's folder.
QString referenceFolder()
{
    const QString references =
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../references"));
#ifdef Q_OS_WIN
    return QDir::cleanPath(references + QStringLiteral("/windows"));
#else
    return QDir::cleanPath(references);
#endif
}

bool updatingReferences()
{
    return qEnvironmentVariableIntValue("KESTRIN1_UPDATE_REFERENCES") == 1;
}

QImage grabWindow(TfKestrin &window)
{
    QCoreApplication::processEvents();
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The grab and, if they have the same size, a picture of where it differs from `reference`.
QImage diffPicture(const QImage &grab, const QImage &reference, qsizetype &differing)
{
    differing = 0;
    QImage diff(grab.size(), QImage::Format_RGB32);
    for (int y = 0; y < grab.height(); ++y) {
        const auto *g = reinterpret_cast<const QRgb *>(grab.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(reference.constScanLine(y));
        auto *d = reinterpret_cast<QRgb *>(diff.scanLine(y));
        for (int x = 0; x < grab.width(); ++x) {
            if (g[x] != r[x]) {
                ++differing;
                d[x] = qRgb(255, 0, 0);
            } else {
                const int grey = 192 + qGray(g[x]) / 4;
                d[x] = qRgb(grey, grey, grey);
            }
        }
    }
    return diff;
}

// Compares a grab with the reference of the same name, or writes the reference. Returns an
// empty string when they match, otherwise what differs and where the pictures were kept.
QString compareWithReference(const QImage &grab, const QString &name)
{
    const QString referencePath = referenceFolder() + QLatin1Char('/') + name + ".png";
    if (updatingReferences()) {
        QDir().mkpath(referenceFolder());
        return grab.save(referencePath) ? QString() : "cannot write " + referencePath;
    }
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull()) {
        return "no reference " + referencePath + " (KESTRIN1_UPDATE_REFERENCES=1 writes it)";
    }
    qsizetype differing = 0;
    QImage diff;
    if (reference.size() == grab.size()) {
        diff = diffPicture(grab, reference, differing);
        if (differing == 0) {
            return QString();
        }
    }
    const QString kept = QDir::temp().filePath(QStringLiteral("kestrin1-look-") +
                                               QString::number(QCoreApplication::applicationPid()));
    QDir().mkpath(kept);
    const QString grabPath = kept + QLatin1Char('/') + name + ".png";
    grab.save(grabPath);
    if (diff.isNull()) {
        return QStringLiteral("%1: grab %2x%3, reference %4x%5; grab in %6")
            .arg(name)
            .arg(grab.width())
            .arg(grab.height())
            .arg(reference.width())
            .arg(reference.height())
            .arg(grabPath);
    }
    const QString diffPath = kept + QLatin1Char('/') + name + "-diff.png";
    diff.save(diffPath);
    return QStringLiteral("%1: %2 pixels differ; grab %3, diff %4")
        .arg(name)
        .arg(differing)
        .arg(grabPath, diffPath);
}

// Types into every open field what the pupil sees as the answer; with Wrong, the last open
// field gets a 1 in front, which adds at least ten to its value.
void typeEntries(TfKestrin &window, Entries entries)
{
    const QList<OpenField> fields = answerOpenFields(window);
    if (!fields.isEmpty() && entries == Entries::Wrong) {
        QLineEdit *last = fields.back().edit;
        last->setText(QLatin1Char('1') + last->text());
    }
}

} // namespace

class WindowLookTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startUp();
    void afterExercise_data();
    void afterExercise();

private:
    std::unique_ptr<pictureFolder> pictures;
};

void WindowLookTest::initTestCase()
{
    // The references are of the offscreen platform at scale 1 in the Fusion style.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
    // The style the program installs at start-up.
    installFieldFrameStyle();
    // Values show with a point whatever the machine's locale.
    SetNumberSettings(NumberSettings{});
    // A steady caret, so that a grab never catches it switched off.
    QApplication::setCursorFlashTime(0);
    pictures = std::make_unique<pictureFolder>();
}

void WindowLookTest::startUp()
{
    auto window = shownWindow();
    QVERIFY(window);
    QCOMPARE(window->devicePixelRatio(), 1.0);
    const auto *style = qobject_cast<const FieldFrameStyle *>(QApplication::style());
    QVERIFY(style);
    const int copied = style->panelsCopied();
    const QString failure = compareWithReference(grabWindow(*window), "start-up");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Nine answer fields, all drawn through the cache.
    QVERIFY(style->panelsCopied() >= copied + 9);
}

void WindowLookTest::afterExercise_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("variant"); // oblique types: 0 acute, 1 obtuse at C; else -1
    QTest::addColumn<bool>("right");  // every answer right, or the last one wrong
    QTest::newRow("type-0") << 0 << 1u << -1 << true;
    QTest::newRow("type-1") << 1 << 2u << -1 << false;
    QTest::newRow("type-2") << 2 << 3u << -1 << true;
    QTest::newRow("type-3-acute") << 3 << 10u << 0 << false;
    QTest::newRow("type-3-obtuse") << 3 << 5u << 1 << true;
    QTest::newRow("type-4-acute") << 4 << 8u << 0 << true;
    QTest::newRow("type-4-obtuse") << 4 << 7u << 1 << false;
}

// The exercise as shown with the pupil's entries typed, then after the check.
void WindowLookTest::afterExercise()
{
    QFETCH(int, type);
    QFETCH(quint32, seed);
    QFETCH(int, variant);
    QFETCH(bool, right);
    const Entries entries = right ? Entries::Right : Entries::Wrong;
    auto window = shownWindow();
    QVERIFY(window);
    selectTypes(*window, {type});
    RandSeed(seed);
    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->exerciseType(), type);
    if (variant >= 0) {
        // The seed must give the triangle its row is named after: obtuse at C or not.
        QVERIFY2((window->values()[1][2] > 90) == (variant == 1), "pick another seed");
    }
    typeEntries(*window, entries);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QString failure = compareWithReference(grabWindow(*window), name + "-open");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    QVERIFY(!pressButton(*window).shown);
    QCOMPARE(window->correctCount(), entries == Entries::Right ? 1 : 0);
    QCOMPARE(window->btTest->text(), QStringLiteral("Next"));
    failure = compareWithReference(grabWindow(*window), name + "-checked");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(WindowLookTest)
#include "tst_window_look.moc"
