/*
 * Checks that the evaluation table shows its cells whole, without scroll bars, under each widget
 * style Qt offers here. The data function makes one row per style. The test sets that style for
 * the whole application, then measures the table in a newly made window.
 */
#include "test_support.h"

#include "app/kestrin1.h"
#include "widgets/field_frame_style.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QtTest>

class EvaluationTableStylesTest : public QObject
{
    Q_OBJECT

private slots:
    void fourRowsWhole_data();
    void fourRowsWhole();
};

void EvaluationTableStylesTest::fourRowsWhole_data()
{
    QTest::addColumn<QString>("style");
    const QStringList styles = QStyleFactory::keys();
    // Otherwise a missing style would only mean fewer rows, and the test would still pass.
    QVERIFY(styles.contains("Fusion"));
    QVERIFY(styles.contains("Windows"));
    for (const QString &style : styles) {
        QTest::newRow(qPrintable(style)) << style;
    }
}

void EvaluationTableStylesTest::fourRowsWhole()
{
    QFETCH(QString, style);
    QApplication::setStyle(style);
    QCOMPARE(QApplication::style()->name().toLower(), style.toLower());
    // The style the program installs at start-up, over the one in use.
    installFieldFrameStyle();
    auto window = makeWindow();
    window->show();
    // In a window not yet shown the scroll bars would count as invisible whatever the layout.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTableWidget *grid = window->sgEval;
    QCOMPARE(grid->geometry(), QRect(932, 476, 162, 112));
    QVERIFY(!grid->verticalScrollBar()->isVisible());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    const QRect inside = grid->viewport()->rect();
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            // Relative to the viewport, like the rectangle it is held against.
            const QRect cell = grid->visualItemRect(grid->item(row, column));
            QVERIFY2(inside.contains(cell),
                     qPrintable(QString("row %1, column %2").arg(row).arg(column)));
        }
    }
    // 96 + 62 = 158, leaving 4 of the table's 162 pixels.
    QCOMPARE(grid->columnWidth(0), 96);
    QCOMPARE(grid->columnWidth(1), 62);
}

QTEST_MAIN(EvaluationTableStylesTest)
#include "tst_evaluation_table_styles.moc"
