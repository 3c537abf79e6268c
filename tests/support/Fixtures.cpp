/*
 * Points the program's data folder at a fresh temporary directory for as long as a TempDataFolder
 * lives, and puts back the previous folder when it is destroyed. Tables get into it in three ways:
 * written row by row through the table's rsd schema, copied from the supplied share folder, or
 * changed with SQL over a separate SQLite connection. One byte of a file can also be overwritten
 * to damage it. Each helper checks its steps with gtest ASSERT macros, so a failed step ends only
 * that helper and marks the running test as failed.
 */
#include "tests/support/Fixtures.h"

#include "platform/DataPaths.h"
#include "tools/RsdWriter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

// m_previous is read in the initializer list, before the redirection in the body; m_dir is
// declared first, so its path already exists when the body runs.
TempDataFolder::TempDataFolder() : m_previous(plat::DataPaths::dataFolder())
{
    plat::DataPaths::setDataFolder(m_dir.path());
}

// The previous folder is restored in the body, before m_dir is destroyed and its directory
// removed.
TempDataFolder::~TempDataFolder() { plat::DataPaths::setDataFolder(m_previous); }

void TempDataFolder::writeTable(const QString& table, const std::vector<QStringList>& rows)
{
    // A table with no schema fails the assertion and returns without writing any file.
    const rsd::TableSchema* schema = rsd::schemaFor(table);
    ASSERT_NE(schema, nullptr) << table.toStdString();
    QString error;
    ASSERT_TRUE(rsd::writeTable(file(table + QStringLiteral(".rsd")), *schema, rows, &error))
        << error.toStdString();
}

void TempDataFolder::copySupplied(const QString& table)
{
    const QString name = table + QStringLiteral(".rsd");
    const QString from = QDir(QStringLiteral(PLOSENDA_SHARE_DIR)).filePath(name);
    // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(file(name));
    ASSERT_TRUE(QFile::copy(from, file(name))) << from.toStdString();
    // Owner read and write are set on the copy, so a read-only supplied file can still be changed
    // by the test.
    QFile(file(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TempDataFolder::copyAllSupplied()
{
    for (const QString& name : plat::DataPaths::databaseFileNames())
        copySupplied(name.chopped(4));
}

void TempDataFolder::copyAllSuppliedWithPrimeRates()
{
    copyAllSupplied();
    // Runs after the copies, so these two three-field rows replace the supplied prime-rate file.
    writeTable(QStringLiteral("PRate"), {{"4.00", "2010-01-01", ""}, {"4.50", "2019-05-15", ""}});
}

void TempDataFolder::execute(const QString& table, const char* sql)
{
    const QByteArray path = file(table + QStringLiteral(".rsd")).toUtf8();
    sqlite3* db = nullptr;
    // READWRITE without CREATE: a missing file fails here instead of being created empty.
    ASSERT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path.constData();
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The error text is copied before sqlite3_free, and the connection is closed before the
    // assertion, so a failing statement still releases the database.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << message;
}

void TempDataFolder::damageByte(const QString& table, qint64 offset)
{
    QFile f(file(table + QStringLiteral(".rsd")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << f.fileName().toStdString();
    // The offset must lie inside the file, so the write always overwrites a byte and never extends
    // the file.
    ASSERT_GT(f.size(), offset) << f.fileName().toStdString();
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write("\xff", 1), 1);
}

} // namespace testsupport
