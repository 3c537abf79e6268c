// Long random sequences of user actions on the real main window and on every
// window it opens, from fixed seeds: hostile texts in every field, tabs,
// options, pop-up lists, arrows, "Calcolo", "Dettaglio", every menu command,
// the viewers, editors, about and detail windows closed in every way, their
// context menus, and close requests while a menu or a message box is open.
// A crash or a sanitizer report ends the program; a hang trips the watchdog;
// a database file changed by a calculation or by the detail fails the test.
//
// PLOSENDA_RANDOM_SEQUENCES (sequences per shard) and PLOSENDA_RANDOM_STEPS
// (actions per sequence) run more of them by hand; PLOSENDA_RANDOM_TRAIL
// prints every action.
#include "tests/robustness/RobustnessFixture.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "mainwindow/FormControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace {

// Unset, non-numeric, zero and negative values all give the fallback, because atoi returns 0 on
// text without digits: "abc" gives the fallback, "5x" gives 5.
int envInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// Ends the program when no action completes for a while: a nested loop that
// nobody closes, or a loop that never ends.
class Watchdog {
public:
    // m_thread is declared last, so the mutex, condition and flags exist before watch starts on
    // the new thread.
    explicit Watchdog(int seconds) : m_thread([this, seconds] { watch(seconds); }) {}
    // m_stop is set under the lock and the thread is woken, so the wait predicate ends watch; the
    // thread is joined before any member is destroyed.
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Only the counter's change matters to watch; the label is kept for the abort message.
    void progress(const std::string& where)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_where = where;
        ++m_progress;
    }

private:
    // progress never notifies, so each wait normally runs its whole period and then compares the
    // counter with its value at the start. A stall is caught between one and two periods after the
    // last action, and the last label is printed before abort.
    void watch(int seconds)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        long seen = -1;
        while (!m_stop) {
            seen = m_progress;
            if (m_wake.wait_for(lock, std::chrono::seconds(seconds), [&] { return m_stop || m_progress != seen; }))
                continue;
            std::fprintf(stderr, "Watchdog: no progress for %d s at %s\n", seconds, m_where.c_str());
            std::fflush(stderr);
            std::abort();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    long m_progress = 0;
    std::string m_where;
    std::thread m_thread;
};

// SHA-256 over the name and content of each .rsd file, in name order, so the same folder always
// gives the same hash. Adding, removing, renaming or changing a file changes the hash; a file that
// cannot be opened adds only its name.
QByteArray hashDatabases(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.rsd")}, QDir::Files, QDir::Name)) {
        hash.addData(name.toUtf8());
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            hash.addData(file.readAll());
    }
    return hash.result();
}

// Entries with bytes above ASCII are inserted in one piece by type(), not typed key by key.
const char* const kHostile[] = {
    "", " ", "abc", "12a", "'", "\"", "'; drop table TassoLeg; --", "0", "-1", "-0", "1e308",
    "99999999999999999999", "1000000000000000", "1.000.000.000.000.000,00", "999.999.999,99",
    "0,001", ",", ".", "..,,", "31/02/2023", "00/00/0000", "99/99/9999", "29/02/2023",
    "01/01/0001", "31/12/9999", "//", "1/1/1", "NaN", "inf", "\xE2\x82\xAC 5", "%", "\t",
    "0000000000000000000000001", "5,25", "200", "200,15", "10.000,00", "2,50", "1,2345",
};

// One seeded run of actions against one main window. Given the same program behaviour, the same
// seed repeats the same choices, and the trail records each action for the failure message.
class Sequence {
public:
    Sequence(unsigned seed, Window1& w, testsupport::RecordingServices& rec, const QString& dataFolder)
        : m_rng(seed), m_seed(seed), m_w(w), m_rec(rec), m_dataFolder(dataFolder)
    {
    }

