// Starts the program as main() does and exits as soon as the main window has been painted once.

#include "widgets/field_frame_style.h"
#include "app/kestrin1.h"
#include "bench/first_paint.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    installFieldFrameStyle();
    TfKestrin window;
    new quitAfterFirstPaint(&window);
    window.show();
    return application.exec();
}
