/*
 * Compares the main window from makeWindow() with fixed expectations: layout, fonts, frame, menu,
 * result table, icon, tab order and the state before the first exercise. The layout test is driven
 * by a table whose rows name a control by its object name, and the test chooses one of three
 * geometry rules for it. Every test makes its own window, and those that send keys first show it
 * and wait until it is active.
 */
#include "test_support.h"

#include "app/kestrin1.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

namespace {

// Bit flags, so that one int column can carry a combination: Bold | Underline is 5, and 5 & Italic
// is 0. Regular has no bit and cannot be tested for with a mask.
enum Style { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// A widget of another kind gives a null string, which compares equal to the empty text in the row
// of sgEval.
QString visibleText(QWidget *widget)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        return label->text();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        return edit->text();
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        return button->text();
    }
    return QString();
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsAreLaidOut_data();
    void controlsAreLaidOut();
    void windowFrame();
    void editFields();
    void evaluationTable();
    void menu();
    void icon();
    void tabOrder();
    void enterInAFieldDoesNotPressTheButton();
    void stateAfterStartUp();
};

void MainWindowTest::controlsAreLaidOut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("style");
    // The name serves twice: as the label of the data row, so a failure says which control it is,
    // and as the object name to look up.
    const auto row = [](const char *name, int left, int top, int width, int height,
                        const QString &text, int pixelSize, int style) {
        QTest::newRow(name) << QString(name) << QRect(left, top, width, height) << text << pixelSize
                            << style;
    };
    row("StaticText1", 466, 10, 346, 34, "Numerical trigonometry: Triangles.", 20, Bold);
    row("laQuestion", 10, 50, 68, 23, "Exercise.", 17, Bold);
    row("imExercise", 10, 88, 900, 500, "", 17, Regular);
    row("Label2", 10, 603, 386, 23, "Please, enter results with 3 significant decimal digits.", 17,
        Italic);
    row("laT1", 932, 88, 78, 23, "Triangle 1:", 17, Underline);
    row("laT1ac", 932, 132, 59, 23, "Side AC", 17, Regular);
    row("edT1ac", 1021, 128, 75, 31, "", 17, Regular);
    row("laT1bc", 932, 180, 58, 23, "Side BC", 17, Regular);
    row("edT1bc", 1021, 176, 75, 31, "", 17, Regular);
    row("laT1ab", 932, 228, 58, 23, "Side AB", 17, Regular);
    row("edT1ab", 1021, 224, 75, 31, "", 17, Regular);
    row("laFunc1", 932, 292, 45, 23, "cos(α)", 17, Regular);
    row("edFunc1", 1021, 288, 75, 31, "", 17, Regular);
    row("laFunc2", 932, 340, 45, 23, "cos(α)", 17, Regular);
    row("edFunc2", 1021, 336, 75, 31, "", 17, Regular);
    row("laFunc3", 932, 388, 45, 23, "cos(α)", 17, Regular);
    row("edFunc3", 1021, 384, 75, 31, "", 17, Regular);
    row("laT2", 1118, 88, 78, 23, "Triangle 2:", 17, Underline);
    row("laT2ac", 1118, 132, 67, 23, "Side A'C'", 17, Regular);
    row("edT2ac", 1195, 128, 75, 31, "", 17, Regular);
    row("laT2bc", 1118, 180, 66, 23, "Side B'C'", 17, Regular);
    row("edT2bc", 1195, 176, 75, 31, "", 17, Regular);
    row("laT2ab", 1118, 228, 66, 23, "Side A'B'", 17, Regular);
    row("edT2ab", 1195, 224, 75, 31, "", 17, Regular);
    row("Label1", 932, 440, 88, 23, "Evaluation:", 17, Bold | Underline);
    row("sgEval", 932, 476, 162, 112, "", 17, Regular);
    row("imEval", 1131, 595, 31, 31, "", 17, Regular);
    row("btTest", 1176, 595, 94, 31, "Start", 17, Regular);
}

