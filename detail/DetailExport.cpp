#include "detail/DetailExport.h"

#include "app/FileTypes1.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

namespace {

// After its last dot a file type's extension holds a few letters or digits
// and no blank ("prova.csv", "dati.2024"); a case's name such as "Rossi c.
// Bianchi" has a dot of its own and no extension.
bool hasRealExtension(const QString& fileName)
{
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z0-9]{1,4}$"));
    return extension.match(fileName).hasMatch();
}

} // namespace

QString withExportExtension(const QString& path)
{
    if (path.isEmpty() || hasRealExtension(QFileInfo(path).fileName()))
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
    // What stands in the way (a missing folder, a device, a file the user may
    // not write) is told before anything is written.
    QString why = plat::whyNotWritable(path);
    if (why.isEmpty()) {
        int error = 0;
        if (plat::writeWholeFile(path, text.toUtf8(), &error))
            return {};
        why = plat::whyNotWritable(path, error);
    }
    const QString sentence =
        QStringLiteral("Non riesco a registrare il dettaglio nel file ") + QDir::toNativeSeparators(path);
    return why.isEmpty() ? sentence + QStringLiteral(".")
                         : sentence + QStringLiteral(": ") + why + QStringLiteral(".");
}

} // namespace detail
