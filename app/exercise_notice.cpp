/*
 * Turns the exercise shown in the window into one line of text and hands it to a screen reader
 * notice. The summary only reads the window, so it has to be asked for once the caption and fields
 * are set; the notice is created once and kept in the window for later exercises.
 */
#include "app/exercise_notice.h"

#include "app/kestrin1.h"
#include "widgets/announcer.h"
#include "widgets/answer_field.h"

#include <QLabel>
#include <QStringList>

QString exerciseSummary(const TfKestrin &window)
{
    QStringList given;
    QStringList asked;
    for (std::size_t r = 0; r < window.edits().size(); ++r) {
        for (std::size_t c = 0; c < window.edits()[r].size(); ++c) {
            const AnswerField *field = window.edits()[r][c];
            const QLabel *label = window.labels()[r][c];
            // A grid cell without a control is null, as in the last three columns of the second
            // row. isHidden() tests the field's own state, so a field still counts while the
            // window itself is not yet shown.
            if (!field || !label || field->isHidden()) {
                continue;
            }
            if (field->isReadOnly()) {
                given.append(label->text() + u' ' + field->text());
            } else {
                asked.append(label->text());
            }
        }
    }
    QString summary = window.laQuestion->text();
    if (!given.isEmpty()) {
        summary += QStringLiteral(" Given ") + given.join(QStringLiteral(", ")) + u'.';
    }
    if (!asked.isEmpty()) {
        summary += QStringLiteral(" Asked ") + asked.join(QStringLiteral(", ")) + u'.';
    }
    return summary;
}

void announceExercise(TfKestrin &window)
{
    // Made on first use, beside the verdict's notice: each speaks only its own news.
    if (!window.exerciseNotice) {
        window.exerciseNotice = new Announcer(window.centralwidget);
        window.exerciseNotice->setObjectName(QStringLiteral("exerciseNotice"));
    }
    Announcer *notice = window.exerciseNotice;
    notice->announce(exerciseSummary(window));
}
