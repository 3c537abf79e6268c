/*
 * Builds the application's menu bar in code and binds commands to its items by object name. The
 * constructor runs the five Untitled steps in order. Each step adds one menu through addNamedMenu,
 * then adds that menu's items through addItem and addSeparatorItem, which find the menu again by
 * the name just given. Handlers attached later through addHandler find items with item(), so the
 * names set here are what App and the main window depend on. The edit items are wired here
 * directly and act on whichever QLineEdit has the focus.
 */
#include "app/MenuBar1.h"

#include "mainwindow/FormControls.h"
#include "platform/CommandGuard.h"
#include "platform/Services.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace {

QPointer<MenuBar1> g_instance;

// The edit items have no command of their own: they act on the text field
// that has the focus, as the platform's standard editing does.
template <class Operation> void editFocusedField(Operation operation)
{
    // With no focus, or with anything other than a QLineEdit focused, the item does nothing.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        operation(field);
}

} // namespace

MenuBar1* MenuBar1::instance()
{
    if (!g_instance)
        g_instance = new MenuBar1;
    return g_instance;
}

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
    // The order matters: menus appear in the bar in the order they are added.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

QAction* MenuBar1::item(const QString& name) const
{
    // findChild searches recursively, so items inside the menus are found from the bar, and so is
    // a menu's own action, which addNamedMenu gives the menu's name; an empty name returns nullptr
    // without searching.
    return name.isEmpty() ? nullptr : findChild<QAction*>(name);
}

QMenu* MenuBar1::menu(const QString& name) const
{
    return name.isEmpty() ? nullptr : findChild<QMenu*>(name);
}

bool MenuBar1::addHandler(const QString& itemName, QObject* context, std::function<bool()> handler)
{
    QAction* action = item(itemName);
    // A missing item or an empty std::function is refused, so a misspelt name shows up as false
    // rather than as a handler that never runs.
    if (!action || !handler)
        return false;
    // No command starts inside a running one (from a yield or a message
    // box's loop); the commands that yield or ask take the guard themselves.
    connect(action, &QAction::triggered, context, [handler = std::move(handler)] {
        // The handler's bool is discarded here, since triggered has nothing to return it to.
        if (!plat::CommandGuard::running())
            handler();
    });
    return true;
}

QMenu* MenuBar1::addNamedMenu(const QString& name, const QString& text)
{
    auto* m = new QMenu(text, this);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    addMenu(m);
    return m;
}

QAction* MenuBar1::addItem(const QString& menuName, const QString& name, const QString& text,
                           const QKeySequence& shortcut)
{
    QMenu* m = menu(menuName);
    // Precondition: menuName must name a menu already added through addNamedMenu.
    QAction* a = m->addAction(text);
    a->setObjectName(name);
    // NoRole stops Qt from moving items into an application menu by their text; the few that
    // belong there get their role set afterwards.
    a->setMenuRole(QAction::NoRole);
    a->setShortcut(shortcut);
    return a;
}

QAction* MenuBar1::addSeparatorItem(const QString& menuName, const QString& name)
{
    QAction* a = menu(menuName)->addSeparator();
    a->setObjectName(name);
    a->setMenuRole(QAction::NoRole);
    return a;
}

