// rsdbuild <csvdir> <outdir> <table>...
// Turns the supplied CSV series into the program's ".rsd" database files,
// <outdir>/<table>.rsd from <csvdir>/<table>.csv. Any bad CSV stops the build.
#include "tools/RsdWriter.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <vector>

// Builds each named table by looking up its schema, reading its CSV into rows and writing those
// rows as the matching .rsd file, in argument order. The first failure stops the run and returns
// 1, so files written for earlier tables stay in place; a usage error returns 2 and full success
// returns 0.
int main(int argc, char** argv)
{
    // At least a CSV folder, an output folder and one table name are required.
    if (argc < 4) {
        std::fprintf(stderr, "uso: rsdbuild <cartella csv> <cartella di uscita> <tabella>...\n");
        return 2;
    }
    const QDir csvDir(QString::fromLocal8Bit(argv[1]));
    const QDir outDir(QString::fromLocal8Bit(argv[2]));
    // The output folder and any missing parent folders are created only if it does not exist yet.
    if (!outDir.exists() && !QDir().mkpath(outDir.path())) {
        std::fprintf(stderr, "rsdbuild: impossibile creare %s\n", argv[2]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const QString table = QString::fromLocal8Bit(argv[i]);
        const rsd::TableSchema* schema = rsd::schemaFor(table);
        if (!schema) {
            std::fprintf(stderr, "rsdbuild: tabella sconosciuta: %s\n", argv[i]);
            return 1;
        }
        std::vector<QStringList> rows;
        QString error;
        // The || short-circuits, so writeTable runs only after readCsv succeeds. The text left in
        // error by the failing call is printed.
        if (!rsd::readCsv(csvDir.filePath(table + QStringLiteral(".csv")), *schema, &rows, &error)
            || !rsd::writeTable(outDir.filePath(table + QStringLiteral(".rsd")), *schema, rows,
                                &error)) {
            std::fprintf(stderr, "rsdbuild: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
