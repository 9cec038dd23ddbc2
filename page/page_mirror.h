#pragma once

class TfKestrin;

// In the browser: keeps a text of the window in the page, beside the canvas, for screen readers
// (the page's accessibility tree otherwise holds one unnamed canvas). After every change the
// window's state is handed to the page's script, which shows the title, the menu bar with the
// keyboard's place in it, the exercise, each shown field with its caption, value and verdict,
// the table, the button and an open box, and announces each new exercise (with what is given
// and asked) and each verdict in a polite live region. Typing into a field of the text, its
// button, its menu items and the box's OK reach the window's own controls.
void startPageMirror(TfKestrin &window);
