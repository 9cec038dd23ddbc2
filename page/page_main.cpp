// The program's start in the browser, in place of app/main.cpp: the page's fonts, keys and
// clipboard around the same window.
#include "app/kestrin1.h"
#include "browser/page_keys.h"
#include "browser/page_paste.h"
#include "browser/page_screen.h"
#include "page/page_class_link.h"
#include "page/page_mirror.h"
#include "widgets/field_frame_style.h"

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char *argv[])
{
    keepPageRatioDrawable();
    QApplication application(argc, argv);
    // A browser offers only Qt's own faces; the face the layout was made for comes with the page.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
    reportAltAsOnTheDesktop();
    keepKeysAfterMenus();
    installFieldFrameStyle();
    TfKestrin window;
    startClassLink(window);
    window.show();
    installSystemPaste();
    startPageMirror(window);
    return application.exec();
}
