#include "app/handler_guard.h"

#include "widgets/message_box.h"

void ReportHandlerError(QWidget *window, const char *message)
{
    ShowMessageBox(window, QMessageBox::Critical, QStringLiteral("Kestrin1"),
                   QString::fromUtf8(message));
}
