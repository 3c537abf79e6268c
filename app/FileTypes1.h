#pragma once

#include <QString>

// A file type offered by the save dialogs: its display name, extension and
// the Mac type/creator codes kept with it.
struct FileType {
    QString name;
    QString extensions; // ".txt"
    QString macType;
    QString macCreator;

    // The save dialog's filter text: "Documenti di testo (*.txt)".
    QString filter() const;
};

// The application's set of file types.
namespace FileTypes1 {

// Builds the set; start-up calls it once, before any window exists.
void init();
// The plain-text type of the detail export; the same object on every call.
const FileType& Text();

} // namespace FileTypes1
