#include "evaluation/evaluation_table.h"

#include "runtime/rounding.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Writes a value of the evaluation table; a screen reader reads the cell as its title and value.
void writeEvaluationValue(QTableWidget *grid, int row, const QString &value)
{
    QTableWidgetItem *item = grid->item(row, 1);
    item->setText(value);
    item->setData(Qt::AccessibleTextRole, value.isEmpty()
                                              ? QVariant()
                                              : QVariant(grid->item(row, 0)->text() +
                                                         QStringLiteral(": ") + value.trimmed()));
}

// Draws the counts. A count is laid out in five characters, its leading blanks lining the numbers
// up; one too wide for the cell with its blanks loses as many of them as it must, so that all of
// its digits show rather than an ellipsis.
class CountDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QWidget *widget = option->widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        // The style keeps this margin on either side of an item's text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int room =
            style->subElementRect(QStyle::SE_ItemViewItemText, option, widget).width() - 2 * margin;
        const QFontMetricsF metrics(option->font, widget);
        QStringView text(option->text);
        while (text.startsWith(u' ') && metrics.horizontalAdvance(text.toString()) > room) {
            text = text.mid(1);
        }
        option->text = text.toString();
    }
};

} // namespace

// The first column holds titles; they look like header cells and, like the values, cannot be
// edited, selected, moved or resized. The face is chosen before any row or column exists, so
// that nothing is measured in a face that is then replaced.
void setUpEvaluationTable(QTableWidget *grid, const QStringList &faces)
{
    QFont font = grid->font();
    if (const QString consolas = QStringLiteral("Consolas"); faces.contains(consolas)) {
        font.setFamily(consolas);
    } else {
        font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                          QStringLiteral("Noto Sans Mono"), QStringLiteral("monospace")});
        font.setStyleHint(QFont::TypeWriter);
        // The common monospaced faces are about a tenth wider than Consolas; narrowed to its
        // width, the titles fit their column.
        font.setStretch(92);
    }
    grid->setFont(font);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->verticalHeader()->setSectionsMovable(false);

    const QStringList titles{QStringLiteral("Exercises"), QStringLiteral("Correct"),
                             QStringLiteral("False"), QStringLiteral("Success")};
    // The four rows share the height inside the frame. Some styles ask a taller minimum of a
    // row, from the header's font, than fits; it would push the last row out behind scroll bars.
    const int rowHeight = (grid->height() - 2 * grid->frameWidth()) / int(titles.size());
    grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setColumnCount(2);
    grid->setRowCount(int(titles.size()));
    grid->setColumnWidth(0, 96);
    grid->setColumnWidth(1, 62);
    grid->setItemDelegateForColumn(1, new CountDelegate(grid));
    for (int row = 0; row < grid->rowCount(); ++row) {
        auto *title = new QTableWidgetItem(titles[row]);
        title->setFlags(Qt::ItemIsEnabled);
        title->setBackground(grid->palette().button());
        title->setForeground(grid->palette().buttonText());
        grid->setItem(row, 0, title);
        auto *value = new QTableWidgetItem();
        value->setFlags(Qt::ItemIsEnabled);
        grid->setItem(row, 1, value);
    }
    // The headers stay hidden; a screen reader reads each value with its row's and column's.
    grid->setAccessibleName(QStringLiteral("Evaluation"));
    grid->setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Value")});
    grid->setVerticalHeaderLabels(titles);
}

QString FormatCount(std::int32_t n, const QString &suffix)
{
    QString text = QStringLiteral(" ") + QString::number(n);
    if (n < 10) {
        text.prepend(QStringLiteral("  "));
    } else if (n < 100) {
        text.prepend(QStringLiteral(" "));
    }
    if (suffix.isEmpty()) {
        text.prepend(QLatin1Char(' '));
    } else {
        text.append(suffix);
    }
    return text;
}

void writeEvaluationCounts(QTableWidget *grid, std::int32_t exercises, std::int32_t correct)
{
    const double rate = static_cast<double>(std::int64_t{correct} * 100) / exercises;
    writeEvaluationValue(grid, 0, FormatCount(exercises, QString()));
    writeEvaluationValue(grid, 1, FormatCount(correct, QString()));
    writeEvaluationValue(grid, 2, FormatCount(exercises - correct, QString()));
    writeEvaluationValue(grid, 3,
                         FormatCount(static_cast<std::int32_t>(Round(rate)), QStringLiteral("%")));
}

void clearEvaluationTable(QTableWidget *grid)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        writeEvaluationValue(grid, row, QString());
    }
}
