// The application icon against the PNGs it is made from. The program stores the icon's pixels
// undecoded (assets/icons/kestrin1-N.argb: rows of premultiplied ARGB pixels, each a 32-bit
// little-endian word); run this test with KESTRIN1_UPDATE_ICON_PIXELS=1 to write them again
// from the PNGs after the PNGs change.

#include "test_support.h"

#include "app/app_icon.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QtEndian>
#include <QtTest>

namespace {

constexpr int StoredSizes[] = {256, 128, 64, 48, 32, 16};

QString iconPath(int size, const char *extension)
{
    return QStringLiteral("%1/icons/kestrin1-%2.%3")
        .arg(AssetsFolder())
        .arg(size)
        .arg(QLatin1String(extension));
}

// The icon as it was made from the PNG files, which the stored pixels must reproduce.
QIcon iconFromPictures()
{
    QIcon icon;
    for (int size : StoredSizes) {
        icon.addFile(iconPath(size, "png"), QSize(size, size));
    }
    return icon;
}

} // namespace

class AppIconTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storedPixelsAreThePictures_data();
    void storedPixelsAreThePictures();
    void sameIconAsFromThePictures_data();
    void sameIconAsFromThePictures();
};

void AppIconTest::initTestCase()
{
    if (qEnvironmentVariableIntValue("KESTRIN1_UPDATE_ICON_PIXELS") != 1) {
        return;
    }
    for (int size : StoredSizes) {
        const QImage image =
            QImage(iconPath(size, "png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.size(), QSize(size, size));
        QByteArray pixels(qsizetype{4} * size * size, Qt::Uninitialized);
        for (int y = 0; y < size; ++y) {
            qToLittleEndian<quint32>(image.constScanLine(y), size,
                                     pixels.data() + qsizetype{4} * size * y);
        }
        QFile file(iconPath(size, "argb"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(pixels), qint64{pixels.size()});
    }
    QWARN("icon pixels written; rebuild before testing them");
}

void AppIconTest::storedPixelsAreThePictures_data()
{
    QTest::addColumn<int>("size");
    for (int size : StoredSizes) {
        QTest::addRow("%d", size) << size;
    }
}

// The resources hold the current pixels, compressed with zlib: its inflate needs far less memory
// than zstd's, and the pixels uncompressed would stay resident in the program's pages.
void AppIconTest::storedPixelsAreThePictures()
{
    QFETCH(int, size);
    ApplicationIcon(); // registers the resources
    const QResource stored(QStringLiteral(":/icons/kestrin1-%1.argb").arg(size));
    QVERIFY2(stored.isValid(), qPrintable(stored.fileName()));
    QCOMPARE(stored.compressionAlgorithm(), QResource::ZlibCompression);
    const QByteArray pixels = stored.uncompressedData();
    QCOMPARE(pixels.size(), qsizetype{4} * size * size);
    const QImage picture =
        QImage(iconPath(size, "png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(picture.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            const auto word =
                qFromLittleEndian<quint32>(pixels.constData() + qsizetype{4} * (size * y + x));
            QVERIFY2(
                word == row[x],
                qPrintable(QStringLiteral("pixel (%1, %2) differs from the PNG").arg(x).arg(y)));
        }
    }
}

void AppIconTest::sameIconAsFromThePictures_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("modeNumber"); // QIcon::Mode
    QTest::addColumn<qreal>("ratio");    // device pixels per unit
    // The stored sizes, and sizes Qt scales from them.
    for (int size : {256, 128, 64, 48, 32, 16, 512, 100, 24, 20, 8}) {
        QTest::addRow("%d normal", size) << size << int{QIcon::Normal} << 1.0;
    }
    for (int size : {64, 16}) {
        QTest::addRow("%d disabled", size) << size << int{QIcon::Disabled} << 1.0;
        QTest::addRow("%d active", size) << size << int{QIcon::Active} << 1.0;
        QTest::addRow("%d selected", size) << size << int{QIcon::Selected} << 1.0;
    }
    for (int size : {128, 32, 16, 20}) {
        QTest::addRow("%d at ratio 2", size) << size << int{QIcon::Normal} << 2.0;
        QTest::addRow("%d at ratio 1.5", size) << size << int{QIcon::Normal} << 1.5;
    }
    QTest::addRow("16 disabled at ratio 2") << 16 << int{QIcon::Disabled} << 2.0;
}

void AppIconTest::sameIconAsFromThePictures()
{
    QFETCH(int, size);
    QFETCH(int, modeNumber);
    QFETCH(qreal, ratio);
    const auto mode = static_cast<QIcon::Mode>(modeNumber);
    const QIcon icon = ApplicationIcon();
    const QIcon expected = iconFromPictures();
    QCOMPARE(icon.isNull(), false);
    QCOMPARE(icon.availableSizes(mode), expected.availableSizes(mode));
    QCOMPARE(icon.actualSize(QSize(size, size), mode),
             expected.actualSize(QSize(size, size), mode));
    const QPixmap shown = icon.pixmap(QSize(size, size), ratio, mode);
    const QPixmap wanted = expected.pixmap(QSize(size, size), ratio, mode);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.devicePixelRatio(), wanted.devicePixelRatio());
    QCOMPARE(shown.toImage(), wanted.toImage());

    // Painted, as a menu or a title bar would.
    const auto painted = [&](const QIcon &from) {
        QImage image(QSize(size + 6, size + 2) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        from.paint(&painter, QRect(0, 0, size + 6, size + 2), Qt::AlignCenter, mode);
        return image;
    };
    QCOMPARE(painted(icon), painted(expected));
}

QTEST_MAIN(AppIconTest)
#include "tst_app_icon.moc"
