#include "app/kestrin1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TfKestrin window;
    window.show();
    return application.exec();
}
