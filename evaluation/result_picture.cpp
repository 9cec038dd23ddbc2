#include "evaluation/result_picture.h"

#include "figure/image_view.h"
#include "runtime/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

[[noreturn]] void cannotOpen(const QString &fileName)
{
    throw FileError(QStringLiteral("Unable to open file \"%1\"").arg(fileName).toStdString());
}

// openRegularFile() gives a descriptor of the regular file at `path`, or -1, checked on the
// descriptor itself, so that nothing can be swapped in between the check and the read. `missing`
// tells whether there is no such name. installedPicture() is where the installed copy lies.
#ifdef Q_OS_WIN
// The UTF-16 name is passed as it is: a char name would go through the ANSI code page. Binary
// mode, since text mode turns a PNG's CR LF into LF.
int openRegularFile(const QString &path, bool &missing)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const int descriptor = ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    missing = descriptor < 0 && errno == ENOENT;
    if (descriptor < 0) {
        return -1;
    }
    struct _stat64 status;
    if (::_fstat64(descriptor, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        ::_close(descriptor);
        return -1;
    }
    return descriptor;
}

void closeFile(int descriptor)
{
    ::_close(descriptor);
}

// Installed, the pictures lie beside kestrin1.exe.
QString installedPicture(const QString &programFolder, const QString &fileName)
{
    return QDir(programFolder).filePath(fileName);
}
#else
// Opened without blocking, so that a FIFO does not wait for a writer.
int openRegularFile(const QString &path, bool &missing)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    missing = descriptor < 0 && errno == ENOENT;
    if (descriptor < 0) {
        return -1;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void closeFile(int descriptor)
{
    ::close(descriptor);
}

QString installedPicture(const QString &programFolder, const QString &fileName)
{
    return QDir(programFolder).filePath(QStringLiteral("../share/kestrin1/") + fileName);
}
#endif

} // namespace

void loadPicture(ImageView *image, const QString &fileName)
{
    loadPicture(image, fileName, QCoreApplication::applicationDirPath());
}

void loadPicture(ImageView *image, const QString &fileName, const QString &programFolder)
{
    bool missing = false;
    int descriptor = openRegularFile(fileName, missing);
    // Only a name that is not in the working folder at all is looked for in the installed data;
    // anything else under that name is refused.
    if (descriptor < 0 && missing) {
        descriptor = openRegularFile(installedPicture(programFolder, fileName), missing);
    }
    if (descriptor < 0) {
        cannotOpen(fileName);
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        closeFile(descriptor);
        cannotOpen(fileName);
    }
    QImageReader reader(&file, QFileInfo(fileName).suffix().toLatin1());
    QImage picture = reader.read();
    if (picture.isNull()) {
        throw FileError(QStringLiteral("Unable to read picture file \"%1\": %2")
                            .arg(fileName, reader.errorString())
                            .toStdString());
    }
    image->setPicture(picture);
}
