#include "app/app_icon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>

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
        // The pixels are stored as they are shown (premultiplied RGBA, uncompressed), so that
        // start-up decodes no PNG; the PNGs in assets/icons are their source.
        const QResource resource(QStringLiteral(":/icons/kestrin1-%1.rgba").arg(size));
        const QByteArray pixels = resource.uncompressedData();
        if (pixels.size() != qsizetype{4} * size * size) {
            continue;
        }
        const QImage image(reinterpret_cast<const uchar *>(pixels.constData()), size, size,
                           4 * size, QImage::Format_RGBA8888_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