    // One action; false when the sequence found a fault and must stop.
    bool step(int index, Watchdog& dog)
    {
        m_index = index;
        prepareAnswers();
        QWidget* modal = QApplication::activeModalWidget();
        // Even with a modal window open, 4 steps in 100 act on the main window, as a click behind
        // a dialog would.
        const bool sameMoment = chance(4);
        if (!modal || sameMoment)
            mainWindowAction(dog);
        else
            windowAction(modal, dog);
        // Cleared before events are processed, so no dialog opened while they are handled runs
        // this step's hook.
        m_rec.duringDialog = nullptr;
        QCoreApplication::processEvents();
        // processEvents does not run deferred deletions posted at this level. They are forced
        // here, so windows deleted on close are gone before the next step asks for the active
        // modal widget.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !m_failed;
    }

    // Only the last 25 entries are kept: with 40 entries, entries 15 to 39 are returned.
    QString trail() const { return m_trail.mid(std::max<qsizetype>(0, m_trail.size() - 25)).join(QLatin1Char('\n')); }

private:
    // n must be at least 1; the result lies in 0 to n-1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    // chance(4) is true for draws 0 to 3, so 4 times in 100.
    bool chance(int percent) { return pick(100) < percent; }
    // An empty list gives nullptr.
    template <class T> T* any(const QList<T*>& list) { return list.isEmpty() ? nullptr : list.at(pick(int(list.size()))); }

    // Called before each action runs, so if the action hangs the watchdog prints its label. The
    // trail is printed when the variable is set at all, even to an empty value.
    void note(const QString& what, Watchdog& dog)
    {
        m_trail << QStringLiteral("%1: %2").arg(m_index).arg(what);
        if (std::getenv("PLOSENDA_RANDOM_TRAIL"))
            std::fprintf(stderr, "[%u] %s\n", m_seed, qPrintable(m_trail.last()));
        dog.progress("seed " + std::to_string(m_seed) + " step " + std::to_string(m_index) + ": "
                     + what.toStdString());
    }

    QString randomDate()
    {
        // Days stop at 28, so every month gives a real date; years run from 1930 to 2029. Draws 4,
        // 0 and 77 give "05/01/2007".
        return QStringLiteral("%1/%2/%3")
            .arg(1 + pick(28), 2, 10, QLatin1Char('0'))
            .arg(1 + pick(12), 2, 10, QLatin1Char('0'))
            .arg(1930 + pick(100));
    }

    QString randomText()
    {
        // Cases 2 and 3 both fall to the default, so hostile texts come half the time, and dates
        // and amounts a quarter each. Draws 1234 and 5 give the amount "1234,05".
        switch (pick(4)) {
        case 0: return randomDate();
        case 1: return QStringLiteral("%1,%2").arg(pick(1000000)).arg(pick(100), 2, 10, QLatin1Char('0'));
        default: return QString::fromUtf8(kHostile[pick(int(std::size(kHostile)))]);
        }
    }