void MainWindowTest::controlsAreLaidOut()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(int, style);
    auto window = makeWindow();
    // isVisible() is true only when all the parents are shown as well, so the window has to be
    // shown before the control is checked.
    window->show();
    // The search covers all levels below the central widget. If an object name changes, its row
    // must change too; QVERIFY then leaves the function before the null pointer is used.
    auto *control = window->centralWidget()->findChild<QWidget *>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    QVERIFY(control->isEnabled());
    QCOMPARE(visibleText(control), text);
    if (auto *label = qobject_cast<QLabel *>(control); label && name != "StaticText1") {
        // Labels take the width of their text; the stored width is that of another font.
        QCOMPARE(control->pos(), geometry.topLeft());
        QCOMPARE(control->height(), geometry.height());
        QVERIFY2(control->width() >= label->sizeHint().width(), "the caption is cut off");
    } else if (name == "StaticText1") {
        // A fixed box that keeps its centre and grows only if the face is too wide for it.
        QCOMPARE(control->y(), geometry.y());
        QCOMPARE(control->height(), geometry.height());
        QVERIFY(control->width() >= std::max(geometry.width(), control->sizeHint().width()));
        // QRect::center() rounds to whole pixels, hence the tolerance of one: a box from 466 to
        // 811 has its centre at 638, and one pixel more on the right makes it 639.
        QVERIFY(std::abs(control->geometry().center().x() - geometry.center().x()) <= 1);
        QVERIFY(qobject_cast<QLabel *>(control)->alignment() & Qt::AlignHCenter);
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    } else {
        QCOMPARE(control->geometry(), geometry);
    }
    const QFont font = control->font();
    // QFontInfo describes the font really in use after matching. QFont::pixelSize() would return
    // -1 for a font whose size was set in points.
    QCOMPARE(QFontInfo(font).pixelSize(), pixelSize);
    // The mask leaves the value of the bit, for example 4 for Underline, so it is turned into a
    // bool before it is compared.
    QCOMPARE(font.bold(), bool(style & Bold));
    QCOMPARE(font.italic(), bool(style & Italic));
    QCOMPARE(font.underline(), bool(style & Underline));
    QVERIFY(control->toolTip().isEmpty());
}

void MainWindowTest::windowFrame()
{
    auto window = makeWindow();
    QCOMPARE(window->windowTitle(), QString("Numerical trigonometry"));
    // Read before show(), as a window manager may put the window elsewhere once it is on the
    // screen.
    QCOMPARE(window->pos(), QPoint(114, 104));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->centralWidget()->size(), QSize(1279, 635));
    // The top edge of the central widget, in window coordinates, must equal the height of the menu
    // bar: nothing lies between or overlaps.
    QCOMPARE(window->centralWidget()->mapTo(window.get(), QPoint(0, 0)).y(),
             window->menuBar()->height());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    // Resizable, and the controls keep their places.
    window->resize(1500, 800);
    QCOMPARE(window->btTest->geometry(), QRect(1176, 595, 94, 31));
    QCOMPARE(window->imExercise->geometry(), QRect(10, 88, 900, 500));
    QVERIFY(window->Label2->palette().color(QPalette::WindowText) == QColor(0, 0, 255));
}

void MainWindowTest::editFields()
{
    auto window = makeWindow();
    for (const auto &row : window->edits()) {
        for (QLineEdit *edit : row) {
            if (!edit) {
                continue;
            }
            QVERIFY(edit->alignment() & Qt::AlignRight);
            QVERIFY(!edit->isReadOnly());
            // QLineEdit cuts its text at maxLength, 32767 characters by default, so 100000 digits
            // come back whole only if the window has raised that limit.
            const QString longText(100000, QChar('7'));
            edit->setText(longText);
            QCOMPARE(edit->text().size(), longText.size());
            edit->clear();
        }
    }
}

void MainWindowTest::evaluationTable()
{
    auto window = makeWindow();
    QTableWidget *grid = window->sgEval;
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->rowCount(), 4);
    // The columns take 96 + 62 = 158 of the 162 pixels that the layout table gives sgEval, so
    // widening either one by more than 4 cannot fit without a horizontal scroll bar.
    QCOMPARE(grid->columnWidth(0), 96);
    QCOMPARE(grid->columnWidth(1), 62);
    QVERIFY(QFontInfo(grid->font()).fixedPitch());
    QCOMPARE(QFontInfo(grid->font()).pixelSize(), 17);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(grid->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(grid->focusPolicy(), Qt::NoFocus);
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(!grid->horizontalHeader()->sectionsMovable());
    QCOMPARE(grid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    const QStringList titles{"Exercises", "Correct", "False", "Success"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(grid->item(row, 0)->text(), titles[row]);
        for (int column = 0; column < 2; ++column) {
            const Qt::ItemFlags flags = grid->item(row, column)->flags();
            // The mask is zero only if both flags are off. The value column is checked too, so its
            // cells need items from the start, even while they are empty.
            QVERIFY(!(flags & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));
        }
    }
    // The four rows fit without scrolling.
    window->show();
    // isVisible() is also false in a window that has not been shown, so these two checks mean
    // something only after show().
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
}

void MainWindowTest::menu()
{
    auto window = makeWindow();
    const QList<QAction *> menus = window->mMenu->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus[0]->text(), QString("Test"));
    QCOMPARE(menus[1]->text(), QString("Exercises"));
    QCOMPARE(menus[2]->text(), QString("Help"));
    // Comparing whole lists fixes the order as well, and fails on an additional entry.
    QCOMPARE(window->mTest->actions(), QList<QAction *>({window->mTestNew, window->mTestExit}));
    QCOMPARE(window->mHelp->actions(), QList<QAction *>({window->mHelpAbout}));
    const QList<QAction *> types{window->mExercises1, window->mExercises2, window->mExercises3,
                                 window->mExercises4, window->mExercises5};
    QCOMPARE(window->mExercises->actions(), types);
    const QStringList captions{"Pythagorean theorem", "Similar right triangles",
                               "Trigonometric ratios", "Oblique triangles", "Law of sines"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(types[i]->text(), captions[i]);
        QVERIFY(types[i]->isCheckable());
        QCOMPARE(types[i]->isChecked(), i == 0);
        // Without an action group, ticking one type does not untick another, so several can be on
        // together. Only the first is ticked at the start.
        QVERIFY(types[i]->actionGroup() == nullptr);
    }
    QCOMPARE(window->mTestNew->text(), QString("New"));
    QCOMPARE(window->mTestExit->text(), QString("Exit"));
    QCOMPARE(window->mHelpAbout->text(), QString("About"));
    // findChildren() goes through all levels, so a shortcut or separator added to any menu of the
    // window is found here.
    for (QAction *action : window->findChildren<QAction *>()) {
        QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
        QVERIFY(!action->isSeparator());
    }
}

