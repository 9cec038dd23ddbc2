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

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>

#include <windows.h>
#endif

namespace {

constexpr int StoredSizes[] = {256, 128, 64, 48, 32, 16};
// What the icon offers a window manager: a title bar's and a task switcher's sizes.
const QList<QSize> WindowSizes = {QSize(48, 48), QSize(32, 32), QSize(16, 16)};

QString iconPath(int size, const char *extension)
{
    return QStringLiteral("%1/icons/kestrin1-%2.%3")
        .arg(assetsFolder())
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

#ifdef Q_OS_WIN
// kestrin1.exe loaded for its resources only; null if it cannot be.
struct ProgramResources
{
    ProgramResources()
        : module(::LoadLibraryExW(
              reinterpret_cast<const wchar_t *>(
                  QDir::toNativeSeparators(
                      QFileInfo(QStringLiteral(KESTRIN1_PROGRAM)).absoluteFilePath())
                      .utf16()),
              nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~ProgramResources()
    {
        if (module) {
            ::FreeLibrary(module);
        }
    }
    // The bytes of a resource, empty if there is none.
    QByteArray bytes(const wchar_t *name, const wchar_t *type) const
    {
        HRSRC found = ::FindResourceW(module, name, type);
        HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
        const void *data = loaded ? ::LockResource(loaded) : nullptr;
        return data ? QByteArray(static_cast<const char *>(data), ::SizeofResource(module, found))
                    : QByteArray();
    }
    HMODULE module;
};
#endif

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
    void offersTheWindowSizes();
#ifdef Q_OS_WIN
    void programIconGroupIsThePictures();
    void programVersionDetails_data();
    void programVersionDetails();
#endif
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
    applicationIcon(); // registers the resources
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
    const QIcon icon = applicationIcon();
    const QIcon expected = iconFromPictures();
    QCOMPARE(icon.isNull(), false);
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

// X11 sends the window manager every size the icon lists, so it lists only the small ones; each
// of them is the stored picture itself.
void AppIconTest::offersTheWindowSizes()
{
    const QIcon icon = applicationIcon();
    QCOMPARE(icon.availableSizes(), WindowSizes);
    // The other modes and states list what an icon made of the pictures lists: nothing.
    const QIcon pictures = iconFromPictures();
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
        if (mode != QIcon::Normal) {
            QCOMPARE(icon.availableSizes(mode), pictures.availableSizes(mode));
        }
        QCOMPARE(icon.availableSizes(mode, QIcon::On), pictures.availableSizes(mode, QIcon::On));
    }
    for (const QSize &size : WindowSizes) {
        const QPixmap pixmap = icon.pixmap(size);
        QCOMPARE(pixmap.size(), size);
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
        QCOMPARE(pixmap.toImage(), QImage(iconPath(size.width(), "png"))
                                       .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

#ifdef Q_OS_WIN
// Explorer, the taskbar and the Start menu show the MAINICON group of kestrin1.exe: the six
// PNGs, each an icon of its own in the group, byte for byte.
void AppIconTest::programIconGroupIsThePictures()
{
    const ProgramResources program;
    QVERIFY2(program.module, KESTRIN1_PROGRAM);
    const QByteArray group = program.bytes(L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    // A 6-byte header, then 14 bytes for each icon: width and height (0 stands for 256), colours,
    // reserved, planes, bits per pixel, size in bytes, resource number.
    QVERIFY(group.size() >= 6);
    const auto *data = reinterpret_cast<const uchar *>(group.constData());
    QCOMPARE(qFromLittleEndian<quint16>(data + 2), quint16{1});
    const int count = qFromLittleEndian<quint16>(data + 4);
    QCOMPARE(count, int(std::size(StoredSizes)));
    QCOMPARE(group.size(), 6 + 14 * count);
    QList<int> sizes;
    for (int i = 0; i < count; ++i) {
        const uchar *entry = data + 6 + 14 * i;
        const int size = entry[0] == 0 ? 256 : entry[0];
        QCOMPARE(int(entry[1] == 0 ? 256 : entry[1]), size);
        QCOMPARE(qFromLittleEndian<quint16>(entry + 6), quint16{32});
        const quint16 id = qFromLittleEndian<quint16>(entry + 12);
        const QByteArray icon = program.bytes(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)); // RT_ICON
        QCOMPARE(qsizetype(qFromLittleEndian<quint32>(entry + 8)), icon.size());
        QFile png(iconPath(size, "png"));
        QVERIFY2(png.open(QIODevice::ReadOnly), qPrintable(png.fileName()));
        QVERIFY2(icon == png.readAll(), qPrintable(QStringLiteral("the %1 px icon").arg(size)));
        sizes << size;
    }
    QCOMPARE(sizes, QList<int>(std::begin(StoredSizes), std::end(StoredSizes)));
}

void AppIconTest::programVersionDetails_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("product") << "ProductName"
                             << "Kestrin1";
    QTest::newRow("product version") << "ProductVersion" << KESTRIN1_VERSION;
    QTest::newRow("file version") << "FileVersion" << KESTRIN1_VERSION;
    QTest::newRow("description") << "FileDescription" << KESTRIN1_DESCRIPTION;
    QTest::newRow("copyright") << "LegalCopyright"
                               << "Copyright (c) 2026 the Kestrin1 developers";
    QTest::newRow("file name") << "OriginalFilename"
                               << "kestrin1.exe";
}

// What Explorer shows under Properties > Details, in US English and Unicode.
void AppIconTest::programVersionDetails()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const std::wstring program =
        QDir::toNativeSeparators(QFileInfo(QStringLiteral(KESTRIN1_PROGRAM)).absoluteFilePath())
            .toStdWString();
    const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), nullptr);
    QVERIFY2(size > 0, KESTRIN1_PROGRAM);
    QByteArray info(size, Qt::Uninitialized);
    QVERIFY(::GetFileVersionInfoW(program.c_str(), 0, size, info.data()));
    void *text = nullptr;
    UINT length = 0;
    const std::wstring path = (QStringLiteral("\\StringFileInfo\\040904b0\\") + key).toStdWString();
    QVERIFY2(::VerQueryValueW(info.data(), path.c_str(), &text, &length), qPrintable(key));
    // The length counts the closing null.
    QCOMPARE(QString::fromWCharArray(static_cast<const wchar_t *>(text), int(length) - 1), value);

    VS_FIXEDFILEINFO *fixed = nullptr;
    QVERIFY(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    const QStringList parts = QStringLiteral(KESTRIN1_VERSION).split(u'.');
    QCOMPARE(int(HIWORD(fixed->dwProductVersionMS)), parts.value(0).toInt());
    QCOMPARE(int(LOWORD(fixed->dwProductVersionMS)), parts.value(1).toInt());
    QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));
}
#endif

QTEST_MAIN(AppIconTest)
#include "tst_app_icon.moc"
