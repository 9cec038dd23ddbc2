#include "exercise/answer_panel.h"

#include "app/kestrin1.h"
#include "runtime/format_value.h"
#include "triangle/exercise_types.h"
#include "widgets/answer_field.h"

#include <QLabel>
#include <QLineEdit>

namespace {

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
    const ExerciseType &layout = ExerciseTypes[type];
    const bool twoTriangles = layout.secondRow == SecondRow::SimilarSides;
    if (twoTriangles) {
        setCaption(fKestrin->laT1, QStringLiteral("Triangle 1"));
        fKestrin->laT2->show();
        setCaption(fKestrin->laT2, QStringLiteral("Triangle 2"));
    } else {
        setCaption(fKestrin->laT1, QStringLiteral("Triangle"));
        fKestrin->laT2->hide();
    }

    // Each control goes straight to its final visibility: hiding one only to show it again
    // makes Qt look for a new focus widget for nothing.
    const bool secondRow = layout.secondRow != SecondRow::None;
    for (int i = 0; i < 3; ++i) {
        openField(edits[0][i]);
        labels[1][i]->setVisible(secondRow);
        edits[1][i]->setVisible(secondRow);
        if (secondRow) {
            openField(edits[1][i]);
            const char *name = twoTriangles ? SideNames[1][i] : AngleNames[0][i];
            setCaption(labels[1][i], QString::fromUtf8(twoTriangles ? "Side " : "Angle ") +
                                         QString::fromUtf8(name));
        }
    }

    const bool ratios = layout.extraColumns == ExtraColumns::Ratios;
    const bool foot = layout.extraColumns == ExtraColumns::FootDistance;
    for (int i = 3; i < 6; ++i) {
        const bool shown = ratios || (foot && i == 3);
        labels[0][i]->setVisible(shown);
        edits[0][i]->setVisible(shown);
        if (ratios) {
            setCaption(labels[0][i], QStringLiteral("cos(α)"));
            edits[0][i]->setText(QString());
        } else if (shown) {
            setCaption(labels[0][i], QStringLiteral("Length AD"));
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
            if (edit && !edit->isHidden() && !edit->isReadOnly() && edit->isEnabled()) {
                return edit;
            }
        }
    }
    return nullptr;
}
