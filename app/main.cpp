#include "app/kestrin1.h"
#include "widgets/field_frame_style.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    InstallFieldFrameStyle();
    TfKestrin window;
    window.show();
    return application.exec();
}
