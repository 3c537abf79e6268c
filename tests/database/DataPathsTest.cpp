// Where the program's files live: the user's data folder, the supplied
// folder beside the executable, and the first-run copy between them.
#include "platform/DataPaths.h"
#include "tests/support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

namespace paths = plat::DataPaths;
using testsupport::TempDataFolder;

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_value = qgetenv(name);
    }
    ~EnvGuard()
    {
        if (m_value)
            qputenv(m_name, *m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<QByteArray> m_value;
};

// Points the supplied folder at a temporary one for one test.
class TempSuppliedFolder {
public:
    TempSuppliedFolder() : m_previous(paths::suppliedFolder())
    {
        paths::setSuppliedFolder(m_dir.path());
    }
    ~TempSuppliedFolder() { paths::setSuppliedFolder(m_previous); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(DataPaths, DataFolderFollowsXdgDataHome)
{
    const QString previous = paths::dataFolder();
    EnvGuard guard("XDG_DATA_HOME");
    paths::setDataFolder(QString());

    qputenv("XDG_DATA_HOME", "/srv/users/anna/data");
    EXPECT_EQ(paths::dataFolder(), QStringLiteral("/srv/users/anna/data/Plosenda"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(paths::dataFolder(), QDir::homePath() + QStringLiteral("/.local/share/Plosenda"));
    qputenv("XDG_DATA_HOME", "relative/data"); // not absolute: ignored
    EXPECT_EQ(paths::dataFolder(), QDir::homePath() + QStringLiteral("/.local/share/Plosenda"));

    paths::setDataFolder(previous);
}

TEST(DataPaths, SuppliedFolderSitsBesideTheExecutablesFolder)
{
    const QString previous = paths::suppliedFolder();
    paths::setSuppliedFolder(QString());
    EXPECT_EQ(paths::suppliedFolder(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/plosenda")));
    // The test programs are built into the same bin folder as the program.
    EXPECT_EQ(paths::suppliedFolder(), QDir::cleanPath(QStringLiteral(PLOSENDA_SHARE_DIR)));
    paths::setSuppliedFolder(previous);
}

TEST(DataPaths, BareNamesResolveAndFolderPartsAreKept)
{
    TempDataFolder data;
    TempSuppliedFolder supplied;
    const struct {
        QString name;
        QString database;
        QString resource;
    } cases[] = {
        {QStringLiteral("TassoLeg.rsd"), data.file(QStringLiteral("TassoLeg.rsd")),
         supplied.file(QStringLiteral("TassoLeg.rsd"))},
        {QStringLiteral("Plosenda Leggimi!.rtf"), data.file(QStringLiteral("Plosenda Leggimi!.rtf")),
         supplied.file(QStringLiteral("Plosenda Leggimi!.rtf"))},
        {QStringLiteral("/opt/x/TassoLeg.rsd"), QStringLiteral("/opt/x/TassoLeg.rsd"),
         QStringLiteral("/opt/x/TassoLeg.rsd")},
        {QStringLiteral("sub/TassoLeg.rsd"), QStringLiteral("sub/TassoLeg.rsd"),
         QStringLiteral("sub/TassoLeg.rsd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(paths::databaseFile(c.name), c.database);
        EXPECT_EQ(paths::resourceFile(c.name), c.resource);
    }
}

TEST(DataPaths, TheEightDatabaseFiles)
{
    EXPECT_EQ(paths::databaseFileNames(),
              (QStringList{"TassoLeg.rsd", "PRate.rsd", "TSconto.rsd", "IndiciCV.rsd",
                           "IndiciSM.rsd", "IndiciVM.rsd", "Racc_CV.rsd", "Racc_SM.rsd"}));
}

TEST(DataPaths, SeedingCopiesOnlyMissingFilesAndMakesThemWritable)
{
    TempSuppliedFolder supplied;
    for (const QString& name : paths::databaseFileNames()) {
        writeText(supplied.file(name), "supplied " + name.toLatin1());
        // As after installation into a system folder.
        QFile(supplied.file(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther);
    }

    TempDataFolder data;
    const QString folder = data.file(QStringLiteral("nuova/Plosenda"));
    const QString previous = paths::dataFolder();
    paths::setDataFolder(folder); // not there yet

    // First run: the folder is created and filled.
    ASSERT_TRUE(paths::seedDataFolder());
    for (const QString& name : paths::databaseFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString copy = QDir(folder).filePath(name);
        EXPECT_EQ(contents(copy), "supplied " + name.toLatin1());
        EXPECT_TRUE(QFile(copy).permissions() & QFileDevice::WriteOwner);
    }

    // Later runs: the user's files stay as they are, a lost one comes back.
    writeText(QDir(folder).filePath(QStringLiteral("TassoLeg.rsd")), "user's own rows");
    QFile::remove(QDir(folder).filePath(QStringLiteral("IndiciCV.rsd")));
    ASSERT_TRUE(paths::seedDataFolder());
    EXPECT_EQ(contents(QDir(folder).filePath(QStringLiteral("TassoLeg.rsd"))), "user's own rows");
    EXPECT_EQ(contents(QDir(folder).filePath(QStringLiteral("IndiciCV.rsd"))), "supplied IndiciCV.rsd");

    paths::setDataFolder(previous);
}

TEST(DataPaths, SeedingReportsAMissingSuppliedFileAndCopiesTheRest)
{
    TempSuppliedFolder supplied;
    for (const QString& name : paths::databaseFileNames()) {
        if (name != QLatin1String("PRate.rsd"))
            writeText(supplied.file(name), "supplied");
    }
    TempDataFolder data;
    EXPECT_FALSE(paths::seedDataFolder());
    EXPECT_FALSE(QFileInfo::exists(data.file(QStringLiteral("PRate.rsd"))));
    EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("Racc_SM.rsd"))));
}

} // namespace
