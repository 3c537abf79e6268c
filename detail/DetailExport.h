#pragma once

#include <QString>

// Writing the detail text to a file chosen by the user.
namespace detail {

// The filter of the save dialog: the program's text document type.
QString exportFilter();
// Suggested file name in the save dialog.
inline QString exportSuggestedName() { return QStringLiteral("Dettaglio.txt"); }
// The user's Documents folder, or the home folder when there is none.
QString exportFolder();

// The chosen path with the text document type's extension (".txt") added
// unless its name already ends in one: after its last dot one to four
// letters or digits and no blank ("prova.csv" is kept, "Rossi c. Bianchi"
// becomes "Rossi c. Bianchi.txt").
QString withExportExtension(const QString& path);

// Writes text as UTF-8 to path, replacing the file only when the whole text
// has been written: a failed export leaves no partial file and keeps an
// existing file as it was. Returns an empty text on success, otherwise the
// one Italian sentence to show the user, which names the file and, when it
// is known, why it could not be written.
QString writeDetailFile(const QString& path, const QString& text);

} // namespace detail
