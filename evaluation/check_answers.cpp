#include "evaluation/check_answers.h"

#include "app/kestrin1.h"
#include "evaluation/result_picture.h"
#include "exercise/answer_panel.h"
#include "runtime/number_text.h"
#include "runtime/rounding.h"

void CheckAnswers(TfKestrin &window)
{
    bool ok = true;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = window.aEdits[r][c];
            if (!edit || edit->isHidden()) {
                continue;
            }
            const QString entry = edit->text();
            const double u = entry.isEmpty() ? 0.0 : StrToFloat(entry);
            // The expected value is the value exactly as the pupil would see it shown.
            const double e = StrToFloat(FormatValue(window.aValues[r][c]));
            if (Round(e * 100) != Round(100 * u)) {
                ok = false;
            }
        }
    }

    if (ok) {
        loadPicture(window.imEval, QStringLiteral("correct.png"));
        ++window.iCorrect;
    } else {
        loadPicture(window.imEval, QStringLiteral("false.png"));
    }

    const std::int32_t exercises = window.iExercises;
    const std::int32_t correct = window.iCorrect;
    const double rate = static_cast<double>(std::int64_t{correct} * 100) / exercises;
    QTableWidget *grid = window.sgEval;
    grid->item(0, 1)->setText(FormatCount(exercises, QString()));
    grid->item(1, 1)->setText(FormatCount(correct, QString()));
    grid->item(2, 1)->setText(FormatCount(exercises - correct, QString()));
    grid->item(3, 1)->setText(
        FormatCount(static_cast<std::int32_t>(Round(rate)), QStringLiteral("%")));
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
