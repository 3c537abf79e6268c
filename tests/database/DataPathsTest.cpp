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

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace paths = plat::DataPaths;
using testsupport::TempDataFolder;

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    // Saves the value only when the variable is set. An unset variable leaves m_value empty, while
    // a variable set to an empty value saves an empty array, so the destructor can tell the two
    // apart.
    explicit EnvGuard(const char* name) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_value = qgetenv(name);
    }
    // Puts back the saved value, or unsets the variable if it was unset at construction. This
    // undoes every qputenv or qunsetenv the test made, even when an ASSERT ends the test early.
    ~EnvGuard()
    {
        if (m_value)
            qputenv(m_name, *m_value);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept. Every guard in this file is given a string literal, which outlives
    // it.
    const char* m_name;
    std::optional<QByteArray> m_value;
};

// Points the supplied folder at a temporary one for one test.
class TempSuppliedFolder {
public:
    // m_dir is declared first, so the temporary directory exists before m_previous saves the old
    // folder. The body then points the supplied folder at it.
    TempSuppliedFolder() : m_previous(paths::suppliedFolder())
    {
        paths::setSuppliedFolder(m_dir.path());
    }
    // The destructor body runs before m_dir is destroyed, so the supplied folder is put back
    // before the temporary directory and its files are removed.
    ~TempSuppliedFolder() { paths::setSuppliedFolder(m_previous); }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Gives an empty array both for a file that cannot be opened and for an empty one. Tests that must
// tell these apart check existence or size separately.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate makes a rewrite replace the whole file. For example, "user's own rows" fully
    // replaces the supplied contents.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// With the override cleared, the folder is XDG_DATA_HOME/Plosenda when that variable is absolute,
// otherwise HOME/.local/share/Plosenda, and empty when neither applies.
TEST(DataPaths, DataFolderFollowsXdgDataHome)
{
    const QString previous = paths::dataFolder();
    EnvGuard guard("XDG_DATA_HOME");
    EnvGuard home("HOME");
    qputenv("HOME", "/home/anna");
    // An empty override makes dataFolder fall back to the environment. The environment is read
    // anew on every call, as the later changes show without resetting.
    paths::setDataFolder(QString());

    qputenv("XDG_DATA_HOME", "/srv/users/anna/data");
    EXPECT_EQ(paths::dataFolder(), QStringLiteral("/srv/users/anna/data/Plosenda"));
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(paths::dataFolder(), QStringLiteral("/home/anna/.local/share/Plosenda"));
    qputenv("XDG_DATA_HOME", "relative/data"); // not absolute: ignored
    EXPECT_EQ(paths::dataFolder(), QStringLiteral("/home/anna/.local/share/Plosenda"));

    // Without HOME there is no folder: nothing goes into the root folder and
    // no database is looked up in the current one.
    qunsetenv("HOME");
    EXPECT_EQ(paths::dataFolder(), QString());
    EXPECT_EQ(paths::databaseFile(QStringLiteral("TassoLeg.rsd")), QString());
    // An absolute XDG_DATA_HOME is enough by itself; HOME is needed only as the fallback.
    qputenv("XDG_DATA_HOME", "/srv/users/anna/data");
    EXPECT_EQ(paths::dataFolder(), QStringLiteral("/srv/users/anna/data/Plosenda"));

    // The environment variables are restored by the two guards when the test ends; only the
    // override needs resetting here.
    paths::setDataFolder(previous);
}

TEST(DataPaths, SuppliedFolderSitsBesideTheExecutablesFolder)
{
    const QString previous = paths::suppliedFolder();
    // With the override cleared, the folder is computed from the executable's folder as
    // bin/../share/plosenda and cleaned. For example, /usr/bin gives /usr/share/plosenda.
    paths::setSuppliedFolder(QString());
    EXPECT_EQ(paths::suppliedFolder(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/plosenda")));
    // The test programs are built into the same bin folder as the program.
    EXPECT_EQ(paths::suppliedFolder(), QDir::cleanPath(QStringLiteral(PLOSENDA_SHARE_DIR)));
    paths::setSuppliedFolder(previous);
}

// A bare name is joined to the data folder for a database and to the supplied folder for a
// resource. A name holding any folder part, absolute or relative, comes back unchanged from both.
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
        // Labels any failure with the name of the case that produced it.
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(paths::databaseFile(c.name), c.database);
        EXPECT_EQ(paths::resourceFile(c.name), c.resource);
    }
}

TEST(DataPaths, TheEightDatabaseFiles)
{
    // QStringList equality compares in order, so this also fixes the order in which the names are
    // listed.
    EXPECT_EQ(paths::databaseFileNames(),
              (QStringList{"TassoLeg.rsd", "PRate.rsd", "TSconto.rsd", "IndiciCV.rsd",
                           "IndiciSM.rsd", "IndiciVM.rsd", "Racc_CV.rsd", "Racc_SM.rsd"}));
}

TEST(DataPaths, SeedingCopiesOnlyMissingFilesAndMakesThemWritable)
{
    TempSuppliedFolder supplied;
    for (const QString& name : paths::databaseFileNames()) {
        // Each supplied file holds its own name, so a copy made under the wrong name would show.
        writeText(supplied.file(name), "supplied " + name.toLatin1());
        // As after installation into a system folder.
        QFile(supplied.file(name)).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther);
    }

