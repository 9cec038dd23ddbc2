#include "app/app_icon.h"

#include <QByteArray>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <memory>

// Outside any namespace, as the resource registration must be.
static void initResources()
{
    // The resources live in a static library, so they are registered by hand.
    Q_INIT_RESOURCE(kestrin1);
}

namespace {

QIcon iconFromResources()
{
    QIcon icon;
    for (int size : {256, 128, 64, 48, 32, 16}) {
        // The pixels are stored as they are shown (premultiplied ARGB, 32-bit little-endian
        // words), so that no PNG is decoded and no pixel converted; zlib keeps them small in the
        // program, and inflating costs little. The PNGs in assets/icons are their source.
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

// Makes the icon's pixmaps only when something asks for them: where the platform shows no
// window icon (offscreen) nothing does, and the pixels are never read.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine() = default;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("kestrin1-deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon &icon()
    {
        if (!made) {
            made = std::make_shared<QIcon>(iconFromResources());
        }
        return *made;
    }

    // Shared with clones, so the pixmaps are made once.
    std::shared_ptr<QIcon> made;
};

} // namespace

QIcon applicationIcon()
{
    initResources();
    return QIcon(new DeferredIconEngine());
}
