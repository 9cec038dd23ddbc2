#include "app/app_icon.h"

static void initResources()
{
    // The resources live in a static library, so they are registered by hand.
    Q_INIT_RESOURCE(kestrin1);
}

QIcon ApplicationIcon()
{
    initResources();
    QIcon icon;
    for (int size : {256, 128, 64, 48, 32, 16}) {
        icon.addFile(QStringLiteral(":/icons/kestrin1-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
