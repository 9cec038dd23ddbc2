#pragma once

class QDialog;
class QWidget;

// A page cannot wait in a nested event loop: opens `box` modal over `window` and returns at once;
// the window takes no input until the box is closed, then takes the keys back, and the box is
// deleted.
void openModalOnPage(QDialog *box, QWidget *window);