    TempDataFolder data;
    // Neither "nuova" nor "Plosenda" exists yet, so seeding must create the intermediate folders
    // as well.
    const QString folder = data.file(QStringLiteral("nuova/Plosenda"));
    const QString previous = paths::dataFolder();
    paths::setDataFolder(folder); // not there yet

    // First run: the folder is created and filled.
    ASSERT_TRUE(paths::seedDataFolder());
    for (const QString& name : paths::databaseFileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString copy = QDir(folder).filePath(name);
        EXPECT_EQ(contents(copy), "supplied " + name.toLatin1());
        // The supplied files are read-only for everyone, so a copy passes only if it was given the
        // owner's write bit rather than keeping the source's permissions.
        EXPECT_TRUE(QFile(copy).permissions() & QFileDevice::WriteOwner);
    }

    // Later runs: the user's files stay as they are, a lost one comes back.
    writeText(QDir(folder).filePath(QStringLiteral("TassoLeg.rsd")), "user's own rows");
    // The removed file must be supplied again, while the rewritten TassoLeg.rsd must stay
    // untouched.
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
        // PRate.rsd and IndiciSM.rsd are left out of the supplied folder.
        if (name != QLatin1String("PRate.rsd") && name != QLatin1String("IndiciSM.rsd"))
            writeText(supplied.file(name), "supplied");
    }
    TempDataFolder data;
    QString problem;
    // The problem sentence names both folders and lists the missing files in databaseFileNames
    // order, joined with "e".
    EXPECT_FALSE(paths::seedDataFolder(&problem));
    EXPECT_EQ(problem, QStringLiteral("Non riesco a riempire la cartella dei dati \"%1\": tra i dati "
                                      "forniti con il programma in \"%2\" mancano PRate.rsd e IndiciSM.rsd.")
                           .arg(data.path(), supplied.path()));
    EXPECT_FALSE(QFileInfo::exists(data.file(QStringLiteral("PRate.rsd"))));
    // A missing supplied file does not stop the copying: the files that are present are still
    // copied.
    EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("Racc_SM.rsd"))));

    // Once the folder holds everything, the missing supplied files no longer matter.
    writeText(data.file(QStringLiteral("PRate.rsd")), "user's own");
    writeText(data.file(QStringLiteral("IndiciSM.rsd")), "user's own");
    EXPECT_TRUE(paths::seedDataFolder(&problem));
    // On success the problem text is reset to empty, not left holding the earlier sentence.
    EXPECT_EQ(problem, QString());
}

