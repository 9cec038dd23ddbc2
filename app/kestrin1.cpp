#include "app/kestrin1.h"

#include "app/app_icon.h"
#include "app/handler_guard.h"
#include "app/window_figure.h"
#include "app/window_headings.h"
#include "evaluation/evaluation_table.h"
#include "exercise/answer_panel.h"
#include "figure/image_view.h"
#include "runtime/random.h"
#include "widgets/announcer.h"
#include "widgets/readable_colour.h"
#include "widgets/screen_follower.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

TfKestrin *fKestrin = nullptr;

namespace {

// The height a main window's layout gives its menu bar `menu` at the window's `width`: with a
// style that leaves a line below the bar (the Windows styles do), more than the bar's size hint.
int menuBarHeight(const QWidget *menu, int width)
{
    const int forWidth = menu->heightForWidth(width);
    return forWidth >= 0 ? forWidth : menu->sizeHint().height();
}

// Every control without a size of its own takes the window font's 17 pixels; set on the
// central widget in code, since a style sheet would slow the polish and paint of every control.
void setUpFonts(TfKestrin *window, const QStringList &faces)
{
    QFont font = window->centralwidget->font();
    // The layout was made for a face of Arial's widths, which Liberation Sans shares; the common
    // default faces are wider and bring the longer labels up to their fields. Windows always has
    // Arial. Otherwise the default family, an alias that fontconfig would resolve again with its
    // fallback search for each weight, style and size, is replaced by the face it stands for.
#ifdef Q_OS_WIN
    const QStringList fitting{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
#else
    const QStringList fitting{QStringLiteral("Liberation Sans")};
#endif
    if (const auto face = std::find_if(fitting.begin(), fitting.end(),
                                       [&faces](const QString &f) { return faces.contains(f); });
        face != fitting.end()) {
        font.setFamily(*face);
    } else {
        font.setFamily(QFontInfo(font).family());
    }
    font.setPixelSize(17);
    window->centralwidget->setFont(font);
    QFont title = window->StaticText1->font();
    title.setPixelSize(20);
    window->StaticText1->setFont(title);
}

// Qt toggles a checkable action before reporting the click; the handlers set the check mark
// themselves, so the toggle is taken back first.
void bindClick(TfKestrin *window, QAction *item, void (TfKestrin::*handler)(QObject *))
{
    QObject::connect(item, &QAction::triggered, window, [window, item, handler] {
        if (item->isCheckable()) {
            const QSignalBlocker blocker(item);
            item->setChecked(!item->isChecked());
        }
        runHandler(window, [&] { (window->*handler)(item); });
    });
}

} // namespace

TfKestrin::TfKestrin(QWidget *parent) : QMainWindow(parent)
{
    fKestrin = this;
    setupUi(this);
    fHeadings = {laT1, laT2};
    fFigure = {imExercise};
    // families() is a cheap look-up; hasFamily() or matching a missing face runs fontconfig.
    const QStringList faces = QFontDatabase::families();
    setUpFonts(this, faces);

    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    const QSize formSize(1279, 635);
    resize(formSize.width(), formSize.height() + menuBarHeight(mMenu, formSize.width()));
    move(114, 104);
    setUpEvaluationTable(sgEval, faces);
    // The title is a fixed box with its text centred; where the default face is wider than the
    // one it was laid out for, the box grows about its centre rather than cut the text.
    if (const int needed = StaticText1->sizeHint().width(); needed > StaticText1->width()) {
        const QRect box = StaticText1->geometry();
        StaticText1->setGeometry(box.center().x() + 1 - (needed + 1) / 2, box.y(), needed,
                                 box.height());
    }
    // Labels take the width of their text.
    for (QLabel *label : centralwidget->findChildren<QLabel *>()) {
        if (label != StaticText1) {
            setCaption(label, label->text());
        }
    }
    hintColour = Label2->palette().color(QPalette::WindowText);
    keepHintReadable();
    const QIcon icon = applicationIcon();
    QApplication::setWindowIcon(icon);
    setWindowIcon(icon);

    bindClick(this, mTestNew, &TfKestrin::mTestNewClick);
    bindClick(this, mTestExit, &TfKestrin::mTestExitClick);
    bindClick(this, mExercises1, &TfKestrin::mExercises1Click);
    bindClick(this, mExercises2, &TfKestrin::mExercises2Click);
    bindClick(this, mExercises3, &TfKestrin::mExercises3Click);
    bindClick(this, mExercises4, &TfKestrin::mExercises4Click);
    bindClick(this, mExercises5, &TfKestrin::mExercises5Click);
    bindClick(this, mHelpAbout, &TfKestrin::mHelpAboutClick);
    verdictNotice = new Announcer(centralwidget);
    connect(btTest, &QPushButton::clicked, this,
            [this] { runHandler(this, [this] { btTestClick(btTest); }); });

    runHandler(this, [this] { FormCreate(this); });
    // Where the screen cannot hold the window as laid out, its form is scrolled, the title kept
    // in view where it fits beside the focused control.
    keepOnScreen(this, StaticText1, formSize);
    // The button leads the tab order, but a window hands the focus to the first control it
    // created that takes it, an answer field, where the first Space would type a blank.
    btTest->setFocus();
}

void TfKestrin::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        keepHintReadable();
    }
}

void TfKestrin::keepHintReadable()
{
    // The window's own palette: the label hears of a change only after the window does.
    QPalette look = Label2->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        look.setColor(group, QPalette::WindowText,
                      readableOn(hintColour, palette().color(group, QPalette::Window)));
    }
    Label2->setPalette(look);
}

TfKestrin::~TfKestrin()
{
    if (fKestrin == this) {
        fKestrin = nullptr;
        fHeadings = {};
        fFigure = {};
    }
}

void TfKestrin::FormCreate(QObject *)
{
    // On a high-density screen the figure has as many pixels as the screen shows there; the
    // canvas still draws in the control's pixels, so the geometry stays the same.
    const qreal ratio = imExercise->devicePixelRatioF();
    // The figure bitmap: FormCreate hands it to imExercise as its picture and keeps nothing.
    QImage bmExercise(imExercise->size() * ratio, QImage::Format_RGB32);
    bmExercise.setDevicePixelRatio(ratio);
    bmExercise.fill(Qt::white);
    // Handed over rather than copied: a second bitmap of this size costs its page faults at
    // start-up and is never drawn on.
    imExercise->setPicture(std::move(bmExercise));

    aLabels = {{{laT1ac, laT1bc, laT1ab, laFunc1, laFunc2, laFunc3},
                {laT2ac, laT2bc, laT2ab, nullptr, nullptr, nullptr}}};
    aEdits = {{{edT1ac, edT1bc, edT1ab, edFunc1, edFunc2, edFunc3},
               {edT2ac, edT2bc, edT2ab, nullptr, nullptr, nullptr}}};

    // A screen reader names each field after its label.
    tieFieldsToLabels(aLabels, aEdits);

    aExerciseTypes = {true, false, false, false, false};

    Randomize();

    mTestNew->trigger();
}
