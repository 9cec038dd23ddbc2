/*
 * Checks that a sample of the form's controls name an installed font family and that Qt resolves
 * each font to that same family.
 */
#include "test_support.h"

#include "app/kestrin1.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

class WindowFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void controlsNameTheFaceTheyShow_data();
    void controlsNameTheFaceTheyShow();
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
    auto window = MakeWindow();
    // findChild searches all levels, so widgets between the central widget and the control don't
    // matter.
    auto *control = window->centralWidget()->findChild<QWidget *>(name);
    QVERIFY(control);
    const QFont font = control->font();
    QVERIFY2(QFontDatabase::families().contains(font.family()), qPrintable(font.family()));
    // QFontInfo describes the font really matched, while the QFont only holds the request.
    QCOMPARE(QFontInfo(font).family(), font.family());
}

QTEST_MAIN(WindowFontsTest)
#include "tst_window_fonts.moc"
