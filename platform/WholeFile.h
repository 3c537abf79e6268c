#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Writing a file so that a write that fails (a full disk, a crash, a file the
// user may not change) never leaves it damaged or emptied, and saying why it
// failed.
namespace plat {

// Writes a file under a temporary name beside it that takes the file's name
// only once every byte is on the disk: a write cut short leaves an existing
// file as it was and no partial file in its place.
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString& path);

    bool open();
    // Writes all of data; false as soon as any of it could not be written.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Puts the whole file in place; false when it could not, the file then
    // being as it was.
    bool commit();

    // After a failure: the system's error number (0 when it gave none) and
    // its text.
    int systemError() const { return m_errno; }
    QString errorString() const { return m_file.errorString(); }

private:
    bool failed();

    QSaveFile m_file;
    int m_errno = 0;
};

// The whole of bytes in path through WholeFileWriter. On failure
// *systemError receives the system's error number (0 when it gave none).
bool writeWholeFile(const QString& path, const QByteArray& bytes, int* systemError);

// Writes bytes into the file at path itself, which keeps its inode, its other
// names and its owner, where a file renamed over it would part them. The old
// content is read first and written back when the new one does not go in
// whole; a file this call created is removed then. On failure *systemError
// receives the system's error number (0 when it gave none).
bool overwriteFile(const QString& path, const QByteArray& bytes, int* systemError);

// Why the file at path could not be written, in a few Italian words that end
// a sentence ("il disco è pieno"), from what stands in the way on the disk
// and from the system's error number of the call that failed (0 when none is
// known). Empty when nothing stands in the way and no error is known.
QString whyNotWritable(const QString& path, int systemError = 0);

} // namespace plat
