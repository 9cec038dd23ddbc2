#pragma once

#include <QScrollArea>

// A scroll area for a form too large for the screen. It takes no focus of its own, so Tab walks
// the form's controls as laid out; the control that gets the focus is brought into view with its
// label and, where both fit, the form's heading. Page Up and Page Down page through the form:
// up and down, or sideways where the form is only too wide; with Alt always sideways.
class FormScrollArea : public QScrollArea
{
public:
    explicit FormScrollArea(QWidget *heading, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void reveal(QWidget *focused);

    QWidget *heading;
};
