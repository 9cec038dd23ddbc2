// Starts the program as main() does and exits as soon as the main window has been painted once.

#include "app/kestrin1.h"
#include "bench/first_paint.h"
#include "widgets/field_frame_style.h"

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
