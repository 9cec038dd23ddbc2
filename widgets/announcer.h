#pragma once

#include <QString>
#include <QWidget>

// Tells a screen reader a short message without showing anything or moving the focus: a
// notification that takes no room and paints nothing, shown with the message as its name.
// Screen readers speak a notification as it shows.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);

    // Shows anew with `message` as its name, so that it is spoken also when it already showed.
    void announce(const QString &message);
    // Hides, with no message.
    void withdraw();
};
