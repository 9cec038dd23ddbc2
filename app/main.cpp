#include "app/kestrin1.h"
#include "widgets/field_frame_style.h"

#include <QApplication>
#ifdef Q_OS_WASM
#include "widgets/page_keys.h"

#include <QFontDatabase>
#endif

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef Q_OS_WASM
    // A browser offers only Qt's own faces; the face the layout was made for comes with the page.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
    reportAltAsOnTheDesktop();
#endif
    installFieldFrameStyle();
    TfKestrin window;
    window.show();
    return application.exec();
}
