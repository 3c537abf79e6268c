#pragma once

#include <QString>
#include <QStringList>

namespace plat {

// Where the program's files live.
// - The data folder holds the user's databases: $XDG_DATA_HOME/Plosenda
//   (by default ~/.local/share/Plosenda). Tests point it at a temporary folder.
//   With neither variable naming a folder there is none: the program never
//   falls back to a folder of the system's own.
// - The supplied folder holds the databases, read-me and about picture shipped
//   with the program: share/plosenda beside the executable's bin folder, both
//   in the build tree and after installation.
namespace DataPaths {

// Empty when no folder can be resolved.
QString dataFolder();
void setDataFolder(const QString& folder);   // tests
QString suppliedFolder();
void setSuppliedFolder(const QString& folder); // tests

// A bare database file name resolved against the data folder (empty when
// there is no data folder, so nothing is looked up in the current folder).
QString databaseFile(const QString& bareName);
// A resource (read-me, picture) in the supplied folder.
QString resourceFile(const QString& bareName);

// The eight database files of the program.
const QStringList& databaseFileNames();

// Copies each database file missing from the data folder out of the supplied
// folder (creating the data folder when needed). An empty file counts as
// missing: a full disk or an interrupted copy leaves one, and it holds nothing
// to lose. Every other existing file is left as it is, so the rows a user
// added survive rebuilds and upgrades. A copy reaches its real name only
// once complete.
// Returns false when the folder could not be made or filled; `problem` then
// receives one sentence for the user naming the folder and the reason.
bool seedDataFolder(QString* problem = nullptr);

} // namespace DataPaths
} // namespace plat
