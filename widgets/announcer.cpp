/*
 * Keeps a zero-sized widget whose change from hidden to shown makes a screen reader speak its
 * accessible name.
 */
#include "widgets/announcer.h"

#include "widgets/accessible_role.h"

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    exposeWithRole<Announcer, QAccessible::Notification>();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &message)
{
    hide();
    // Set while hidden, so that the show that follows already carries the new message.
    setAccessibleName(message);
    show();
}

void Announcer::withdraw()
{
    if (isHidden() && accessibleName().isEmpty()) {
        return; // nothing to take back, and nothing to tell a screen reader
    }
    hide();
    setAccessibleName(QString());
}
