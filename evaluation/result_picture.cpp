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
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void cannotOpen(const QString &fileName)
{
    throw FileError(QStringLiteral("Unable to open file \"%1\"").arg(fileName).toStdString());
}

// A descriptor of the regular file at `path`, or -1. Opened without blocking, so that a FIFO
// does not wait for a writer, and checked on the descriptor itself, so that nothing can be
// swapped in between the check and the read. `missing` tells whether there is no such name.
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
        descriptor = openRegularFile(
            QDir(programFolder).filePath(QStringLiteral("../share/kestrin1/") + fileName), missing);
    }
    if (descriptor < 0) {
        cannotOpen(fileName);
    }
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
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
