#pragma once

#include "engine/Module1.h"
#include "platform/Database.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/UserActs.h"
#include "tests/support/Waits.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

// Readable texts in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace tablestest {

// Every table window starts from the program's start-up state, with the
// month names the main window would have filled, over a data folder of its own.
class TablesTest : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Module1::reset();
        Module1::mesi = QStringLiteral("Gennaio,Febbraio,Marzo,Aprile,Maggio,Giugno,Luglio,Agosto,"
                                       "Settembre,Ottobre,Novembre,Dicembre")
                            .split(QLatin1Char(','));
    }

    void TearDown() override
    {
        // A window closed during the test is deleted later; one still open
        // (or its owner) goes now, so no test sees another's window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            windows.append(w);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        Module1::reset();
    }

    // Rows of "select <columns> from <table>" in stored order.
    std::vector<QStringList> rows(const QString& table, const QString& columns = QStringLiteral("*"))
    {
        std::vector<QStringList> result;
        plat::Database db;
        db.setFile(table + QStringLiteral(".rsd"));
        if (!db.connect())
            return result;
        auto rs = db.select(QStringLiteral("select ") + columns + QStringLiteral(" from ") + table);
        for (; rs && !rs->eof(); rs->moveNext()) {
            QStringList row;
            for (int f = 1; f <= rs->fieldCount(); ++f)
                row.append(rs->field(f).text());
            result.push_back(row);
        }
        return result;
    }

    // Corrects <table>.rsd as database tools do, with SQL of the test's own:
    // a row deleted and inserted again, even with the same values, then lies
    // at the end of the file.
    void correct(const QString& table, const char* sql)
    {
        sqlite3* db = nullptr;
        char* error = nullptr;
        const QByteArray path = data.file(table + QStringLiteral(".rsd")).toUtf8();
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close_v2(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    QByteArray bytes(const QString& table)
    {
        QFile f(data.file(table + QStringLiteral(".rsd")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The user leaves the field (its LostFocus event).
    static void leave(QLineEdit* field)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }

    static QStringList row(const QTableWidget* list, int r)
    {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) {
            const QTableWidgetItem* item = list->item(r, c);
            cells.append(item ? item->text() : QString());
        }
        return cells;
    }

    static QStringList headings(const QTableWidget* list)
    {
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c)
            texts.append(list->horizontalHeaderItem(c)->text());
        return texts;
    }

    // An editor's date field that already has the focus, clicked on the day,
    // the month, the year or past the end, then a whole date typed: it
    // replaces the old one whatever came between the user's own typing in
    // the field and the click. `previous` is the field before it, left empty
    // so that "OK" refuses with `refusal`.
    void expectATypedDateReplacesTheWholeDateAfterAClick(QWidget* editor, QLineEdit* date,
                                                         QLineEdit* previous, const QString& refusal)
    {
        QApplication::setActiveWindow(editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testsupport::kGenerousWaitMs));
        const char* const situations[] = {"entered by Tab", "OK by Return refused",
                                          "back from another window"};
        for (const char* situation : situations) {
            for (int character : {1, 4, 8, -1}) {
                SCOPED_TRACE(std::string(situation) + ", click on character "
                             + std::to_string(character));
                previous->clear();
                date->setFocus();
                date->selectAll();
                QTest::keyClicks(date, QStringLiteral("01082013"));
                const QPoint at = testsupport::pointOnCharacter(date, character);
                if (situation == situations[0]) {
                    previous->setFocus();
                    QTest::keyClick(previous, Qt::Key_Tab);
                } else if (situation == situations[1]) {
                    rec().clear();
                    QTest::keyClick(date, Qt::Key_Return);
                    EXPECT_EQ(rec().messages, QStringList{refusal});
                } else {
                    testsupport::activateAnotherWindowAndComeBack(editor);
                }
                ASSERT_TRUE(editor->isVisible());
                ASSERT_TRUE(date->hasFocus());

                QTest::mouseClick(date, Qt::LeftButton, {}, at);
                EXPECT_EQ(date->selectedText(), QStringLiteral("01/08/2013"));
                QTest::keyClicks(date, QStringLiteral("01012015"));
                EXPECT_EQ(date->text(), QStringLiteral("01/01/2015"));
            }
        }
    }

    testsupport::TempDataFolder data;
};

// The shown top-level window of that class, or nullptr.
template <class T> T* visibleWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// A database file this process cannot write: its write bits are off and,
// because the superuser ignores those, another connection holds the write
// lock for as long as this object lives. Readers still read it. A write gives
// up on the lock after a short wait instead of the program's two seconds:
// the outcome is the same, and the database tests cover the wait itself.
class UnwritableFile {
public:
    explicit UnwritableFile(const QString& path)
        : m_path(path), m_busyTimeout(plat::Database::busyTimeout())
    {
        plat::Database::setBusyTimeout(20);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                        | QFileDevice::ReadOther);
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr)
                == SQLITE_OK
            && sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
            return;
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    ~UnwritableFile()
    {
        if (m_db) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(m_db);
        }
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        plat::Database::setBusyTimeout(m_busyTimeout);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

private:
    QString m_path;
    int m_busyTimeout;
    sqlite3* m_db = nullptr;
};

// A database file that another program holds whole for as long as this
// object lives (an exclusive lock, as during its commit): no connection can
// read it. Readers give up after a short wait instead of the program's two
// seconds; the database tests cover the wait itself.
class LockedFile {
public:
    explicit LockedFile(const QString& path) : m_busyTimeout(plat::Database::busyTimeout())
    {
        plat::Database::setBusyTimeout(20);
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr)
                == SQLITE_OK
            && sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK)
            return;
        ADD_FAILURE() << "cannot lock " << path.toStdString();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    ~LockedFile()
    {
        if (m_db) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(m_db);
        }
        plat::Database::setBusyTimeout(m_busyTimeout);
    }
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

private:
    int m_busyTimeout;
    sqlite3* m_db = nullptr;
};

// How a table's file fails to be read in a test.
enum class Unreadable { Missing, Damaged, Locked };

inline const char* name(Unreadable how)
{
    switch (how) {
    case Unreadable::Missing: return "missing";
    case Unreadable::Damaged: return "damaged";
    case Unreadable::Locked: return "locked";
    }
    return "";
}

// Makes <table>.rsd unreadable in that way; a lock lasts as long as the
// returned object.
inline std::unique_ptr<LockedFile> makeUnreadable(testsupport::TempDataFolder& data,
                                                  const QString& table, Unreadable how)
{
    const QString path = data.file(table + QStringLiteral(".rsd"));
    switch (how) {
    case Unreadable::Missing:
        QFile::remove(path);
        break;
    case Unreadable::Damaged: {
        // A file whose header is intact but whose pages are overwritten.
        data.writeTable(table, {});
        QFile f(path);
        if (f.open(QIODevice::ReadWrite) && f.seek(100))
            f.write(QByteArray(static_cast<int>(std::max<qint64>(f.size(), 4096)) - 100, '\xA5'));
        break;
    }
    case Unreadable::Locked:
        data.writeTable(table, {});
        return std::make_unique<LockedFile>(path);
    }
    return nullptr;
}

} // namespace tablestest
