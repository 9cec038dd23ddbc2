#include "app/app_icon.h"

#include <QByteArray>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

// Outside any namespace, as the resource registration must be.
static void initResources()
{
    // The resources live in a static library, so they are registered by hand.
    Q_INIT_RESOURCE(kestrin1);
}

namespace {

constexpr int StoredSizes[] = {256, 128, 64, 48, 32, 16};

// The sizes a title bar and a task switcher show (24 is scaled from 32 by the window manager).
// They are all the window offers, so X11 sends the window manager only these, not the 256-pixel
// picture a desktop takes from the installed icon theme and the .desktop file instead.
constexpr int WindowSizes[] = {48, 32, 16};

bool isStored(int size)
{
    return std::find(std::begin(StoredSizes), std::end(StoredSizes), size) != std::end(StoredSizes);
}

// One stored size as a pixmap; null if the resources do not hold it.
QPixmap storedPixmap(int size)
{
    // The pixels are stored as they are shown (premultiplied ARGB, 32-bit little-endian
    // words), so that no PNG is decoded and no pixel converted; zlib keeps them small in the
    // program, and inflating costs little. The PNGs in assets/icons are their source.
    const QResource resource(QStringLiteral(":/icons/kestrin1-%1.argb").arg(size));
    const QByteArray pixels = resource.uncompressedData();
    if (pixels.size() != qsizetype{4} * size * size) {
        return QPixmap();
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    qFromLittleEndian<quint32>(pixels.constData(), qsizetype{size} * size, image.bits());
    return QPixmap::fromImage(std::move(image));
}

// The pixmaps, made only when something asks for them: where the platform shows no window icon
// (offscreen) nothing does, and the pixels are never read. A stored size asked for as it is
// (what a window manager is sent) is inflated alone; anything else is drawn from the icon of
// all six sizes, as Qt draws any icon.
struct IconPixmaps
{
    QIcon &whole()
    {
        if (!wholeIcon) {
            wholeIcon.emplace();
            for (int size : StoredSizes) {
                if (const QPixmap pixmap = stored(size); !pixmap.isNull()) {
                    wholeIcon->addPixmap(pixmap);
                }
            }
        }
        return *wholeIcon;
    }
    const QPixmap &stored(int size)
    {
        auto found = pixmaps.find(size);
        if (found == pixmaps.end()) {
            found = pixmaps.emplace(size, storedPixmap(size)).first;
        }
        return found->second;
    }

    std::map<int, QPixmap> pixmaps;
    std::optional<QIcon> wholeIcon;
};

class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine() = default;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        made->whole().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        if (isExactlyStored(size, mode, state)) {
            return size;
        }
        return made->whole().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A stored size is what Qt's own choice among the six gives for it, unscaled.
        if (isExactlyStored(size, mode, state)) {
            if (const QPixmap &pixmap = made->stored(size.width()); !pixmap.isNull()) {
                return pixmap;
            }
        }
        return made->whole().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        if (isExactlyStored(size, mode, state)) {
            if (const QPixmap &pixmap = made->stored(size.width()); !pixmap.isNull()) {
                return pixmap;
            }
        }
        return made->whole().pixmap(size / scale, scale, mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        made->whole().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        made->whole().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        // As for an icon made of pictures: its pictures are of the normal mode, off state.
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off) {
            return sizes;
        }
        for (int size : WindowSizes) {
            sizes.append(QSize(size, size));
        }
        return sizes;
    }
    QString key() const override { return QStringLiteral("kestrin1-deferred"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    static bool isExactlyStored(const QSize &size, QIcon::Mode mode, QIcon::State state)
    {
        return mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height() &&
               isStored(size.width());
    }

    // Shared with clones, so each pixmap is made once.
    std::shared_ptr<IconPixmaps> made = std::make_shared<IconPixmaps>();
};

} // namespace

QIcon applicationIcon()
{
    initResources();
    return QIcon(new DeferredIconEngine());
}