void MenuBar1::Untitled0()
{
    addNamedMenu(QStringLiteral("MenuFile"), QStringLiteral("Archivio"));
    addItem(QStringLiteral("MenuFile"), QStringLiteral("ArchivioChiudi"), QStringLiteral("Chiudi"),
            QKeySequence(Qt::CTRL | Qt::Key_W));
    QAction* quit = addItem(QStringLiteral("MenuFile"), QStringLiteral("FileQuit"),
                            QStringLiteral("Esci"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // QuitRole lets a platform that has an application menu move this item there.
    quit->setMenuRole(QAction::QuitRole);
    // Quitting goes through the installed services object, so whichever services are installed
    // decide how the run ends.
    connect(quit, &QAction::triggered, this, [] { plat::services().quit(0); });
}

void MenuBar1::Untitled1()
{
    const QString m = QStringLiteral("EditMenu");
    addNamedMenu(m, QStringLiteral("Composizione"));
    QAction* undo = addItem(m, QStringLiteral("EditUndo"), QStringLiteral("Annulla"),
                            QKeySequence(Qt::CTRL | Qt::Key_Z));
    addSeparatorItem(m, QStringLiteral("UntitledMenu1"));
    QAction* cut = addItem(m, QStringLiteral("EditCut"), QStringLiteral("Taglia"),
                           QKeySequence(Qt::CTRL | Qt::Key_X));
    QAction* copy = addItem(m, QStringLiteral("EditCopy"), QStringLiteral("Copia"),
                            QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction* paste = addItem(m, QStringLiteral("EditPaste"), QStringLiteral("Incolla"),
                             QKeySequence(Qt::CTRL | Qt::Key_V));
    QAction* clear = addItem(m, QStringLiteral("EditClear"), QStringLiteral("Elimina"));
    addSeparatorItem(m, QStringLiteral("UntitledMenu0"));
    QAction* all = addItem(m, QStringLiteral("EditSelectAll"), QStringLiteral("Seleziona tutto"),
                           QKeySequence(Qt::CTRL | Qt::Key_A));

    connect(undo, &QAction::triggered, this, [] { editFocusedField([](QLineEdit* f) { f->undo(); }); });
    connect(cut, &QAction::triggered, this, [] { editFocusedField([](QLineEdit* f) { f->cut(); }); });
    connect(copy, &QAction::triggered, this, [] { editFocusedField([](QLineEdit* f) { f->copy(); }); });
    connect(paste, &QAction::triggered, this, [] {
        editFocusedField([](QLineEdit* f) {
            // A TextField pastes through its own pasteClipboard; any other line edit uses Qt's
            // paste.
            if (auto* field = qobject_cast<TextField*>(f))
                field->pasteClipboard();
            else
                f->paste();
        });
    });
    // del() removes the selection, or the character after the cursor when nothing is selected.
    connect(clear, &QAction::triggered, this, [] { editFocusedField([](QLineEdit* f) { f->del(); }); });
    connect(all, &QAction::triggered, this, [] { editFocusedField([](QLineEdit* f) { f->selectAll(); }); });
}

void MenuBar1::Untitled2()
{
    const QString m = QStringLiteral("FunzioniMenu");
    addNamedMenu(m, QStringLiteral("Funzioni"));
    // No action is connected here; until addHandler binds one by name, choosing these items does
    // nothing.
    addItem(m, QStringLiteral("FunzioniCalcolo"), QStringLiteral("Calcolo"),
            QKeySequence(Qt::CTRL | Qt::Key_Return));
    addItem(m, QStringLiteral("FunzioniDettaglio"), QStringLiteral("Dettaglio"),
            QKeySequence(Qt::CTRL | Qt::Key_D));
}

void MenuBar1::Untitled3()
{
    const QString m = QStringLiteral("DatiMenu");
    addNamedMenu(m, QStringLiteral("Dati"));
    addItem(m, QStringLiteral("DatiVisualizzazioneindiciISTATcostovita"),
            QStringLiteral("Visualizzazione indici ISTAT costo vita"));
    addSeparatorItem(m, QStringLiteral("UntitledSeparator"));
    addItem(m, QStringLiteral("DatiVisualizzazioneindiciISTATscalamobile"),
            QStringLiteral("Visualizzazione indici ISTAT scala mobile"));
    addSeparatorItem(m, QStringLiteral("UntitledSeparator0"));
    addItem(m, QStringLiteral("DatiVisualizzazionetassidiinteresselegale"),
            QStringLiteral("Visualizzazione tassi di interesse legale"));
    addSeparatorItem(m, QStringLiteral("UntitledSeparator1"));
    addItem(m, QStringLiteral("DatiVisualizzazionetassidisconto"),
            QStringLiteral("Visualizzazione Tasso Ufficiale di Riferimento"));
    addSeparatorItem(m, QStringLiteral("UntitledSeparator2"));
    addItem(m, QStringLiteral("DatiVisualizzazionetassiPrimeRate"),
            QStringLiteral("Visualizzazione Prime Rate Interbancario"));
}

void MenuBar1::Untitled4()
{
    const QString m = QStringLiteral("HelpMenu");
    addNamedMenu(m, QStringLiteral("Help"));
    addItem(m, QStringLiteral("HelpPlosendaLeggimi"), QStringLiteral("Plosenda Leggimi!"));
    // App::Event_Open looks up this separator by name and deletes it once the application has
    // opened.
    addSeparatorItem(m, QStringLiteral("UntitledSeparator3"));
    // Linux has no application menu: these two stay at the end of "Help".
    addItem(m, QStringLiteral("ArchivioInfosu"), QStringLiteral("Info su Plosenda"))
        ->setMenuRole(QAction::ApplicationSpecificRole);
    addSeparatorItem(m, QStringLiteral("UntitledSeparator4"))
        ->setMenuRole(QAction::ApplicationSpecificRole);
}
