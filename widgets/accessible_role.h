#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QWidget>

// A screen reader skips a plain widget, which Qt exposes as a filler: has Qt expose every widget
// of the class `Widget` with `role` instead. Called from the class's constructor, so that the
// factory is installed, once, before the first such widget is asked for its interface, which Qt
// then keeps.
template <typename Widget, QAccessible::Role role> void exposeWithRole()
{
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(
            [](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (className == QLatin1String(Widget::staticMetaObject.className()) && object &&
                    object->isWidgetType()) {
                    return new QAccessibleWidget(static_cast<QWidget *>(object), role);
                }
                return nullptr;
            });
        return true;
    }();
}
