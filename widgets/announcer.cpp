#include "widgets/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *announcerAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("Announcer") && object && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *parent) : QWidget(parent)
{
    // Installed before the first notice can be asked for its interface, which Qt then keeps.
    [[maybe_unused]] static const bool accessibleAsNotification = [] {
        QAccessible::installFactory(announcerAccessible);
        return true;
    }();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::announce(const QString &message)
{
    hide();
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