// An empty file is what a full disk or an interrupted copy leaves: there is
// nothing in it to lose, so it is supplied again like a missing one.
TEST(DataPaths, SeedingReplacesEmptyFilesAndNothingElse)
{
    TempSuppliedFolder supplied;
    for (const QString& name : paths::databaseFileNames())
        writeText(supplied.file(name), "supplied " + name.toLatin1());
    TempDataFolder data;
    writeText(data.file(QStringLiteral("TassoLeg.rsd")), "");
    writeText(data.file(QStringLiteral("IndiciCV.rsd")), "");
    // A read-only empty file is still replaced, and the check below shows the new copy is writable
    // by the owner.
    QFile(data.file(QStringLiteral("IndiciCV.rsd"))).setPermissions(QFileDevice::ReadOwner);
    writeText(data.file(QStringLiteral("PRate.rsd")), "x"); // one byte is the user's
    // A folder and a dangling link under database names are not empty files. They must be left as
    // they are, without making seeding fail.
    ASSERT_TRUE(QDir().mkdir(data.file(QStringLiteral("TSconto.rsd"))));
    // QFile::link takes the target first. "nowhere" is never created, so the link points at
    // nothing.
    ASSERT_TRUE(QFile::link(data.file(QStringLiteral("nowhere")), data.file(QStringLiteral("Racc_CV.rsd"))));

    QString problem;
    EXPECT_TRUE(paths::seedDataFolder(&problem)) << problem.toStdString();
    EXPECT_EQ(contents(data.file(QStringLiteral("TassoLeg.rsd"))), "supplied TassoLeg.rsd");
    EXPECT_EQ(contents(data.file(QStringLiteral("IndiciCV.rsd"))), "supplied IndiciCV.rsd");
    EXPECT_TRUE(QFile(data.file(QStringLiteral("IndiciCV.rsd"))).permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(contents(data.file(QStringLiteral("PRate.rsd"))), "x");
    EXPECT_TRUE(QFileInfo(data.file(QStringLiteral("TSconto.rsd"))).isDir());
    EXPECT_TRUE(QFileInfo(data.file(QStringLiteral("Racc_CV.rsd"))).isSymLink());
    // Nothing but the databases is left behind.
    QStringList expected = paths::databaseFileNames();
    // entryList sorts by name, so the expected names must be sorted the same way before comparing.
    expected.sort();
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                          | QDir::System, QDir::Name),
              expected);
}

// A copy that cannot be completed (here the process may not write files
// longer than 1 KB, as a full disk refuses the rest) leaves the file as it
// was, with no half copy under its name and no temporary file beside it.
TEST(DataPaths, ACopyCutShortLeavesNothingHalfWritten)
{
    TempSuppliedFolder supplied;
    // 8192 bytes is more than the 1024-byte limit set below, so only the TassoLeg.rsd copy can
    // fail, while the "small" files fit.
    const QByteArray big(8192, 'r');
    for (const QString& name : paths::databaseFileNames())
        writeText(supplied.file(name), name == QLatin1String("TassoLeg.rsd") ? big : "small");
    TempDataFolder data;
    writeText(data.file(QStringLiteral("TassoLeg.rsd")), "");

    QString problem;
    bool seeded = false;
    {
        // The block holds the lowered limit around the seeding call and nothing else.
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        // Going past RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the process. With the
        // signal ignored, the write fails with an error instead, so seeding can report it.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        // Only the soft limit is lowered. The hard limit stays, so the process can raise the soft
        // limit back without privileges.
        small.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        seeded = paths::seedDataFolder(&problem);
        // The limits are restored before any check, so files the test writes afterwards are not
        // cut short.
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }
    EXPECT_FALSE(seeded);
    // startsWith is used because the text in parentheses is the system's own reason, which is not
    // fixed here.
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Non riesco a riempire la cartella dei dati \"%1\": "
                                                  "la copia di TassoLeg.rsd non è riuscita (")
                                       .arg(data.path())))
        << problem.toStdString();
    EXPECT_TRUE(QFileInfo::exists(data.file(QStringLiteral("TassoLeg.rsd"))));
    EXPECT_EQ(QFileInfo(data.file(QStringLiteral("TassoLeg.rsd"))).size(), 0);
    // The failed copy does not stop the other files from being copied.
    EXPECT_EQ(contents(data.file(QStringLiteral("Racc_SM.rsd"))), "small");
    QStringList expected = paths::databaseFileNames();
    expected.sort();
    EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden
                                          | QDir::System, QDir::Name),
              expected);

    // With room again, the next start completes it.
    EXPECT_TRUE(paths::seedDataFolder(&problem)) << problem.toStdString();
    // The whole 8192 bytes arrive in a single later run.
    EXPECT_EQ(contents(data.file(QStringLiteral("TassoLeg.rsd"))), big);
}

