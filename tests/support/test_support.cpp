/*
 * Lets tests work the main window as a pupil would and read back what it did. Types are picked
 * through the menu actions, values typed into the fields that openFields finds, and the button
 * pressed through runClosingMessageBox, which records and closes a modal box that would otherwise
 * hold up the test. The other helpers prepare the surroundings: a temporary current folder with
 * its pictures, offscreen screens, styles and palettes. The screen helpers only set an environment
 * variable, so they have to run before the application object exists.
 */
#include "test_support.h"

#include "app/kestrin1.h"
#include "exercise/answer_panel.h"
#include "runtime/format_value.h"
#include "runtime/random.h"
#include "triangle/exercise_types.h"
#include "widgets/field_frame_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <limits>

// While a modal box is open, `action` does not return, so the box is handled by a timer that fires
// inside the box's own event loop. The timer stops at the first box, so `action` may open one at
// most. If none opens, the result keeps its defaults, with shown false.
SeenMessageBox runClosingMessageBox(const std::function<void()> &action)
{
    SeenMessageBox seen;
    auto *timer = new QTimer();
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [&seen, timer] {
        // Null until the box is up; returning leaves the timer running, so the next tick looks
        // again.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.textFormat = box->textFormat();
        seen.frame = box->frameGeometry();
        seen.available = box->screen()->availableGeometry();
        // This is the object name that Qt itself gives the label holding the box's text.
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            seen.labelWidth = label->contentsRect().width();
            // The text is wrapped at the label's width in a rectangle of practically unlimited
            // height. A word too long to wrap makes the result wider than labelWidth, which is how
            // a cut-off line shows.
            seen.widestLine = label->fontMetrics()
                                  .boundingRect(QRect(0, 0, seen.labelWidth, INT_MAX / 2),
                                                Qt::AlignLeft | Qt::TextWordWrap, seen.text)
                                  .width();
        }
        // Stopped before the click, so that no later tick can find the same box while it is
        // closing.
        timer->stop();
        box->button(QMessageBox::Ok)->click();
    });
    timer->start();
    action();
    // Still running when no box appeared. The lambda refers to the local `seen`, so the timer must
    // not outlive this call.
    timer->stop();
    delete timer;
    return seen;
}

bool showsMessage(const QString &shown, const QString &message)
{
    if (shown == message) {
        return true;
    }
    constexpr qsizetype shortestEnd = 31;
    // The message may contain an ellipsis of its own, so each one in the shown text is tried as
    // the place of the cut.
    for (qsizetype cut = shown.indexOf(QChar(0x2026)); cut >= 0;
         cut = shown.indexOf(QChar(0x2026), cut + 1)) {
        const qsizetype tail = shown.size() - cut - 1;
        // The two parts together must be shorter than the message, so that something really was
        // left out and they do not overlap in it. For a message of 100 characters shown as 20, the
        // ellipsis and 40 more, cut is 20 and tail 40, and 60 < 100 passes; a tail of 30 would be
        // refused.
        if (cut >= 1 && tail >= shortestEnd && cut + tail < message.size() &&
            QStringView(shown).left(cut) == QStringView(message).left(cut) &&
            QStringView(shown).right(tail) == QStringView(message).right(tail)) {
            return true;
        }
    }
    return false;
}

pictureFolder::pictureFolder(bool withCorrect, bool withFalse) : previous(QDir::currentPath())
{
    const QString assets = assetsFolder();
    if (withCorrect) {
        QFile::copy(assets + QStringLiteral("/correct.png"), folder.filePath("correct.png"));
    }
    if (withFalse) {
        QFile::copy(assets + QStringLiteral("/false.png"), folder.filePath("false.png"));
    }
    // Comes after the copying, because a relative assets path would otherwise be looked up inside
    // the temporary folder.
    QDir::setCurrent(folder.path());
}

// The body runs before the members are destroyed, so the process has left the folder by the time
// QTemporaryDir removes it; Windows refuses to delete a current folder.
pictureFolder::~pictureFolder()
{
    QDir::setCurrent(previous);
}

// The call itself takes one draw from the shared stream, so a comparison needs one call after each
// of the two runs.
int nextDraw()
{
    return Random(std::numeric_limits<std::int32_t>::max());
}

QByteArray describe(std::uint32_t seed, const ValueTable &values)
{
    QByteArray text = QByteArray("seed ") + QByteArray::number(seed) + ":";
    for (int r = 0; r < 2; ++r) {
        text += r == 0 ? " [0]" : "; [1]";
        for (int c = 0; c < 6; ++c) {
            // Seventeen significant digits are enough to read back exactly the same double.
            text += ' ' + QByteArray::number(values[r][c], 'g', 17);
        }
    }
    return text;
}

QStringList givenNames(const GivenTable &given, const CellNames &names)
{
    QStringList flagged;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (given[r][c]) {
                flagged << QString::fromUtf8(names[r][c]);
            }
        }
    }
    return flagged;
}

