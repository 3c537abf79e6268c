/*
 * Keeps the application's single plain-text file type and turns a type's extensions into a
 * save-dialog filter; Text() calls init() first, which fills the type once and returns at once
 * afterwards.
 */
#include "app/FileTypes1.h"

#include <QStringList>

QString FileType::filter() const
{
    QStringList patterns;
    for (const QString& ext : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString e = ext.trimmed();
        // A dot is added only when missing, so "txt; .csv" becomes "*.txt *.csv".
        patterns << QStringLiteral("*") + (e.startsWith(QLatin1Char('.')) ? e : QLatin1Char('.') + e);
    }
    return name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace FileTypes1 {

namespace {
FileType& textType()
{
    static FileType type;
    return type;
}
bool g_built = false;
} // namespace

void init()
{
    if (g_built)
        return;
    FileType& t = textType();
    t.name = QStringLiteral("Documenti di testo");
    t.extensions = QStringLiteral(".txt");
    t.macType = QStringLiteral("TEXT");
    t.macCreator = QStringLiteral("????");
    g_built = true;
}

const FileType& Text()
{
    init();
    return textType();
}

} // namespace FileTypes1
