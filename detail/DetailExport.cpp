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

QString withExportExtension(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    QString extension = FileTypes1::Text().extensions.section(QLatin1Char(';'), 0, 0).trimmed();
    if (!extension.startsWith(QLatin1Char('.')))
        extension.prepend(QLatin1Char('.'));
    // "prova." already ends with the dot.
    if (path.endsWith(QLatin1Char('.')))
        extension.remove(0, 1);
    return path + extension;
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
