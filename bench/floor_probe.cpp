// The floor of the program's start-up: a window built in plain code with the same widgets,
// geometry and fonts as the main window, and nothing else (no form, no handlers, no icon, no
// exercise), exiting as soon as it has been painted once.

#include "bench/first_paint.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The values are separate bits, so styles combine with a bitwise or: Bold | Underline is 5. The
// result of that is an int, which is why the functions below take an int and not a Style.
enum Style { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// The face the default font resolves to, named, so that no style goes through a fallback search;
// in a page, the face the page carries, as the program's.
QFont namedFont(int pixelSize, int style)
{
    QFont font;
#ifdef Q_OS_WASM
    font.setFamily(QStringLiteral("Liberation Sans"));
#else
    // QFontInfo reports the family that was really matched, which can differ from the one the
    // default font asks for.
    font.setFamily(QFontInfo(font).family());
#endif
    font.setPixelSize(pixelSize);
    // Each mask leaves either zero or the bit itself, and any nonzero value converts to true.
    font.setBold(style & Bold);
    font.setItalic(style & Italic);
    font.setUnderline(style & Underline);
    return font;
}

QLabel *label(QWidget *parent, const QString &text, int x, int y, int style = Regular)
{
    auto *caption = new QLabel(text, parent);
    // A regular caption gets no font of its own and takes the 17 pixel font of its parent, so that
    // font has to be set on the central widget. Styled captions repeat the size because they
    // replace the whole font.
    if (style != Regular) {
        caption->setFont(namedFont(17, style));
    }
    // The width is measured after the font is set, since bold or italic text can need a different
    // width from regular text.
    caption->setGeometry(x, y, caption->sizeHint().width(), 23);
    return caption;
}

void field(QWidget *parent, int x, int y)
{
    // The parent owns the field and deletes it, so no pointer is kept.
    auto *edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setGeometry(x, y, 75, 31);
}

void evaluationTable(QWidget *parent)
{
    auto *grid = new QTableWidget(4, 2, parent);
    grid->setGeometry(932, 476, 162, 112);
    QFont font = grid->font();
    // The families are tried in order, and the generic monospace name serves where the first is
    // not installed.
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setStretch(92);
    grid->setFont(font);
    // The table is for display alone: it takes no focus, no edits and no selection.
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The columns add up to 96 + 62 = 158 of the 162 pixels of width, and four rows of 27 make 108
    // of the 112 pixels of height, so 4 pixels remain each way.
    grid->setColumnWidth(0, 96);
    grid->setColumnWidth(1, 62);
    const char *titles[] = {"Exercises", "Correct", "False", "Success"};
    for (int row = 0; row < 4; ++row) {
        grid->setRowHeight(row, 27);
        auto *title = new QTableWidgetItem(QString::fromLatin1(titles[row]));
        // The button colour sets the title column apart from the value column, as the real headers
        // are hidden. The table takes ownership of the items handed to setItem.
        title->setBackground(grid->palette().button());
        grid->setItem(row, 0, title);
        grid->setItem(row, 1, new QTableWidgetItem());
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef Q_OS_WASM
    // The faces must be registered before the first call of namedFont, which asks for this family
    // by name in a page.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
#endif
    // Declared after the application, the window is destroyed before it, as Qt requires, and takes
    // its child widgets with it.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Numerical trigonometry"));
    QMenu *test = window.menuBar()->addMenu(QStringLiteral("Test"));
    test->addAction(QStringLiteral("New"));
    test->addAction(QStringLiteral("Exit"));
    QMenu *exercises = window.menuBar()->addMenu(QStringLiteral("Exercises"));
    for (const char *name : {"Pythagorean theorem", "Similar right triangles",
                             "Trigonometric ratios", "Oblique triangles", "Law of sines"}) {
        exercises->addAction(QString::fromUtf8(name))->setCheckable(true);
    }
    exercises->actions().constFirst()->setChecked(true);
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));

    auto *central = new QWidget(&window);
    central->setFont(namedFont(17, Regular));
    window.setCentralWidget(central);

    auto *title = new QLabel(QStringLiteral("Numerical trigonometry: Triangles."), central);
    title->setFont(namedFont(20, Bold));
    title->setAlignment(Qt::AlignCenter);
    // The title is centred on x = 639 and is at least 346 wide. At that width its left edge is 639
    // - 173 = 466; a longer text grows to both sides.
    const int titleWidth = std::max(346, title->sizeHint().width());
    title->setGeometry(639 - titleWidth / 2, 10, titleWidth, 34);
    label(central, QStringLiteral("Exercise."), 10, 50, Bold);

    QImage figure(900, 500, QImage::Format_RGB32);
    figure.fill(Qt::white);
    // The temporary painter ends with this statement, so the painting is finished before the image
    // is moved into the pixmap. A one pixel outline of 899 x 499 from the origin touches the last
    // column, 899, and the last row, 499.
    QPainter(&figure).drawRect(0, 0, 899, 499);
    auto *picture = new QLabel(central);
    picture->setPixmap(QPixmap::fromImage(std::move(figure)));
    picture->setGeometry(10, 88, 900, 500);

    QLabel *hint = label(central,
                         QStringLiteral("Please, enter results with 3 significant decimal "
                                        "digits."),
                         10, 603, Italic);
    QPalette blue = hint->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    hint->setPalette(blue);

    label(central, QStringLiteral("Triangle 1:"), 932, 88, Underline);
    label(central, QStringLiteral("Triangle 2:"), 1118, 88, Underline);
    const char *firstCaptions[] = {"Side AC", "Side BC", "Side AB"};
    const char *secondCaptions[] = {"Side A'C'", "Side B'C'", "Side A'B'"};
    // Rows are 48 pixels apart. A field starts 4 pixels above its caption because it is 31 high
    // and the caption 23, which puts both centres at the same height: 128 + 15.5 = 132 + 11.5.
    for (int i = 0; i < 3; ++i) {
        label(central, QString::fromUtf8(firstCaptions[i]), 932, 132 + 48 * i);
        field(central, 1021, 128 + 48 * i);
    }
    for (int i = 0; i < 3; ++i) {
        label(central, QString::fromUtf8("cos(α)"), 932, 292 + 48 * i);
        field(central, 1021, 288 + 48 * i);
    }
    for (int i = 0; i < 3; ++i) {
        label(central, QString::fromUtf8(secondCaptions[i]), 1118, 132 + 48 * i);
        field(central, 1195, 128 + 48 * i);
    }
    label(central, QStringLiteral("Evaluation:"), 932, 440, Bold | Underline);
    evaluationTable(central);
    (new QWidget(central))->setGeometry(1131, 595, 31, 31);
    (new QPushButton(QStringLiteral("Start"), central))->setGeometry(1176, 595, 94, 31);

    // The menu bar takes its height out of the window, so it is added to leave 635 pixels for the
    // central widget, whose lowest children end at 626.
    window.resize(1279, 635 + window.menuBar()->sizeHint().height());
    window.move(114, 104);
    // The filter must be installed before the window is shown, or the first paint could pass
    // unseen. The window is its parent and deletes it.
    new quitAfterFirstPaint(&window);
    window.show();
    return application.exec();
}
