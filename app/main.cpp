#include "app/kestrin1.h"
#include "widgets/field_frame_style.h"

#include <QApplication>
#ifdef Q_OS_WASM
#include "app/page_mirror.h"
#include "widgets/page_keys.h"
#include "widgets/page_paste.h"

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
    keepKeysAfterMenus();
#endif
    installFieldFrameStyle();
    TfKestrin window;
    window.show();
#ifdef Q_OS_WASM
    installSystemPaste();
    startPageMirror(window);
#endif
    return application.exec();
}
