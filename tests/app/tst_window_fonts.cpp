#include "test_support.h"

#include "app/kestrin1.h"
#include "runtime/random.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class WindowFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsNameTheFaceTheyShow_data();
    void controlsNameTheFaceTheyShow();
    void prefersTheFaceOfTheLayout();
    void labelsKeepClearOfTheirFields_data();
    void labelsKeepClearOfTheirFields();
};

void WindowFontsTest::controlsNameTheFaceTheyShow_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"StaticText1", "laQuestion", "Label2", "laT1", "laT1ac", "edT1ac",
                             "laFunc1", "edFunc3", "laT2ab", "Label1", "btTest"}) {
        QTest::newRow(name) << QString(name);
    }
}

// An alias such as "Sans Serif" left in a font is matched again for every weight and size.
void WindowFontsTest::controlsNameTheFaceTheyShow()
{
    QFETCH(QString, name);
    auto window = makeWindow();
    auto *control = window->centralWidget()->findChild<QWidget *>(name);
    QVERIFY(control);
    const QFont font = control->font();
    QVERIFY2(QFontDatabase::families().contains(font.family()), qPrintable(font.family()));
    QCOMPARE(QFontInfo(font).family(), font.family());
}

void WindowFontsTest::prefersTheFaceOfTheLayout()
{
#ifdef Q_OS_WIN
    // Windows always has Arial; Liberation Sans, of the same widths, stands in where it lacks.
    const QString fitting =
        QFontDatabase::families().contains("Arial") ? "Arial" : "Liberation Sans";
#else
    const QString fitting("Liberation Sans");
#endif
    if (!QFontDatabase::families().contains(fitting)) {
        SKIP_MISSING("Liberation Sans is not installed (tools/packages.txt installs it)");
    }
    auto window = makeWindow();
    QCOMPARE(QFontInfo(window->centralWidget()->font()).family(), fitting);
    QCOMPARE(QFontInfo(window->StaticText1->font()).family(), fitting);
    // The figure keeps the application's font: its pixels do not depend on the window's face.
    QVERIFY(QApplication::font().family() != fitting);
}

void WindowFontsTest::labelsKeepClearOfTheirFields_data()
{
    QTest::addColumn<int>("type"); // -1: before the first exercise
    QTest::addColumn<std::uint32_t>("seed");
    QTest::newRow("start-up") << -1 << 1u;
    for (int type = 0; type < 5; ++type) {
        for (std::uint32_t seed : {1u, 2u}) {
            QTest::addRow("type %d, seed %u", type, seed) << type << seed;
        }
    }
}

// Drawn for Arial's widths, the layout leaves 8 pixels or more between a caption and its field;
// wider faces such as DejaVu Sans leave 2, or none after "Length AD".
void WindowFontsTest::labelsKeepClearOfTheirFields()
{
    QFETCH(int, type);
    QFETCH(std::uint32_t, seed);
    constexpr int clearance = 5;
    auto window = makeWindow();
    window->show();
    if (type >= 0) {
        selectTypes(*window, {type});
        RandSeed(seed);
        QVERIFY(!pressButton(*window).shown);
    }
    int pairs = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLabel *label = window->labels()[r][c];
            QLineEdit *edit = window->edits()[r][c];
            if (!label || label->isHidden()) {
                continue;
            }
            ++pairs;
            QVERIFY(label->width() >= label->sizeHint().width());
            const int gap = edit->x() - (label->x() + label->width());
            QVERIFY2(
                gap >= clearance,
                qPrintable(
                    QString("\"%1\" ends %2 px before its field").arg(label->text()).arg(gap)));
        }
    }
    QVERIFY(pairs >= 3);
}

QTEST_MAIN(WindowFontsTest)
#include "tst_window_fonts.moc"
