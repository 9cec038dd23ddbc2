#pragma once

#include "runtime/errors.h"

#include <QWidget>

#include <exception>
#include <utility>

// Shows the message of an error that escaped a handler, the way the toolkit's own report would.
void reportHandlerError(QWidget *window, const char *message);

// Runs a handler's body; an error ends the body where it occurs and is reported in an error box.
// No exception may cross a Qt frame, so every handler runs through this.
template <typename Body> void runHandler(QWidget *window, Body &&body)
{
    try {
        std::forward<Body>(body)();
    } catch (const ConvertError &error) {
        reportHandlerError(window, error.shown());
    } catch (const std::exception &error) {
        reportHandlerError(window, error.what());
    } catch (...) {
        reportHandlerError(window, "Unknown error");
    }
}
