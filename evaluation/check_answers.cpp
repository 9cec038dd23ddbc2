#include "evaluation/check_answers.h"

#include "app/kestrin1.h"
#include "evaluation/evaluation_table.h"
#include "evaluation/result_picture.h"
#include "runtime/format_value.h"
#include "runtime/number_text.h"
#include "runtime/rounding.h"
#include "widgets/answer_field.h"

#include <array>

void CheckAnswers(TfKestrin &window)
{
    bool ok = true;
    std::array<std::array<FieldMark, 6>, 2> marks{};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = window.aEdits[r][c];
            if (!edit || edit->isHidden()) {
                continue;
            }
            // The expected value is the value exactly as the pupil would see it shown.
            const double e = StrToFloat(FormatValue(window.aValues[r][c]));
            std::int64_t answer = 0;
            try {
                const QString entry = edit->text();
                const double u = entry.isEmpty() ? 0.0 : StrToFloat(entry);
                answer = Round(100 * u);
            } catch (...) {
                // The error box gives the focus back to the window's focus widget when it
                // closes: the refused entry, ready to be mended.
                edit->setFocus(Qt::OtherFocusReason);
                edit->setSelection(0, int(edit->text().size()));
                throw;
            }
            const bool right = Round(e * 100) == answer;
            if (!right) {
                ok = false;
            }
            marks[r][c] = right ? FieldMark::Correct : FieldMark::False;
        }
    }

    if (ok) {
        loadPicture(window.imEval, QStringLiteral("correct.png"));
        ++window.iCorrect;
    } else {
        loadPicture(window.imEval, QStringLiteral("false.png"));
    }
    window.imEval->setAccessibleName(ok ? QStringLiteral("correct") : QStringLiteral("false"));

    writeEvaluationCounts(window.sgEval, window.iExercises, window.iCorrect);

    // Marked only once the check is complete; the locked fields always agree and stay unmarked.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (marks[r][c] != FieldMark::None) {
                window.aEdits[r][c]->setMark(marks[r][c]);
            }
        }
    }
}
