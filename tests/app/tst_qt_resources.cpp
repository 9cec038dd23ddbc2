// Which of Qt's own resources the window reads while a pupil uses it. The page leaves some of them
// out of its program (web/qt_resources_left_out.txt); one the window reads must not be among them,
// or the page would draw an empty icon where the desktop draws one.

#include "test_support.h"

#include "app/kestrin1.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QTemporaryFile>
#include <QtCore/private/qabstractfileengine_p.h>
#include <QtTest>

namespace {

// Sees the name of every file opened, before Qt's own engines; opens none itself.
class ResourceLog : public QAbstractFileEngineHandler
{
public:
    QAbstractFileEngine *create(const QString &fileName) const override
    {
        if (fileName.startsWith(u':')) {
            const QMutexLocker locker(&mutex);
            names.insert(fileName.mid(1));
        }
        return nullptr;
    }

    QStringList take()
    {
        const QMutexLocker locker(&mutex);
        QStringList taken(names.cbegin(), names.cend());
        names.clear();
        taken.sort();
        return taken;
    }

private:
    mutable QMutex mutex;
    mutable QSet<QString> names;
};

QList<QRegularExpression> leftOutPatterns()
{
    QFile list(QStringLiteral(":/qt_resources_left_out.txt"));
    QList<QRegularExpression> patterns;
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return patterns;
    }
    for (const QByteArray &line : list.readAll().split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#')) {
            patterns.append(QRegularExpression(QString::fromUtf8(line)));
        }
    }
    return patterns;
}

QStringList leftOutAmong(const QStringList &names, const QList<QRegularExpression> &patterns)
{
    QStringList found;
    for (const QString &name : names) {
        for (const QRegularExpression &pattern : patterns) {
            if (pattern.match(name).hasMatch()) {
                found.append(name);
                break;
            }
        }
    }
    return found;
}

// Shows a menu's popup and paints it, as a pupil opening it would, then closes it.
void openAndClose(QMenu *menu, const QPoint &at)
{
    menu->popup(at);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    menu->grab();
    menu->hide();
}

} // namespace

class QtResourcesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theListNamesWhatItLeavesOut();
    void theWindowReadsNoneLeftOut_data();
    void theWindowReadsNoneLeftOut();

private:
    ResourceLog log;
    QList<QRegularExpression> patterns;
};

void QtResourcesTest::initTestCase()
{
    patterns = leftOutPatterns();
    QVERIFY(!patterns.isEmpty());
    for (const QRegularExpression &pattern : std::as_const(patterns)) {
        QVERIFY2(pattern.isValid(), qPrintable(pattern.pattern()));
    }
}

// The log sees the style's images read and the list names those of the file dialog, so that the
// test below would see one if the window read it.
void QtResourcesTest::theListNamesWhatItLeavesOut()
{
    log.take();
    const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    QVERIFY(!folder.isNull());
    const QStringList read = log.take();
    QVERIFY(!read.isEmpty());
    QCOMPARE(leftOutAmong(read, patterns), read);
}

void QtResourcesTest::theWindowReadsNoneLeftOut_data()
{
    QTest::addColumn<QString>("style");
    // The two styles of the page's Qt: Windows, the page's, and Fusion, the desktop's.
    for (const char *style : {"Windows", "Fusion"}) {
        QTest::newRow(style) << QString::fromLatin1(style);
    }
}

// A session's every kind of step: the menus, an exercise of each type, a right and a wrong check,
// a refused entry's error box, the About box and a field's context menu, each painted.
void QtResourcesTest::theWindowReadsNoneLeftOut()
{
    QFETCH(QString, style);
    const pictureFolder pictures;
    useStyle(style);
    log.take();
    const std::unique_ptr<TfKestrin> window = shownWindow();
    QVERIFY(window);
    for (QAction *title : window->menuBar()->actions()) {
        openAndClose(title->menu(), window->mapToGlobal(QPoint(0, 0)));
    }
    selectTypes(*window, {0, 1, 2, 3, 4});
    for (int exercise = 0; exercise < 5; ++exercise) {
        QVERIFY(!pressButton(*window).shown);
        window->grab();
        if (exercise == 1) {
            const QList<OpenField> fields = openFields(*window);
            QVERIFY(!fields.isEmpty());
            const std::unique_ptr<QMenu> menu(fields.first().edit->createStandardContextMenu());
            openAndClose(menu.get(), fields.first().edit->mapToGlobal(QPoint(0, 0)));
        }
        const QList<OpenField> fields = answerOpenFields(*window);
        if (exercise == 2) {
            fields.first().edit->setText(QStringLiteral("0.001"));
        }
        if (exercise == 3) {
            fields.first().edit->setText(QStringLiteral("abc"));
            QVERIFY(pressButton(*window).shown);
            answerOpenFields(*window);
        }
        QVERIFY(!pressButton(*window).shown);
        window->grab();
    }
    QVERIFY(runClosingMessageBox([&] { window->mHelpAbout->trigger(); }).shown);
    const QStringList readLeftOut = leftOutAmong(log.take(), patterns);
    QVERIFY2(readLeftOut.isEmpty(), qPrintable(readLeftOut.join(u' ')));
}

int main(int argc, char *argv[])
{
    // Smaller than the window, so that it shows in its scroll area, scroll bars and all.
    QTemporaryFile screens;
    if (!useOffscreenScreen(screens, QStringLiteral("small"), 800, 600)) {
        return 1;
    }
    QApplication application(argc, argv);
    QtResourcesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qt_resources.moc"
