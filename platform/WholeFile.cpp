#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

WholeFileWriter::WholeFileWriter(const QString& path) : m_file(path) {}

bool WholeFileWriter::failed()
{
    // Qt keeps the system's error number of the call that failed; a write
    // that found the disk full it also reports as a resource error.
    m_errno = errno;
    if (m_errno == 0 && m_file.error() == QFileDevice::ResourceError)
        m_errno = ENOSPC;
    // The temporary file goes when the writer does, whatever happened.
    return false;
}

bool WholeFileWriter::open()
{
    errno = 0;
    // Unbuffered, so that every failed write shows at once: Qt renames the
    // temporary file into place even when flushing its buffer at the end
    // fails, which would put a short file where the old one was.
    return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || failed();
}

bool WholeFileWriter::write(const char* data, qint64 size)
{
    // A write that stops short (a full disk) reports why on the next try.
    for (qint64 written = 0; written < size;) {
        errno = 0;
        const qint64 n = m_file.write(data + written, size - written);
        if (n <= 0) {
            if (n == 0 && errno == 0)
                errno = ENOSPC;
            return failed();
        }
        written += n;
    }
    return true;
}

bool WholeFileWriter::commit()
{
    errno = 0;
    return m_file.commit() || failed();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, int* systemError)
{
    WholeFileWriter file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    *systemError = file.systemError();
    return false;
}

namespace {

bool writeAllAt(int fd, const QByteArray& bytes)
{
    for (qint64 written = 0; written < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + written,
                                   static_cast<size_t>(bytes.size() - written), written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        written += n;
    }
    return true;
}

bool readAll(int fd, QByteArray* bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    bytes->resize(static_cast<qsizetype>(st.st_size));
    qint64 done = 0;
    while (done < bytes->size()) {
        const ssize_t n = ::pread(fd, bytes->data() + done,
                                  static_cast<size_t>(bytes->size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    bytes->truncate(static_cast<qsizetype>(done));
    return true;
}

} // namespace

bool overwriteFile(const QString& path, const QByteArray& bytes, int* systemError)
{
    const QByteArray name = QFile::encodeName(path);
    bool created = false;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        created = fd >= 0;
    }
    if (fd < 0) {
        *systemError = errno;
        return false;
    }
    QByteArray old;
    if (!readAll(fd, &old)) {
        *systemError = errno;
        ::close(fd);
        return false;
    }
    // Written from the start and cut to its length only once whole, so the
    // old content stays in every byte not yet reached.
    if (writeAllAt(fd, bytes) && ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0) {
        // Whole on the disk: nothing the closing could say changes that.
        ::close(fd);
        return true;
    }
    *systemError = errno;
    if (created) {
        ::close(fd);
        ::unlink(name.constData());
        return false;
    }
    // The old content's blocks are still the file's, so writing it back asks
    // for no new space.
    writeAllAt(fd, old);
    ::ftruncate(fd, old.size());
    ::fsync(fd);
    ::close(fd);
    return false;
}

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

int accessError(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? 0 : errno;
}

} // namespace

QString whyNotWritable(const QString& path, int systemError)
{
    const QFileInfo file(QFileInfo(path).absoluteFilePath());
    const QString folder = file.absolutePath();

    // What stands on the disk tells most: a folder missing on the way, or a
    // file where a folder should be.
    for (QString part = folder;;) {
        const QFileInfo info(part);
        if (info.exists()) {
            if (info.isDir())
                break;
            return shown(part)
                   + (info.isFile() ? QStringLiteral(" è un file, non una cartella")
                                    : QStringLiteral(" non è una cartella"));
        }
        const QString parent = info.absolutePath();
        if (parent == part)
            break;
        part = parent;
    }
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("la cartella ") + shown(folder) + QStringLiteral(" non esiste");
    const bool exists = file.exists();
    if (exists && file.isDir())
        return shown(file.filePath()) + QStringLiteral(" è una cartella");
    // A device, a pipe or a socket takes no document: what is written there is
    // gone or never whole.
    if (exists && !file.isFile())
        return shown(file.filePath()) + QStringLiteral(" non è un file ordinario");

    const QString notWritable = QStringLiteral("il file ") + shown(file.filePath())
                                + QStringLiteral(" non si può scrivere");
    const QString noNewFiles = QStringLiteral("nella cartella ") + shown(folder)
                               + QStringLiteral(" non si possono creare file");
    const int refused = accessError(exists ? file.filePath() : folder);
    const int error = systemError != 0 ? systemError : refused;
    switch (error) {
    case 0:
        return {};
    case ENOSPC:
    case EFBIG:
        return QStringLiteral("il disco è pieno");
    case EDQUOT:
        return QStringLiteral("lo spazio concesso all'utente sul disco è esaurito");
    case EROFS:
        return QStringLiteral("il disco è di sola lettura");
    case EACCES:
    case EPERM:
        return exists ? notWritable : noNewFiles;
    default:
        if (refused != 0)
            return exists ? notWritable : noNewFiles;
        return QStringLiteral("errore del sistema (%1)")
            .arg(QString::fromStdString(std::generic_category().message(error)));
    }
}

} // namespace plat
