#pragma once

#include <QMenuBar>
#include <functional>

class QAction;
class QMenu;

// The application's one menu bar: "Archivio", "Composizione", "Funzioni",
// "Dati", "Help". Every menu and item carries its name as Qt object name;
// commands are bound to items by that name.
//
// Item kinds: an ordinary item has QAction::NoRole, the quit item
// QAction::QuitRole, an application-menu item (moved into the application
// menu on a platform that has one, left at the end of "Help" on Linux)
// QAction::ApplicationSpecificRole.
class MenuBar1 : public QMenuBar {
    Q_OBJECT

public:
    // The one instance, built on the first call. The main window takes it
    // as its menu bar (and with it the ownership); once that window is gone
    // the next call builds a new one.
    static MenuBar1* instance();

    // The menu or item of that name, or nullptr.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // Runs handler whenever the user chooses the item of that name, for as
    // long as context lives. The handler's answer says whether it handled the
    // command; each item has at most one handler, so nothing else is asked.
    // False when the bar has no such item.
    bool addHandler(const QString& itemName, QObject* context, std::function<bool()> handler);

private:
    MenuBar1();
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();

    QMenu* addNamedMenu(const QString& name, const QString& text);
    QAction* addItem(const QString& menuName, const QString& name, const QString& text,
                     const QKeySequence& shortcut = {});
    QAction* addSeparatorItem(const QString& menuName, const QString& name);
};