// A folder that cannot be made or filled is named, with the reason, in one
// sentence. Cases that rest on permissions cannot happen to the superuser.
TEST(DataPaths, SeedingNamesTheFolderThatCouldNotBeMadeOrFilled)
{
    const QString previous = paths::dataFolder();
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    TempSuppliedFolder supplied;
    for (const QString& name : paths::databaseFileNames())
        writeText(supplied.file(name), "supplied");
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("un file"));
    writeText(file, "not a folder");
    const QString locked = scratch.filePath(QStringLiteral("chiusa"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString full = scratch.filePath(QStringLiteral("piena"));
    ASSERT_TRUE(QDir().mkdir(full));
    // Permissions do not bind the superuser, so the cases marked needsPermissions are skipped for
    // it.
    const bool superuser = geteuid() == 0;

    const std::optional<QByteArray> unset;
    const struct {
        const char* name;
        QString folder; // set directly when not empty, else from the environment
        std::optional<QByteArray> xdgDataHome;
        std::optional<QByteArray> homeVariable;
        bool needsPermissions;
        QString expected;
    } cases[] = {
        {"XDG_DATA_HOME is a file", QString(), QFile::encodeName(file), QByteArray("/home/anna"), false,
         QStringLiteral("Non riesco a creare la cartella dei dati \"%1/Plosenda\": \"%1\" è un file, "
                        "non una cartella.").arg(file)},
        {"no HOME", QString(), unset, unset, false,
         QStringLiteral("Non so in quale cartella tenere i database di Plosenda: né la variabile "
                        "XDG_DATA_HOME né la variabile HOME indicano una cartella.")},
        {"a file on the way", file + QStringLiteral("/dati/Plosenda"), unset, unset, false,
         QStringLiteral("Non riesco a creare la cartella dei dati \"%1/dati/Plosenda\": \"%1\" è "
                        "un file, non una cartella.").arg(file)},
        {"the folder itself is a file", file, unset, unset, false,
         QStringLiteral("Non riesco a creare la cartella dei dati \"%1\": \"%1\" è un file, non una "
                        "cartella.").arg(file)},
        {"parent not writable", locked + QStringLiteral("/Plosenda"), unset, unset, true,
         QStringLiteral("Non riesco a creare la cartella dei dati \"%1/Plosenda\": non ho il permesso "
                        "di scrivere nella cartella \"%1\".").arg(locked)},
        {"folder not writable", full, unset, unset, true,
         QStringLiteral("Non riesco a riempire la cartella dei dati \"%1\": non ho il permesso di "
                        "scriverci.").arg(full)},
    };
    // Sets the variable to the case's value, or unsets it when the case has none.
    const auto setVariable = [](const char* name, const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && superuser)
            continue;
        // A non-empty folder takes priority over the environment. The first two cases pass an
        // empty one so that the environment decides.
        paths::setDataFolder(c.folder);
        setVariable("XDG_DATA_HOME", c.xdgDataHome);
        setVariable("HOME", c.homeVariable);
        // Owner read and execute only: the folder can be listed and entered, but nothing can be
        // created in it. The bits are set before each case because the end of each case restores
        // them.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(full, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        QString problem;
        EXPECT_FALSE(paths::seedDataFolder(&problem));
        EXPECT_EQ(problem, c.expected);

        // Full owner rights are restored so the next case starts the same way and QTemporaryDir
        // can remove both folders.
        const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QFile::setPermissions(locked, all);
        QFile::setPermissions(full, all);
    }
    // None of the failed attempts replaced the file or left anything inside the two folders.
    EXPECT_EQ(contents(file), "not a folder");
    EXPECT_TRUE(QDir(locked).isEmpty());
    EXPECT_TRUE(QDir(full).isEmpty());
    paths::setDataFolder(previous);
}

TEST(DataPaths, SeedingWithoutTheSuppliedSetSaysSo)
{
    TempSuppliedFolder supplied;
    // A path inside the temporary folder that is never created.
    const QString missing = supplied.file(QStringLiteral("non installata"));
    // This overrides what the guard set, but the guard's destructor still restores the folder it
    // saved at construction.
    paths::setSuppliedFolder(missing);
    TempDataFolder data;
    QString problem;
    EXPECT_FALSE(paths::seedDataFolder(&problem));
    EXPECT_EQ(problem, QStringLiteral("Non riesco a riempire la cartella dei dati \"%1\": manca la cartella "
                                      "dei dati forniti con il programma, \"%2\".")
                           .arg(data.path(), missing));
    // With no supplied folder at all, nothing is copied.
    EXPECT_TRUE(QDir(data.path()).isEmpty());
}

} // namespace
