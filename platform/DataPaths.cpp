#include "platform/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plat::DataPaths {

namespace {

QString& dataFolderOverride()
{
    static QString folder;
    return folder;
}

QString& suppliedFolderOverride()
{
    static QString folder;
    return folder;
}

bool hasFolderPart(const QString& name)
{
    return name.contains(QLatin1Char('/')) || QDir::isAbsolutePath(name);
}

} // namespace

QString dataFolder()
{
    if (!dataFolderOverride().isEmpty())
        return dataFolderOverride();
    // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = !xdg.isEmpty() && QDir::isAbsolutePath(xdg)
        ? xdg
        : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Plosenda"));
}

void setDataFolder(const QString& folder) { dataFolderOverride() = folder; }

QString suppliedFolder()
{
    if (!suppliedFolderOverride().isEmpty())
        return suppliedFolderOverride();
    // bin/plosenda and share/plosenda sit side by side in the build tree and
    // in every installation prefix.
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/../share/plosenda"));
}

void setSuppliedFolder(const QString& folder) { suppliedFolderOverride() = folder; }

QString databaseFile(const QString& bareName)
{
    if (bareName.isEmpty() || hasFolderPart(bareName))
        return bareName;
    return QDir(dataFolder()).filePath(bareName);
}

QString resourceFile(const QString& bareName)
{
    if (bareName.isEmpty() || hasFolderPart(bareName))
        return bareName;
    return QDir(suppliedFolder()).filePath(bareName);
}

const QStringList& databaseFileNames()
{
    static const QStringList names{
        QStringLiteral("TassoLeg.rsd"), QStringLiteral("PRate.rsd"),
        QStringLiteral("TSconto.rsd"),  QStringLiteral("IndiciCV.rsd"),
        QStringLiteral("IndiciSM.rsd"), QStringLiteral("IndiciVM.rsd"),
        QStringLiteral("Racc_CV.rsd"),  QStringLiteral("Racc_SM.rsd"),
    };
    return names;
}

bool seedDataFolder()
{
    const QDir data(dataFolder());
    if (!QDir().mkpath(data.path()))
        return false;
    const QDir supplied(suppliedFolder());
    bool ok = true;
    for (const QString& name : databaseFileNames()) {
        const QString target = data.filePath(name);
        // An existing file may hold rows the user added: never replace it.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        const QString source = supplied.filePath(name);
        // QFile::copy goes through a temporary file, so an interrupted copy
        // leaves no half file behind under the real name.
        if (!QFile::copy(source, target)) {
            ok = false;
            continue;
        }
        // Installed files are often read-only; the user's copy must take the
        // rows the editors append.
        QFile copy(target);
        if (!copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner
                                 | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                 | QFileDevice::WriteUser))
            ok = false;
    }
    return ok;
}

} // namespace plat::DataPaths
