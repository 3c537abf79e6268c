// Windows, menus and dialogs whose owner is closed and deleted while their
// own event loop runs; a detail that cannot be built; commands that arrive
// while a request runs. The menus, message boxes and dialogs here are Qt's
// real ones, closed by the test's own steps as soon as their event loops run.
#include "tests/robustness/RobustnessFixture.h"

#include "engine/Interest.h"
#include "engine/Request.h"
#include "platform/GuiServices.h"
#include "tests/support/Waits.h"
#include "tables/VisualIntLeg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Closes any menu or modal dialog still open long after the test's own step
// has run, so a test that goes wrong fails instead of waiting for ever. The
// step arms it, so it can never act before the step, whatever time building
// a real dialog takes on a busy machine; and once armed it leaves what the
// step started (a deferred delete, a nested loop ending) far more time than
// that needs.
class LeftoverCloser {
public:
    LeftoverCloser()
    {
        m_timer.setInterval(testsupport::kGenerousWaitMs);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
    }
    void arm()
    {
        if (!m_timer.isActive())
            m_timer.start();
    }

private:
    QTimer m_timer;
};

// The real dialogs for the length of a test.
class RealDialogs {
public:
    RealDialogs() : m_previous(plat::setServices(&m_gui)) {}
    ~RealDialogs() { plat::setServices(m_previous); }
    plat::GuiServices& gui() { return m_gui; }

private:
    plat::GuiServices m_gui;
    plat::UserServices* m_previous;
};

class Lifetime : public RobustnessTest {
protected:
    // The detail of a legal-interest calculation, shown.
    QPointer<Dettaglio> openDetail()
    {
        inputs(1);
        w->btDettaglio_Action();
        QPointer<Dettaglio> d = Dettaglio::existing();
        if (d)
            d->show();
        rec().clear();
        return d;
    }
};

TEST_F(Lifetime, DetailClosedWhileItsContextMenuIsOpen)
{
    QPointer<Dettaglio> d = openDetail();
    ASSERT_TRUE(d);
    auto* list = d->findChild<QTreeView*>(QStringLiteral("ListBox1"));
    LeftoverCloser closer;
    bool menuOpen = false;
    // A close request as the taskbar or a desktop at logout sends it.
    QTimer::singleShot(0, d.data(), [&] {
        menuOpen = qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
        d->close();
        closer.arm();
    });
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);

    EXPECT_TRUE(menuOpen);
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(Dettaglio::existing(), nullptr);
    EXPECT_TRUE(rec().log.isEmpty());
}

// A window closed with Qt::WA_DeleteOnClose while a dialog of the real
// services runs over it: the dialog goes with it and counts as cancelled.
struct DialogCase {
    const char* name;
    std::function<bool(plat::GuiServices&)> accepted;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class DialogOverClosingWindow : public Lifetime, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogOverClosingWindow, GoesAwayWithTheWindowAndAnswersNo)
{
    RealDialogs real;
    Module1::tipoTassi = QStringLiteral("TassoLeg");
    QPointer<VisualIntLeg> viewer = VisualIntLeg::instance();
    viewer->show();
    ASSERT_EQ(QApplication::activeModalWidget(), viewer.data());
    LeftoverCloser closer;
    bool dialogOpen = false;
    QTimer::singleShot(0, viewer.data(), [&] {
        dialogOpen = QApplication::activeModalWidget() != viewer.data();
        viewer->close();
        closer.arm();
    });

    EXPECT_FALSE(GetParam().accepted(real.gui()));
    EXPECT_TRUE(dialogOpen);
    EXPECT_TRUE(viewer.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    RealServices, DialogOverClosingWindow,
    ::testing::Values(
        DialogCase{"message", [](plat::GuiServices& g) { g.message(QStringLiteral("Avviso")); return false; }},
        DialogCase{"askYesNo", [](plat::GuiServices& g) { return g.askYesNo(QStringLiteral("Messaggio"), QStringLiteral("Confermi?")); }},
        DialogCase{"saveFileName",
                   [](plat::GuiServices& g) {
                       QTemporaryDir folder;
                       return !g.saveFileName(folder.path(), QStringLiteral("Dettaglio.txt"),
                                              QStringLiteral("Documenti di testo (*.txt)")).isEmpty();
                   }},
        DialogCase{"printDialog",
                   [](plat::GuiServices& g) {
                       QPrinter printer;
                       return g.printDialog(printer, 3);
                   }}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// The detail window closed while its print or save dialog runs: nothing is
// printed or written, and nothing reads the window afterwards.
struct CommandCase {
    const char* name;
    std::function<void(Dettaglio*)> run;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class DetailClosedUnderDialog : public Lifetime, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DetailClosedUnderDialog, DoesNothingMore)
{
    QPointer<Dettaglio> d = openDetail();
    ASSERT_TRUE(d);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("Dettaglio.pdf"));
    rec().onPrint = [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    rec().saveAnswer = out.filePath(QStringLiteral("Dettaglio.txt"));
    rec().duringDialog = [&d] {
        if (d)
            d->close();
    };

    GetParam().run(d.data());

    EXPECT_TRUE(d.isNull());
    EXPECT_TRUE(rec().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(rec().saveAnswer));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DetailClosedUnderDialog,
    ::testing::Values(
        CommandCase{"Stampa", [](Dettaglio* d) { d->findChild<QPushButton*>(QStringLiteral("btStampa"))->click(); }},
        CommandCase{"Esporta", [](Dettaglio* d) { d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText()); }}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(Lifetime, InverseDetailBeyondTheCurrencyIsRefusedAndLeavesNoWindowBehind)
{
    inputs(3, QStringLiteral("1.000,00"));
    set("efCapFinale", QStringLiteral("1000000000000000"));
    // Twice: the second "Dettaglio" must not find a window left over by the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        rec().clear();
        EXPECT_NO_THROW(w->btDettaglio_Action()) << attempt;
        EXPECT_EQ(Dettaglio::existing(), nullptr) << attempt;
        EXPECT_EQ(rec().messages, QStringList{engine::messaggioSuperamentoCapacita()}) << attempt;
    }
    set("efCapFinale", QStringLiteral("12.000,00"));
    w->btDettaglio_Action();
    ASSERT_NE(Dettaglio::existing(), nullptr);
    EXPECT_EQ(Dettaglio::existing()->list().rows.size(), 1u);
}

// A command delivered while a request shows its message box (a timer, a
// queued call, a shortcut): it is ignored, and the request ends as alone.
TEST_F(Lifetime, NoCommandStartsInsideARunningRequest)
{
    const auto item = [this](const char* name) {
        return w->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    };
    const struct {
        const char* name;
        std::function<void()> nested;
    } cases[] = {
        {"Calcolo", [this] { w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click(); }},
        {"Dettaglio", [this] { w->ctl<QPushButton>(QStringLiteral("btDettaglio"))->click(); }},
        {"menu Calcolo", [&] { item("FunzioniCalcolo")->trigger(); }},
        {"menu Dettaglio", [&] { item("FunzioniDettaglio")->trigger(); }},
        {"menu Dati", [&] { item("DatiVisualizzazionetassidiinteresselegale")->trigger(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        inputs(1, QStringLiteral("0"));
        rec().clear();
        int nestedRuns = 0;
        rec().duringDialog = [&] {
            if (nestedRuns++ == 0)
                c.nested();
        };
        w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
        EXPECT_EQ(rec().messages, QStringList{engine::messaggioCapitale()});
        EXPECT_EQ(Dettaglio::existing(), nullptr);
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible() && top != w.get()) << top->objectName().toStdString();
        closeAllWindowsButMain();
    }
}

} // namespace