    // Answers for whatever the next action asks, and now and then a close
    // request that arrives while a message box or dialog is open.
    void prepareAnswers()
    {
        m_rec.yesNoAnswers.clear();
        // Three answers are queued; any further question in the step gets the recorder's default
        // No.
        for (int i = 0; i < 3; ++i)
            m_rec.yesNoAnswers.push_back(chance(50));
        const QString out = m_out.path();
        // The save answer is a cancel, a file in the output folder, or a file in a subfolder that
        // the test never creates.
        switch (pick(3)) {
        case 0: m_rec.saveAnswer.clear(); break;
        case 1: m_rec.saveAnswer = QDir(out).filePath(QStringLiteral("Dettaglio.txt")); break;
        default: m_rec.saveAnswer = QDir(out).filePath(QStringLiteral("manca/Dettaglio.txt")); break;
        }
        const int print = pick(3);
        // print and out are captured by value, because the recorder calls this after
        // prepareAnswers has returned.
        m_rec.onPrint = [print, out](QPrinter& printer) {
            if (print == 0)
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QDir(out).filePath(print == 1 ? QStringLiteral("d.pdf")
                                                                    : QStringLiteral("manca/d.pdf")));
            return true;
        };
        m_rec.duringDialog = nullptr;
        // 12 steps in 100 get a close request. A fifth of those close the main window; the rest
        // close whatever modal window is active when the hook runs, which may be none.
        if (chance(12)) {
            const bool main = chance(20);
            // Captures this, which is safe only because the hook is cleared at the end of every
            // step and before the Sequence goes away in runSequence.
            m_rec.duringDialog = [this, main] {
                m_trail << QStringLiteral("   close request during a dialog");
                QWidget* target = main ? static_cast<QWidget*>(&m_w) : QApplication::activeModalWidget();
                if (target)
                    target->close();
            };
        }
    }

    // Runs a calculation or detail action and fails when it changed a database.
    template <class Action> void unchangedDatabases(const QString& what, Action action)
    {
        // Dialogs the action opens through the recorder run inside action(), so their effects fall
        // between the two hashes.
        const QByteArray before = hashDatabases(m_dataFolder);
        action();
        if (hashDatabases(m_dataFolder) != before) {
            ADD_FAILURE() << "seed " << m_seed << ": " << what.toStdString()
                          << " changed a database file\n" << trail().toStdString();
            m_failed = true;
        }
    }

    void key(QWidget* target, Qt::Key k) { QTest::keyClick(target, k); }

    // Typed key by key; QTest types ASCII only, the rest arrives as one input.
    static void type(QLineEdit* field, const QString& text)
    {
        // selectAll first, so the typed text replaces the content. One character above 127 sends
        // the whole text through insert; "abc" is typed as three key clicks.
        field->setFocus();
        field->selectAll();
        for (QChar c : text)
            if (c.unicode() > 127) {
                field->insert(text);
                return;
            }
        QTest::keyClicks(field, text);
    }

    void mainWindowAction(Watchdog& dog)
    {
        // A close request may have hidden the main window; it is shown again so its controls get
        // events.
        if (!m_w.isVisible())
            m_w.show();
        QApplication::setActiveWindow(&m_w);
        QWidget* form = m_w.centralWidget();
        // Sixteen cases: valid inputs, set text, Calcolo, Dettaglio and menu commands have two
        // each; the others have one.
        switch (pick(16)) {
        case 14:
        case 15: {
            // Inputs from which a calculation goes through, so that the
            // detail window opens often enough.
            const int year = 1950 + pick(70);
            note(QStringLiteral("valid inputs from %1").arg(year), dog);
            m_w.ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(pick(4));
            m_w.ctl<QLineEdit>(QStringLiteral("efDataDecor"))->setText(QStringLiteral("15/06/%1").arg(year));
            m_w.ctl<QLineEdit>(QStringLiteral("efDataScad"))->setText(QStringLiteral("15/03/%1").arg(year + 1 + pick(40)));
            m_w.ctl<QLineEdit>(QStringLiteral("efCapitale"))->setText(QStringLiteral("%1,00").arg(1 + pick(100000)));
            m_w.ctl<QLineEdit>(QStringLiteral("efCapFinale"))->setText(QStringLiteral("%1,00").arg(100001 + pick(100000)));
            break;
        }
        case 0:
        case 1: {
            QLineEdit* field = any(form->findChildren<QLineEdit*>());
            const QString text = randomText();
            note(QStringLiteral("set %1 = \"%2\"").arg(field->objectName(), text), dog);
            // setText sends no keys and does not move focus, unlike case 2.
            field->setText(text);
            break;
        }
        case 2: {
            QLineEdit* field = any(form->findChildren<QLineEdit*>());
            // Only a field a user could reach gets typed into.
            if (!field->isVisible() || !field->isEnabled())
                break;
            const QString text = randomText();
            note(QStringLiteral("type %1 into %2").arg(text, field->objectName()), dog);
            type(field, text);
            // Half the time Tab moves focus away, as a user leaving the field would.
            if (chance(50))
                key(field, Qt::Key_Tab);
            break;
        }
        case 3: {
            const int tab = pick(4);
            note(QStringLiteral("tab %1").arg(tab), dog);
            m_w.ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(tab);
            break;
        }
        case 4: {
            QList<QAbstractButton*> options;
            // Only visible, enabled radio buttons and check boxes; push buttons are left to other
            // cases.
            for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
                if ((qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) && b->isVisible() && b->isEnabled())
                    options << b;
            if (QAbstractButton* b = any(options)) {
                note(QStringLiteral("option %1").arg(b->objectName()), dog);
                b->click();
            }
            break;
        }
        case 5: {
            QComboBox* list = any(form->findChildren<QComboBox*>());
            note(QStringLiteral("pop-up %1").arg(list->objectName()), dog);
            // Either the index is set directly, or the pop-up opens and moves zero to two rows
            // before Return (70%) or Escape. hidePopup then closes a pop-up that is still open.
            if (chance(50)) {
                list->setCurrentIndex(pick(list->count()));
            } else {
                list->showPopup();
                for (int i = pick(3); i > 0; --i)
                    key(list->view(), chance(50) ? Qt::Key_Down : Qt::Key_Up);
                key(list->view(), chance(70) ? Qt::Key_Return : Qt::Key_Escape);
                list->hidePopup();
            }
            break;
        }
        case 6: {
            UpDownArrows* arrows = any(form->findChildren<UpDownArrows*>());
            if (!arrows->isVisible() || !arrows->isEnabled())
                break;
            note(QStringLiteral("arrow %1").arg(arrows->objectName()), dog);
            (chance(50) ? arrows->upButton() : arrows->downButton())->click();
            break;
        }
        case 7:
        case 8: {
            // The calculation starts from the button, from Return on the main window, or from the
            // menu command, each under the database check.
            const int way = pick(3);
            note(QStringLiteral("Calcolo (%1)").arg(way), dog);
            unchangedDatabases(QStringLiteral("Calcolo"), [&] {
                if (way == 0)
                    m_w.ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
                else if (way == 1)
                    key(&m_w, Qt::Key_Return);
                else
                    menuItem("FunzioniCalcolo")->trigger();
            });
            break;
        }
        case 9:
        case 10: {
            // The menu command is used 30 times in 100, the button the rest.
            const bool menu = chance(30);
            note(QStringLiteral("Dettaglio%1").arg(menu ? QStringLiteral(" (menu)") : QString()), dog);
            unchangedDatabases(QStringLiteral("Dettaglio"), [&] {
                if (menu)
                    menuItem("FunzioniDettaglio")->trigger();
                else
                    m_w.ctl<QPushButton>(QStringLiteral("btDettaglio"))->click();
            });
            break;
        }
        case 11:
        case 12: {
            QList<QAction*> items;
            // Every leaf command with an object name, so Calcolo and Dettaglio can also start
            // here, without the database check; separators and submenu entries are skipped.
            for (QAction* a : m_w.menuBar()->findChildren<QAction*>())
                if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty())
                    items << a;
            QAction* item = any(items);
            note(QStringLiteral("menu %1").arg(item->objectName()), dog);
            item->trigger();
            break;
        }
        case 13: {
            // A field's own edit menu, closed by a close request or by Escape.
            QLineEdit* field = any(form->findChildren<QLineEdit*>());
            if (!field->isVisible())
                break;
            note(QStringLiteral("edit menu of %1").arg(field->objectName()), dog);
            const QPoint at(2, 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
            // sendEvent delivers the event at once; a pop-up still open when it returns is closed,
            // so the next step starts without one.
            QApplication::sendEvent(field, &event);
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            break;
        }
        }
    }

    // Returns null when no action has that name.
    QAction* menuItem(const char* name) { return m_w.menuBar()->findChild<QAction*>(QString::fromLatin1(name)); }

    void windowAction(QWidget* window, Watchdog& dog)
    {
        auto* detail = qobject_cast<Dettaglio*>(window);
        const QString name = window->objectName();
        // The detail window gets its own actions, all under the database check; every other modal
        // window gets the generic ones below.
        if (detail) {
            unchangedDatabases(QStringLiteral("the detail window"), [&] { detailAction(detail, dog); });
            return;
        }
        // Nine cases: buttons have three, fields two, and tab or row, Return, Escape and the close
        // box one each.
        switch (pick(9)) {
        case 0:
        case 1:
        case 2: {
            QList<QPushButton*> buttons;
            for (QPushButton* b : window->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled())
                    buttons << b;
            if (QPushButton* b = any(buttons)) {
                note(QStringLiteral("%1: button %2").arg(name, b->objectName()), dog);
                b->click();
            }
            break;
        }
        case 3:
        case 4: {
            QLineEdit* field = any(window->findChildren<QLineEdit*>());
            if (!field)
                break;
            const QString text = randomText();
            note(QStringLiteral("%1: %2 = \"%3\"").arg(name, field->objectName(), text), dog);
            if (chance(50)) {
                field->setText(text);
            } else {
                type(field, text);
            }
            break;
        }
        case 5: {
            // A tab widget is preferred; a table is used only when the window has none, and a row
            // is chosen only if there is one.
            if (auto* tabs = window->findChild<QTabWidget*>()) {
                note(QStringLiteral("%1: tab").arg(name), dog);
                tabs->setCurrentIndex(pick(tabs->count()));
            } else if (auto* list = any(window->findChildren<QTableWidget*>())) {
                note(QStringLiteral("%1: row").arg(name), dog);
                if (list->rowCount() > 0)
                    list->setCurrentCell(pick(list->rowCount()), 0);
            }
            break;
        }
        case 6:
            note(QStringLiteral("%1: Return").arg(name), dog);
            key(window, Qt::Key_Return);
            break;
        case 7:
            note(QStringLiteral("%1: Escape").arg(name), dog);
            key(window, Qt::Key_Escape);
            break;
        default:
            note(QStringLiteral("%1: close box").arg(name), dog);
            window->close();
            break;
        }
    }

    void detailAction(Dettaglio* detail, Watchdog& dog)
    {
        // Cases 5 to 7 all open the context menu, so it comes 3 times in 8.
        switch (pick(8)) {
        case 0:
            note(QStringLiteral("Dettaglio: Stampa"), dog);
            detail->findChild<QPushButton*>(QStringLiteral("btStampa"))->click();
            break;
        case 1:
            note(QStringLiteral("Dettaglio: Chiudi"), dog);
            detail->findChild<QPushButton*>(QStringLiteral("btChiudi"))->click();
            break;
        case 2:
            note(QStringLiteral("Dettaglio: Return"), dog);
            key(detail, Qt::Key_Return);
            break;
        case 3:
            note(QStringLiteral("Dettaglio: Escape"), dog);
            key(detail, Qt::Key_Escape);
            break;
        case 4:
            note(QStringLiteral("Dettaglio: close box"), dog);
            detail->close();
            break;
        default:
            contextMenu(detail, dog);
            break;
        }
    }

    // The list's real context menu from one of its parts; while it is open
    // an item is chosen, the menu is dismissed, or the window is closed.
    void contextMenu(Dettaglio* detail, Watchdog& dog)
    {
        auto* list = detail->findChild<QTreeView*>(QStringLiteral("ListBox1"));
        QWidget* parts[] = {list->viewport(), list->header()->viewport(), list->verticalScrollBar(),
                            list->horizontalScrollBar()};
        QWidget* part = parts[pick(4)];
        const int choice = pick(4);
        note(QStringLiteral("Dettaglio: context menu on %1, choice %2").arg(part->metaObject()->className()).arg(choice), dog);
        // The timer uses the window as its context, so it does not fire once the window is gone;
        // the QPointer is checked again before the window is closed.
        QPointer<Dettaglio> watched(detail);
        // Queued before the event is sent. If the menu runs its own event loop, the timer fires
        // inside it while the menu is open; otherwise it fires on a later event pass and finds no
        // menu.
        QTimer::singleShot(0, detail, [watched, choice] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Choice 0 or 1 on a menu with too few items falls through to closing the window, as
            // choice 3 does.
            if (choice < 2 && choice < menu->actions().size()) {
                menu->setActiveAction(menu->actions().at(choice));
                QTest::keyClick(menu, Qt::Key_Return);
            } else if (choice == 2) {
                QTest::keyClick(menu, Qt::Key_Escape);
            } else if (watched) {
                watched->close();
            }
            // Whatever the action left open is closed once it has run, so
            // nothing waits for ever; a net on a clock could act before the
            // action on a busy machine, or on the next step's menu.
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
        });
        const QPoint at(3, 3);
        // The point is given in the part's own coordinates, and its global position is included.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, part->mapToGlobal(at));
        QApplication::sendEvent(part, &event);
    }

    std::mt19937 m_rng;
    unsigned m_seed;
    Window1& m_w;
    testsupport::RecordingServices& m_rec;
    QString m_dataFolder;
    // Receives the saved files and PDFs; its directory is removed when the Sequence is destroyed.
    QTemporaryDir m_out;
    QStringList m_trail;
    int m_index = 0;
    // Set when a database changed, so step returns false and the run stops.
    bool m_failed = false;
};

