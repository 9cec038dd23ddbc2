#pragma once

#include <QLineEdit>

// The verdict a check gave an open field, shown until the next exercise or a new test.
enum class FieldMark { None, Correct, False };

// An answer field: a line edit that looks locked while it is read-only (the window's background
// colour) and shows the verdict of the last check in a tint of its own. Both follow the palette,
// also when it changes while the field is shown.
class AnswerField : public QLineEdit
{
    Q_OBJECT

public:
    explicit AnswerField(QWidget *parent = nullptr);

    // Marks the field with a verdict ("correct" or "false" for a screen reader), or takes the
    // mark away. A locked field shows no mark.
    void setMark(FieldMark mark);
    FieldMark mark() const { return verdict; }

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void applyLook();

    FieldMark verdict = FieldMark::None;
    // Set while the field sets its own palette, whose change it then need not answer.
    bool applying = false;
};