QPalette darkPalette()
{
    // Qt derives the remaining colours from this one button colour; the roles set below replace
    // the derived ones.
    QPalette dark(QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
    return dark;
}

std::unique_ptr<TfKestrin> makeWindow()
{
    return std::make_unique<TfKestrin>();
}

std::unique_ptr<TfKestrin> shownWindow()
{
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        return nullptr;
    }
    return window;
}

bool useOffscreenScreens(QTemporaryFile &config, const QByteArray &screens)
{
#ifdef Q_OS_WIN
    // Qt splits the platform argument at every colon, a drive letter's too, so the file is named
    // relative to the current folder; on another drive than the temporary folder it is made here.
    if (QDir::current().relativeFilePath(QDir::tempPath()).contains(u':')) {
        config.setFileTemplate(QStringLiteral("kestrin1-screens-XXXXXX.json"));
    }
#endif
    if (!config.open()) {
        return false;
    }
    config.write(screens);
    // Closing writes the text out but keeps the file, which QTemporaryFile removes on destruction.
    // `config` must therefore live until the application has started and read the path set below.
    config.close();
#ifdef Q_OS_WIN
    const QString path = QDir::current().relativeFilePath(config.fileName());
#else
    const QString path = config.fileName();
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
    return true;
}

bool useOffscreenScreen(QTemporaryFile &config, const QString &name, int width, int height)
{
    // The name is put into the JSON as it is, so it must hold no quote, backslash or percent
    // placeholder.
    return useOffscreenScreens(
        config, QStringLiteral(R"({"screens": [{"name": "%1", "x": 0, "y": 0, "width": %2,
                     "height": %3, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(name)
                    .arg(width)
                    .arg(height)
                    .toUtf8());
}

void useStyle(const QString &name)
{
    // setStyle replaces the whole application style, the program's own layer included, so that
    // layer has to be installed again afterwards.
    QApplication::setStyle(QStyleFactory::create(name));
    installFieldFrameStyle();
}

QString styleInUse()
{
    const QStyle *style = QApplication::style();
    // The program's style is a proxy around another one, and the wrapped style's name is the one
    // wanted.
    if (const auto *proxy = qobject_cast<const QProxyStyle *>(style)) {
        style = proxy->baseStyle();
    }
    return style->name();
}

void selectTypes(TfKestrin &window, const QList<int> &types)
{
    // The position in this list is the type number: mExercises1 is type 0.
    const QList<QAction *> items{window.mExercises1, window.mExercises2, window.mExercises3,
                                 window.mExercises4, window.mExercises5};
    for (int type = 0; type < ExerciseTypeCount; ++type) {
        // trigger() flips an item and runs what the menu is connected to, so it is used only where
        // the state differs. With type 0 ticked and 3 and 4 wanted, it flips 0, then 3, then 4, so
        // the selection can be empty for a moment.
        if (items[type]->isChecked() != types.contains(type)) {
            items[type]->trigger();
        }
    }
}

QList<OpenField> openFields(const TfKestrin &window)
{
    QList<OpenField> fields;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = window.edits()[r][c];
            // A cell may have no field at all. isHidden() tells whether the field itself was
            // hidden, so this also works on a window that was not shown yet, where isVisible()
            // would be false for every field.
            if (edit && !edit->isHidden() && !edit->isReadOnly()) {
                fields.append({edit, r, c});
            }
        }
    }
    return fields;
}

QList<OpenField> answerOpenFields(TfKestrin &window)
{
    const QList<OpenField> fields = openFields(window);
    for (const OpenField &field : fields) {
        field.edit->setText(FormatValue(window.values()[field.row][field.column]));
    }
    return fields;
}

SeenMessageBox pressButton(TfKestrin &window)
{
    return runClosingMessageBox([&window] { window.btTest->click(); });
}

void openThreeFourFive(TfKestrin &window, const QString &entryAC, const QString &entryBC)
{
    if (window.btTest->text() != QLatin1String("Check")) {
        // Any other caption means that no exercise is open, and one press must open one without a
        // message. QVERIFY here leaves only this helper; the calling test goes on, marked as
        // failed.
        QVERIFY(!pressButton(window).shown);
    }
    GivenTable given{};
    SetupAnswerPanel(0, window.labels(), window.edits(), given);
    // Replaces whatever exercise was drawn: AC 3, BC 4 and AB 5, as 9 + 16 = 25.
    window.values()[0] = {3, 4, 5, 0, 0, 0};
    // Column 2 is AB. The flags must be complete before ShowGivenValues reads them, and AC and BC
    // stay open because theirs are false.
    given[0][2] = true;
    ShowGivenValues(window.values(), given, window.edits());
    window.edT1ac->setText(entryAC);
    window.edT1bc->setText(entryBC);
}

QString assetsFolder()
{
    // The environment comes before the path compiled in, and an empty variable counts as unset.
    const QByteArray fromEnvironment = qgetenv("KESTRIN1_ASSETS");
    if (!fromEnvironment.isEmpty()) {
        return QString::fromLocal8Bit(fromEnvironment);
    }
    return QStringLiteral(KESTRIN1_SOURCE_DIR "/assets");
}
