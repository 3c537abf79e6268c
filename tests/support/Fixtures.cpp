#include "tests/support/Fixtures.h"

#include "platform/DataPaths.h"
#include "tools/RsdWriter.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace testsupport {

TempDataFolder::TempDataFolder() : m_previous(plat::DataPaths::dataFolder())
{
    plat::DataPaths::setDataFolder(m_dir.path());
}

TempDataFolder::~TempDataFolder() { plat::DataPaths::setDataFolder(m_previous); }

void TempDataFolder::writeTable(const QString& table, const std::vector<QStringList>& rows)
{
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
    QFile::remove(file(name));
    ASSERT_TRUE(QFile::copy(from, file(name))) << from.toStdString();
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
    writeTable(QStringLiteral("PRate"), {{"4.00", "2010-01-01", ""}, {"4.50", "2019-05-15", ""}});
}

} // namespace testsupport
