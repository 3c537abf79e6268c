// The menu bar: every menu and item with its name, text, shortcut and kind,
// and the dispatch of commands by item name.
#include "tests/mainwindow/MainWindowFixture.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "tables/VisualIndiciCV.h"
#include "tables/VisualIntLeg.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>

namespace {

// One expected row of the bar; kind uses the same words that kindOf returns.
struct MenuEntry {
    const char* name;
    const char* text;
    const char* shortcut;
    const char* kind; // "menu", "item", "separator", "quit", "app", "app separator"
};

// Order matters: rowsOf yields each top-level menu followed by its own items, and the whole vector
// is compared at once. Shortcuts are written in PortableText form, for example "Ctrl+Return".
const MenuEntry kMenuBar[] = {
    {"MenuFile", "Archivio", "", "menu"},
    {"ArchivioChiudi", "Chiudi", "Ctrl+W", "item"},
    {"FileQuit", "Esci", "Ctrl+Q", "quit"},
    {"EditMenu", "Composizione", "", "menu"},
    {"EditUndo", "Annulla", "Ctrl+Z", "item"},
    {"UntitledMenu1", "", "", "separator"},
    {"EditCut", "Taglia", "Ctrl+X", "item"},
    {"EditCopy", "Copia", "Ctrl+C", "item"},
    {"EditPaste", "Incolla", "Ctrl+V", "item"},
    {"EditClear", "Elimina", "", "item"},
    {"UntitledMenu0", "", "", "separator"},
    {"EditSelectAll", "Seleziona tutto", "Ctrl+A", "item"},
    {"FunzioniMenu", "Funzioni", "", "menu"},
    {"FunzioniCalcolo", "Calcolo", "Ctrl+Return", "item"},
    {"FunzioniDettaglio", "Dettaglio", "Ctrl+D", "item"},
    {"DatiMenu", "Dati", "", "menu"},
    {"DatiVisualizzazioneindiciISTATcostovita", "Visualizzazione indici ISTAT costo vita", "", "item"},
    {"UntitledSeparator", "", "", "separator"},
    {"DatiVisualizzazioneindiciISTATscalamobile", "Visualizzazione indici ISTAT scala mobile", "", "item"},
    {"UntitledSeparator0", "", "", "separator"},
    {"DatiVisualizzazionetassidiinteresselegale", "Visualizzazione tassi di interesse legale", "", "item"},
    {"UntitledSeparator1", "", "", "separator"},
    {"DatiVisualizzazionetassidisconto", "Visualizzazione Tasso Ufficiale di Riferimento", "", "item"},
    {"UntitledSeparator2", "", "", "separator"},
    {"DatiVisualizzazionetassiPrimeRate", "Visualizzazione Prime Rate Interbancario", "", "item"},
    {"HelpMenu", "Help", "", "menu"},
    {"HelpPlosendaLeggimi", "Plosenda Leggimi!", "", "item"},
    {"UntitledSeparator3", "", "", "separator"},
    {"ArchivioInfosu", "Info su Plosenda", "", "app"},
    {"UntitledSeparator4", "", "", "app separator"},
};

// The checks run in a fixed order: a submenu is "menu" whatever its role, and separators are
// tested before the quit role. ApplicationSpecificRole only turns a separator or an item into its
// "app" variant. For example, ArchivioInfosu with that role gives "app", and UntitledSeparator4
// gives "app separator".
QString kindOf(QAction* a)
{
    if (a->menu())
        return QStringLiteral("menu");
    const bool app = a->menuRole() == QAction::ApplicationSpecificRole;
    if (a->isSeparator())
        return app ? QStringLiteral("app separator") : QStringLiteral("separator");
    if (a->menuRole() == QAction::QuitRole)
        return QStringLiteral("quit");
    return app ? QStringLiteral("app") : QStringLiteral("item");
}

struct Row {
    QString name, text, shortcut, kind;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of rows.
    bool operator==(const Row&) const = default;
};

// Prints a mismatching row as name, quoted text, shortcut and kind.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.name.toStdString() << " \"" << r.text.toStdString() << "\" "
        << r.shortcut.toStdString() << " " << r.kind.toStdString();
}

// The bar as the user meets it, menu by menu, item by item.
std::vector<Row> rowsOf(MenuBar1* bar)
{
    std::vector<Row> rows;
    for (QAction* m : bar->actions()) {
        rows.push_back({m->objectName(), m->text(), m->shortcut().toString(QKeySequence::PortableText),
                        kindOf(m)});
        // Assumes every top-level action carries a menu, since m->menu() is dereferenced.
        // Separator text is blanked, so the expected row is "" whatever the separator holds.
        for (QAction* a : m->menu()->actions())
            rows.push_back({a->objectName(), a->isSeparator() ? QString() : a->text(),
                            a->shortcut().toString(QKeySequence::PortableText), kindOf(a)});
    }
    return rows;
}

class MenuBarTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Taken before any window exists. The QPointer becomes null if a window that adopted the
        // bar deletes it, which TearDown relies on.
        bar = MenuBar1::instance();
    }
    void TearDown() override
    {
        // A bar that no window took over is ours to drop.
        if (bar && !bar->parent())
            delete bar;
        MainWindowTest::TearDown();
    }
    QPointer<MenuBar1> bar;
};

TEST_F(MenuBarTest, EveryMenuAndItemHasItsNameTextShortcutAndKind)
{
    std::vector<Row> expected;
    for (const MenuEntry& e : kMenuBar)
        expected.push_back({QString::fromUtf8(e.name), QString::fromUtf8(e.text),
                            QString::fromUtf8(e.shortcut), QString::fromUtf8(e.kind)});
    EXPECT_EQ(rowsOf(bar), expected);
    for (QAction* m : bar->actions())
        EXPECT_EQ(bar->menu(m->objectName()), m->menu()) << m->objectName().toStdString();
    // Building the rows must not create a second bar.
    EXPECT_EQ(MenuBar1::instance(), bar.data());
}

