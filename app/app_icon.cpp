#include "app/app_icon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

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
        // The pixels are stored as they are shown (premultiplied ARGB, 32-bit little-endian
        // words, uncompressed), so that start-up neither decodes a PNG nor converts pixels; the
        // PNGs in assets/icons are their source.
        const QResource resource(QStringLiteral(":/icons/kestrin1-%1.argb").arg(size));
        const QByteArray pixels = resource.uncompressedData();
        if (pixels.size() != qsizetype{4} * size * size) {
            continue;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        qFromLittleEndian<quint32>(pixels.constData(), qsizetype{size} * size, image.bits());
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}
