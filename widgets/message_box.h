#pragma once

#include <QMessageBox>
#include <QString>

class QFontMetrics;
class QWidget;

// Shows `text` as plain text in a box with one OK button, modal on `window`, and returns when it
// is closed; in a browser it returns at once, the window taking no input while the box is up.
// A text that would not fit the screen is shortened in its middle.
void showMessageBox(QWidget *window, QMessageBox::Icon icon, const QString &title,
                    const QString &text);

// The room a box's text has on the screen: it wraps at `wrapWidth`, a long word may widen it up
// to `maxWidth`, beyond which the box would cut the word off, and it may be `maxHeight` high.
struct MessageRoom
{
    int wrapWidth = 0;
    int maxWidth = 0;
    int maxHeight = 0;
};

// `text` unchanged when, wrapped at word boundaries, its lines fit the height of `room` and its
// widest word the width; otherwise its start and its end with "…" between them, as much of both
// as fits. Takes time linear in the text's length.
QString fitMessageText(const QString &text, const QFontMetrics &metrics, const MessageRoom &room);
