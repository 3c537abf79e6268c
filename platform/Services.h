#pragma once

#include <QDate>
#include <QString>

class QPrinter;

namespace plat {

// Everything the program shows to the user outside its own windows, and the
// few services that tests must control (clock, dialogs, clipboard, printer).
// The application installs a real implementation; tests install a recorder,
// so no test ever waits on a modal dialog.
class UserServices {
public:
    virtual ~UserServices() = default;

    // One-button modal message box.
    virtual void message(const QString& text) = 0;
    // Yes/No modal message box with the caution icon; true when Yes.
    virtual bool askYesNo(const QString& title, const QString& text) = 0;
    virtual void beep() = 0;
    // Handles pending events, never user input, so a command cannot run again
    // inside a long computation that yields.
    virtual void yield() = 0;
    virtual void quit(int status) = 0;
    // Opens a document with the system's default application.
    virtual bool openDocument(const QString& path) = 0;
    // Save dialog; an empty text when the user cancels. It asks nothing about
    // a file that already exists: the caller, who knows which file it will
    // really write (the name chosen, or that name with an extension added),
    // asks about that one.
    virtual QString saveFileName(const QString& folder, const QString& suggestedName,
                                 const QString& filter) = 0;
    // Print dialog for the given printer, offering pages 1 to pageCount: the
    // most pages the job can take on any paper the user may choose in the
    // dialog, since the dialog counts no pages itself (0 when not known).
    // False when the user cancels.
    virtual bool printDialog(QPrinter& printer, int pageCount) = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual QDate today() = 0;
};

// The installed services. Before anything is installed a silent default
// answers (no dialog, "No" to questions, the real clock).
UserServices& services();
// Installs s (not owned) and returns the one it replaces; nullptr restores
// the silent default.
UserServices* setServices(UserServices* s);

} // namespace plat