void MainWindowTest::icon()
{
    auto window = makeWindow();
    // The window manager is offered the title bar's and task switcher's sizes; every stored size
    // is still drawn from its own pixels.
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    QCOMPARE(sizes, (QList<QSize>{QSize(48, 48), QSize(32, 32), QSize(16, 16)}));
    // 256, 128 and 64 are not among the sizes listed above, yet pixmap() has to return them in
    // full size and not fall back to the 48 pixel picture.
    for (int size : {256, 128, 64, 48, 32, 16}) {
        const QImage image = window->windowIcon().pixmap(size).toImage();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
    }
    QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
}

void MainWindowTest::tabOrder()
{
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // clicks below need this wait.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->btTest->setFocus();
    // Ten stops: the three sides of each triangle, the three function fields, then the button
    // again, which shows that the chain closes.
    const QStringList expected{"edT1ac", "edT1bc",  "edT1ab",  "edT2ac",  "edT2bc",
                               "edT2ab", "edFunc1", "edFunc2", "edFunc3", "btTest"};
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(widget) || widget == window->sgEval ||
            widget == window->imExercise || widget == window->imEval) {
            // TabFocus is one bit of the policy and StrongFocus contains it, so the mask catches
            // both. ClickFocus alone would pass.
            QVERIFY2(!(widget->focusPolicy() & Qt::TabFocus), qPrintable(widget->objectName()));
        }
    }
}

void MainWindowTest::enterInAFieldDoesNotPressTheButton()
{
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->edT1ac->setFocus();
    // Return and Enter on the number pad are different key codes in Qt, so both are tried. A press
    // of the button would change its caption and the count.
    QTest::keyClick(window->edT1ac, Qt::Key_Return);
    QTest::keyClick(window->edT1ac, Qt::Key_Enter);
    QCOMPARE(window->btTest->text(), QString("Start"));
    QCOMPARE(window->exercises(), 0);
}

void MainWindowTest::stateAfterStartUp()
{
    auto window = makeWindow();
    QCOMPARE(window->laQuestion->text(), QString("Exercise."));
    QCOMPARE(window->btTest->text(), QString("Start"));
    QCOMPARE(window->exercises(), 0);
    QCOMPARE(window->correctCount(), 0);
    // The same choice as the ticks in the Exercises menu: the first type on, the other four off.
    QCOMPARE(window->exerciseTypes(), (std::array<bool, 5>{true, false, false, false, false}));
    QVERIFY(window->imEval->picture().isNull());
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(window->sgEval->item(row, 1)->text(), QString());
    }
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = window->edits()[r][c];
            // The second row has three fields and the first has six, so [1][3] to [1][5] are null
            // in both edits() and labels(), and loops over them must test for it. The comparison
            // works both ways: a null anywhere else fails as well.
            QCOMPARE(edit == nullptr, r == 1 && c >= 3);
            QCOMPARE(window->labels()[r][c] == nullptr, r == 1 && c >= 3);
            if (edit) {
                // The window is not shown in this test, so isVisible() would be false for every
                // control. isHidden() tells only whether the control itself was hidden.
                QVERIFY(!edit->isHidden());
                QVERIFY(!window->labels()[r][c]->isHidden());
                QVERIFY(edit->text().isEmpty());
                QVERIFY(!edit->isReadOnly());
            }
        }
    }
    QVERIFY(!window->laT1->isHidden());
    QVERIFY(!window->laT2->isHidden());
    const QImage figure = window->imExercise->picture();
    QCOMPARE(figure.size(), QSize(900, 500));
    // The empty figure is white with a black border. In a 900 by 500 picture the last pixel is
    // (899, 499), and white at (1, 1) means that the line is one pixel thick at that corner.
    QCOMPARE(figure.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(figure.pixelColor(899, 499), QColor(Qt::black));
    QCOMPARE(figure.pixelColor(450, 250), QColor(Qt::white));
    QCOMPARE(figure.pixelColor(1, 1), QColor(Qt::white));
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