TEST_F(MenuBarTest, ApplicationOpenRemovesTheSeparatorAfterTheReadMe)
{
    App app;
    // Opening the application drops UntitledSeparator3 from Help and leaves the other three
    // entries in order.
    app.Event_Open();
    EXPECT_EQ(bar->item(QStringLiteral("UntitledSeparator3")), nullptr);
    QStringList help;
    for (QAction* a : bar->menu(QStringLiteral("HelpMenu"))->actions())
        help << a->objectName();
    EXPECT_EQ(help, (QStringList{QStringLiteral("HelpPlosendaLeggimi"), QStringLiteral("ArchivioInfosu"),
                                 QStringLiteral("UntitledSeparator4")}));
    app.Event_Open(); // nothing left to remove
    // A second Event_Open finds nothing to remove, so the count stays at 3.
    EXPECT_EQ(bar->menu(QStringLiteral("HelpMenu"))->actions().size(), 3);
}

TEST_F(MenuBarTest, HandlersAreBoundByItemName)
{
    int runs = 0;
    // addHandler returns true for a known item and false for an unknown name; triggering the item
    // runs the handler once.
    EXPECT_TRUE(bar->addHandler(QStringLiteral("EditClear"), bar, [&] { ++runs; return true; }));
    EXPECT_FALSE(bar->addHandler(QStringLiteral("NoSuchItem"), bar, [&] { return true; }));
    bar->item(QStringLiteral("EditClear"))->trigger();
    EXPECT_EQ(runs, 1);
    {
        QObject context;
        // Had this handler outlived context, the trigger below would raise runs to 11.
        bar->addHandler(QStringLiteral("FunzioniCalcolo"), &context, [&] { runs += 10; return false; });
    }
    // The handler went with its owner.
    bar->item(QStringLiteral("FunzioniCalcolo"))->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MenuBarTest, EsciQuitsThroughTheFramework)
{
    bar->item(QStringLiteral("FileQuit"))->trigger();
    // The recorder catches the quit request, so the test process keeps running and the status can
    // be checked: 0.
    EXPECT_EQ(rec().quitStatus, 0);
}

TEST_F(MenuBarTest, TheMainWindowTakesTheOneBarAndItsCommands)
{
    Window1& w = open();
    // The window adopts the same bar instance, and FunzioniCalcolo reaches it as one click of
    // btCalcolo.
    EXPECT_EQ(w.menuBar(), bar.data());
    QSignalSpy calcolo(w.ctl<QAbstractButton>(QStringLiteral("btCalcolo")), &QAbstractButton::clicked);
    bar->item(QStringLiteral("FunzioniCalcolo"))->trigger();
    EXPECT_EQ(calcolo.count(), 1);
}

TEST_F(MenuBarTest, DatiItemsChooseTheirTableAndShowItsViewer)
{
    // Every table is copied, because each Dati item opens a viewer over its own file.
    data->copyAllSupplied();
    open();
    struct Case {
        const char* item;
        const char* tipoTassi;  // expected afterwards; "" when the item sets tipoIndici
        const char* tipoIndici;
    };
    const Case cases[] = {
        {"DatiVisualizzazioneindiciISTATcostovita", "", "CV"},
        {"DatiVisualizzazioneindiciISTATscalamobile", "", "SM"},
        {"DatiVisualizzazionetassidiinteresselegale", "TassoLeg", ""},
        {"DatiVisualizzazionetassidisconto", "TSconto", ""},
        {"DatiVisualizzazionetassiPrimeRate", "PRate", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Both fields are cleared before each trigger, so a value left by the previous case cannot
        // pass.
        Module1::tipoTassi.clear();
        Module1::tipoIndici.clear();
        bar->item(QString::fromUtf8(c.item))->trigger();
        EXPECT_EQ(Module1::tipoTassi, QString::fromUtf8(c.tipoTassi));
        EXPECT_EQ(Module1::tipoIndici, QString::fromUtf8(c.tipoIndici));
        QWidget* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A non-empty tipoTassi means a rates table, so VisualIntLeg is sought; otherwise
            // VisualIndiciCV.
            const bool rates = *c.tipoTassi != 0;
            if (w->isVisible() && (rates ? qobject_cast<VisualIntLeg*>(w) != nullptr
                                         : qobject_cast<VisualIndiciCV*>(w) != nullptr))
                viewer = w;
        }
        ASSERT_NE(viewer, nullptr);
        // Closing the viewer and flushing the deferred deletes keeps an earlier case's viewer from
        // being counted in the next.
        viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // No message was shown for any of the five tables.
    EXPECT_TRUE(rec().messages.isEmpty());
}

TEST_F(MenuBarTest, EditItemsActOnTheFocusedField)
{
    // Shown and active, because the Edit items act on the widget that has keyboard focus.
    Window1& w = openShown();
    auto* capitale = w.ctl<QLineEdit>(QStringLiteral("efCapitale"));
    capitale->setText(QStringLiteral("1234"));
    capitale->setFocus();
    bar->item(QStringLiteral("EditSelectAll"))->trigger();
    EXPECT_EQ(capitale->selectedText(), QStringLiteral("1234"));
    bar->item(QStringLiteral("EditClear"))->trigger();
    EXPECT_EQ(capitale->text(), QString());
    // Undo restores "1234", so Elimina went through the field's own undo history.
    bar->item(QStringLiteral("EditUndo"))->trigger();
    EXPECT_EQ(capitale->text(), QStringLiteral("1234"));
}

} // namespace
