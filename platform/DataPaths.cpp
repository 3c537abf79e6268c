#include "platform/DataPaths.h"

#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <system_error>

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

QString quoted(const QString& path)
{
    return QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1Char('"');
}

// "A", "A e B", "A, B e C".
QString listed(const QStringList& names)
{
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ")
        + names.last();
}

// Why a folder could not be made, for the user: the nearest part of its
// path that exists tells most; the system's error tells the rest.
QString whyNotMade(const QString& folder, const std::error_code& error)
{
    for (QString path = QDir::cleanPath(folder);;) {
        const QFileInfo info(path);
        if (info.isSymLink() && !info.exists())
            return quoted(path) + QStringLiteral(" rimanda a un percorso che non esiste");
        if (info.exists()) {
            if (!info.isDir())
                return quoted(path) + QStringLiteral(" è un file, non una cartella");
            if (!info.isWritable())
                return QStringLiteral("non ho il permesso di scrivere nella cartella ") + quoted(path);
            break;
        }
        const QString parent = info.path();
        if (parent == path)
            break;
        path = parent;
    }
    switch (error.value()) {
    case EROFS:
        return QStringLiteral("il disco che dovrebbe contenerla è di sola lettura");
    case ENOSPC:
        return QStringLiteral("il disco è pieno");
    case EACCES:
    case EPERM:
        return QStringLiteral("il sistema non mi permette di crearla");
    default:
        return QStringLiteral("errore del sistema (%1)")
            .arg(QString::fromLocal8Bit(error.message().c_str()));
    }
}

// Copies source to target through a temporary file in the target's folder
// that takes the target's name only once it is complete and on disk: a copy
// cut short by a full disk or a crash leaves the target as it was.
bool copyWhole(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    WholeFileWriter out(target);
    if (!out.open()) {
        *error = out.errorString();
        return false;
    }
    char buffer[64 * 1024];
    for (;;) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read < 0) {
            *error = in.errorString();
            return false; // the temporary file goes with `out`
        }
        if (read == 0)
            break;
        if (!out.write(buffer, read)) {
            *error = out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

QString dataFolder()
{
    if (!dataFolderOverride().isEmpty())
        return dataFolderOverride();
    // The XDG rule: a relative XDG_DATA_HOME is invalid and is ignored.
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return QDir::cleanPath(xdg + QStringLiteral("/Plosenda"));
    // QDir::homePath() answers the root folder when HOME is not set; the
    // user's data has no place there.
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return QString();
    return QDir::cleanPath(home + QStringLiteral("/.local/share/Plosenda"));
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
    const QString folder = dataFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(bareName);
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

bool seedDataFolder(QString* problem)
{
    const auto fail = [problem](const QString& sentence) {
        if (problem)
            *problem = sentence;
        return false;
    };
    if (problem)
        problem->clear();

    const QString folder = dataFolder();
    if (folder.isEmpty())
        return fail(QStringLiteral("Non so in quale cartella tenere i database di Plosenda: "
                                   "né la variabile XDG_DATA_HOME né la variabile HOME "
                                   "indicano una cartella."));
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), made);
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("Non riesco a creare la cartella dei dati %1: %2.")
                        .arg(quoted(folder), whyNotMade(folder, made)));

    const QDir data(folder);
    const QString suppliedPath = suppliedFolder();
    const QDir supplied(suppliedPath);
    QStringList notSupplied;
    QStringList notCopied;
    QStringList notWritable;
    QString copyError;
    for (const QString& name : databaseFileNames()) {
        const QString target = data.filePath(name);
        const QFileInfo existing(target);
        // A link is the user's own arrangement, and a file with something in
        // it may hold rows the user added: neither is ever replaced.
        if (existing.isSymLink())
            continue;
        if (existing.exists() && !(existing.isFile() && existing.size() == 0))
            continue;
        const QString source = supplied.filePath(name);
        if (!QFileInfo(source).isFile()) {
            notSupplied << name;
            continue;
        }
        // An empty file left read-only holds nothing either; the copy takes
        // its place only if it may be written.
        if (existing.exists() && !existing.isWritable())
            QFile::setPermissions(target, existing.permissions() | QFileDevice::WriteOwner
                                              | QFileDevice::WriteUser);
        if (!copyWhole(source, target, &copyError)) {
            notCopied << name;
            continue;
        }
        // Installed files are often read-only; the user's copy must take the
        // rows the editors append.
        QFile copy(target);
        if (!copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner
                                 | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                 | QFileDevice::WriteUser))
            notWritable << name;
    }

    QStringList reasons;
    if (!notSupplied.isEmpty()) {
        if (!QFileInfo(suppliedPath).isDir())
            reasons << QStringLiteral("manca la cartella dei dati forniti con il programma, %1")
                           .arg(quoted(suppliedPath));
        else
            reasons << QStringLiteral("tra i dati forniti con il programma in %1 %2 %3")
                           .arg(quoted(suppliedPath),
                                notSupplied.size() == 1 ? QStringLiteral("manca")
                                                        : QStringLiteral("mancano"),
                                listed(notSupplied));
    }
    if (!notCopied.isEmpty()) {
        if (!QFileInfo(folder).isWritable())
            reasons << QStringLiteral("non ho il permesso di scriverci");
        else
            reasons << QStringLiteral("la copia di %1 non è riuscita (%2)")
                           .arg(listed(notCopied), copyError);
    }
    if (!notWritable.isEmpty())
        reasons << QStringLiteral("non riesco a rendere modificabile la copia di %1")
                       .arg(listed(notWritable));
    if (reasons.isEmpty())
        return true;
    return fail(QStringLiteral("Non riesco a riempire la cartella dei dati %1: %2.")
                    .arg(quoted(folder), reasons.join(QStringLiteral("; "))));
}

} // namespace plat::DataPaths
