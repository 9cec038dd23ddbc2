/*
 * Installs the field frame style before the main window is built, then runs the event loop.
 */
#include "app/kestrin1.h"
#include "widgets/field_frame_style.h"

#include <QApplication>

// The browser's start is page/page_main.cpp.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    installFieldFrameStyle();
    TfKestrin window;
    window.show();
    return application.exec();
}
