#pragma once

#include <QLineEdit>

class QStyleOptionFrame;

// The verdict a check gave an open field, shown until the next exercise or a new test.
enum class FieldMark { None, Correct, False };

// An answer field: a line edit that looks locked while it is read-only (the window's background
// colour) and shows the verdict of the last check in a tint of its own and a sign at its left, a
// tick or a cross, which tells the verdict without colour. Both follow the palette, also when it
// changes while the field is shown. Editing a marked field takes its mark away: the verdict was
// for the text that was checked. While it holds a text far longer than any answer, its cursor
// does not blink.
class AnswerField : public QLineEdit
{
    Q_OBJECT

public:
    explicit AnswerField(QWidget *parent = nullptr);
    ~AnswerField() override;

    // Marks the field with a verdict ("correct" or "false" for a screen reader), or takes the
    // mark away. A locked field shows no mark.
    void setMark(FieldMark mark);
    FieldMark mark() const { return verdict; }

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void initStyleOption(QStyleOptionFrame *option) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    void holdCursorSteady();

    FieldMark verdict = FieldMark::None;
    // Set while the field sets its own palette, whose change it then need not answer.
    bool applying = false;
    // The application's cursor flash time, set aside while this field holds its cursor steady.
    int flashTime = -1;
    bool steady = false;
};
