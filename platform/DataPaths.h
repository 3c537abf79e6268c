#pragma once

#include <QString>
#include <QStringList>

namespace plat {

// Where the program's files live.
// - The data folder holds the user's databases: $XDG_DATA_HOME/Plosenda
//   (by default ~/.local/share/Plosenda). Tests point it at a temporary folder.
// - The supplied folder holds the databases, read-me and about picture shipped
//   with the program: share/plosenda beside the executable's bin folder, both
//   in the build tree and after installation.
namespace DataPaths {

QString dataFolder();
void setDataFolder(const QString& folder);   // tests
QString suppliedFolder();
void setSuppliedFolder(const QString& folder); // tests

// A bare database file name resolved against the data folder.
QString databaseFile(const QString& bareName);
// A resource (read-me, picture) in the supplied folder.
QString resourceFile(const QString& bareName);

// The eight database files of the program.
const QStringList& databaseFileNames();

// Copies each database file missing from the data folder out of the supplied
// folder (creating the data folder when needed); existing files are never
// touched, so the rows a user added survive rebuilds and upgrades.
// Returns false when a file could not be copied.
bool seedDataFolder();

} // namespace DataPaths
} // namespace plat
