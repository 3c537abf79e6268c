#include "detail/DetailExport.h"

#include "app/FileTypes1.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace detail {

QString exportFilter() { return FileTypes1::Text().filter(); }

QString exportFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString writeDetailFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {};
    file.cancelWriting();
    return QStringLiteral("Non riesco a registrare il dettaglio nel file ")
           + QDir::toNativeSeparators(path) + QStringLiteral(".");
}

} // namespace detail