// Each parameter, 0 to 7, is one shard with its own seeds.
class RandomActions : public testsupport::RecorderTest, public ::testing::WithParamInterface<int> {
protected:
    void runSequence(unsigned seed, int steps, Watchdog& dog)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // One test runs several sequences, so the recorder and Module1 are reset for each, not
        // only in the fixture's SetUp.
        rec().clear();
        Module1::reset();
        // The data folder outlives the inner block, so the window is destroyed while its data is
        // still in place.
        testsupport::TempDataFolder data;
        data.copyAllSuppliedWithPrimeRates();
        {
            auto w = std::make_unique<Window1>();
            App app;
            app.addMenuHandlers(MenuBar1::instance());
            w->show();
            Sequence sequence(seed, *w, rec(), data.path());
            for (int i = 0; i < steps; ++i)
                if (!sequence.step(i, dog))
                    break;
            // Cleared so that the cleanup cannot run a hook that refers to this sequence.
            rec().duringDialog = nullptr;
            // Four passes of closing and deferred deletion, for windows still shown after an
            // earlier pass.
            for (int pass = 0; pass < 4; ++pass) {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top != w.get())
                        top->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            // No detail window may survive the cleanup.
            EXPECT_EQ(Dettaglio::existing(), nullptr);
            w.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Module1::reset();
    }
};

TEST_P(RandomActions, NoCrashHangOrChangedDatabase)
{
    // By default each shard runs 3 sequences of 150 steps.
    const int sequences = envInt("PLOSENDA_RANDOM_SEQUENCES", 3);
    const int steps = envInt("PLOSENDA_RANDOM_STEPS", 150);
    // One watchdog covers all sequences of the shard; 60 seconds with no action ends the program.
    Watchdog dog(60);
    for (int s = 0; s < sequences; ++s) {
        // Shard 0 uses seeds 1, 2 and 3, and shard 7 uses 7001 onward; the shards never share a
        // seed while there are fewer than 1000 sequences.
        const unsigned seed = 1000u * unsigned(GetParam()) + unsigned(s) + 1u;
        runSequence(seed, steps, dog);
        // The first failing sequence stops the shard, so its trail is the last one reported.
        if (HasFailure())
            break;
    }
}

// Shards that ctest runs side by side.
INSTANTIATE_TEST_SUITE_P(Shard, RandomActions, ::testing::Range(0, 8));

} // namespace
