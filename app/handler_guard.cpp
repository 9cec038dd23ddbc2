/*
 * Decodes the caught error's message as UTF-8 and shows it in a critical box.
 */
#include "app/handler_guard.h"

#include "widgets/message_box.h"

void reportHandlerError(QWidget *window, const char *message)
{
    showMessageBox(window, QMessageBox::Critical, QStringLiteral("Kestrin1"),
                   QString::fromUtf8(message));
}
