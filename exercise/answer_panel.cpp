/*
 * Turns an exercise type into a ready answer panel: headings and captions are set, fields the type
 * does not use are hidden, and given values are then written in and locked. tieFieldsToLabels
 * comes first, because setCaption finds a label's field through its buddy. SetupAnswerPanel must
 * run before ShowGivenValues, since it empties the shown fields and resets the table of given
 * cells.
 */
#include "exercise/answer_panel.h"

#include "app/window_headings.h"
#include "runtime/format_value.h"
#include "widgets/answer_field.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Undoes the lock of ShowGivenValues, both the read-only state and the click-only focus, so that a
// field given last time can be answered now.
void openField(QLineEdit *edit)
{
    edit->setText(QString());
    edit->setReadOnly(false);
    edit->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

void setCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    label->resize(label->sizeHint().width(), label->height());
    if (QWidget *field = label->buddy()) {
        field->setAccessibleName(caption);
    }
}

void tieFieldsToLabels(const LabelGrid &labels, const EditGrid &edits)
{
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            // A cell with a field is taken to have a label too; row 1 has neither in columns 3 to
            // 5.
            if (QLineEdit *edit = edits[r][c]) {
                // The captions carry no '&', so the buddy brings no keyboard shortcut.
                labels[r][c]->setBuddy(edit);
                edit->setAccessibleName(labels[r][c]->text());
            }
        }
    }
}

void SetupAnswerPanel(int type, const LabelGrid &labels, const EditGrid &edits, GivenTable &given)
{
    setCaption(fHeadings.laT1, layoutHeading(type, 0));
    if (const QString second = layoutHeading(type, 1); !second.isEmpty()) {
        fHeadings.laT2->show();
        setCaption(fHeadings.laT2, second);
    } else {
        fHeadings.laT2->hide();
    }

    // Each control goes straight to its final visibility: hiding one only to show it again
    // makes Qt look for a new focus widget for nothing.
    for (int i = 0; i < 3; ++i) {
        // The first three fields of row 0 are used by every type, so they are not hidden and their
        // captions stay.
        openField(edits[0][i]);
        const QString caption = layoutCaption(type, 1, i);
        labels[1][i]->setVisible(!caption.isEmpty());
        edits[1][i]->setVisible(!caption.isEmpty());
        if (!caption.isEmpty()) {
            openField(edits[1][i]);
            setCaption(labels[1][i], caption);
        }
    }

    for (int i = 3; i < 6; ++i) {
        const QString caption = layoutCaption(type, 0, i);
        labels[0][i]->setVisible(!caption.isEmpty());
        edits[0][i]->setVisible(!caption.isEmpty());
        if (!caption.isEmpty()) {
            setCaption(labels[0][i], caption);
            edits[0][i]->setText(QString());
        }
    }

    for (auto &row : given) {
        row.fill(false);
    }
}

void ShowGivenValues(const ValueTable &values, const GivenTable &given, const EditGrid &edits)
{
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 6; ++c) {
            QLineEdit *edit = edits[r][c];
            if (given[r][c] && edit) {
                edit->setText(FormatValue(values[r][c]));
                edit->setReadOnly(true);
                // A field out of the tab order can still take a click, as a locked field does.
                edit->setFocusPolicy(Qt::ClickFocus);
            }
        }
    }
}

void clearFieldMarks(const EditGrid &edits)
{
    // Hidden fields are cleared too, so that no old mark shows when a later type brings the field
    // back.
    for (const auto &row : edits) {
        for (AnswerField *edit : row) {
            if (edit) {
                edit->setMark(FieldMark::None);
            }
        }
    }
}

AnswerField *firstOpenField(const EditGrid &edits)
{
    for (const auto &row : edits) {
        for (AnswerField *edit : row) {
            // isHidden() rather than isVisible(), which would be false for every field while the
            // window itself is not yet shown.
            if (edit && !edit->isHidden() && !edit->isReadOnly() && edit->isEnabled()) {
                return edit;
            }
        }
    }
    return nullptr;
}
