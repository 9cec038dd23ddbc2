#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

// Ends the event loop once `window` has been painted for the first time. The quit is queued, so
// the paint that triggered it (and the rest of that backing-store flush) completes first.
class quitAfterFirstPaint : public QObject
{
public:
    explicit quitAfterFirstPaint(QWidget *window) : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            // In a page the program runs on; the browser benchmark reads its first frame there.
#ifndef Q_OS_WASM
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
#endif
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted = false;
};
