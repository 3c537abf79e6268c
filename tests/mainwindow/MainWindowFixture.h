/*
 * Builds a googletest fixture that opens Window1 over a temporary data folder holding only the
 * supplied "TassoLeg" file, with Module1 reset before and after each test. Tests call open() or
 * openShown() first, because every lookup helper dereferences the window. The helpers find
 * controls by object name. The PrintTo overloads make failed comparisons of Qt texts print as
 * quoted strings.
 */
#pragma once

#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QSet>
#include <QTest>

#include <memory>

// A fresh main window over a temporary data folder holding the supplied
// legal-rate table, with the recorder answering for the user.
class MainWindowTest : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // Clears Module1's state after the base setup, so nothing a previous test left there
        // reaches this window.
        Module1::reset();
        data = std::make_unique<testsupport::TempDataFolder>();
        data->copySupplied(QStringLiteral("TassoLeg"));
    }

    void TearDown() override
    {
        // The window goes first, and the queued deferred deletes are then run, so objects it
        // scheduled with deleteLater die here and not during a later test. The data folder is
        // dropped only after that.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.reset();
        Module1::reset();
    }

    Window1& open()
    {
        // Calling open() again replaces the window; the unique_ptr deletes the previous one.
        window = std::make_unique<Window1>();
        return *window;
    }

    // Shown and active, for tests that use the keyboard focus.
    Window1& openShown()
    {
        Window1& w = open();
        w.show();
        QApplication::setActiveWindow(&w);
        // EXPECT rather than ASSERT, so the window is returned even when activation timed out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w, testsupport::kGenerousWaitMs));
        return w;
    }

    QLineEdit* field(const char* name) const { return window->ctl<QLineEdit>(QString::fromUtf8(name)); }
    QLabel* label(const char* name) const { return window->ctl<QLabel>(QString::fromUtf8(name)); }
    // Looks up member m of the named set, in whatever form Window1::member takes it.
    QLabel* label(const char* set, int m) const { return window->member<QLabel>(QString::fromUtf8(set), m); }
    QAbstractButton* button(const char* name) const
    {
        return window->ctl<QAbstractButton>(QString::fromUtf8(name));
    }
    QAbstractButton* button(const char* set, int m) const
    {
        return window->member<QAbstractButton>(QString::fromUtf8(set), m);
    }
    QComboBox* popup(const char* name) const { return window->ctl<QComboBox>(QString::fromUtf8(name)); }
    QWidget* widget(const char* name) const { return window->ctl<QWidget>(QString::fromUtf8(name)); }
    QTabWidget* tabs() const { return window->ctl<QTabWidget>(QStringLiteral("TabPanel1")); }

    std::unique_ptr<testsupport::TempDataFolder> data;
    std::unique_ptr<Window1> window;
};

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
inline void PrintTo(const QSet<QString>& set, std::ostream* os)
{
    // Copied into a list and sorted, because QSet iteration order is unspecified and the failure
    // output must be stable.
    QStringList l(set.begin(), set.end());
    l.sort();
    PrintTo(l, os);
}
