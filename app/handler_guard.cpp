#include "app/handler_guard.h"

#include <QMessageBox>

void ReportHandlerError(QWidget *window, const char *message)
{
    QMessageBox::critical(window, QStringLiteral("Kestrin1"), QString::fromUtf8(message),
                          QMessageBox::Ok);
}
