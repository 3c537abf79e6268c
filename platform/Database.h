#pragma once

#include "platform/Date.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// A field of the current row of a record set. A field of a set without rows,
// or past its end, reads as an empty text.
class Field {
public:
    explicit Field(QString text = {}) : m_text(std::move(text)) {}
    const QString& text() const { return m_text; }
    // The stored "yyyy-mm-dd" text as a date value; nullopt when it is not one.
    std::optional<Date> date() const;

private:
    QString m_text;
};

// Forward record set over the result of one select. All rows are read when
// the set is created, so the record count is known before stepping, and a
// read that fails after some rows gives no set at all: a set always holds
// every row of its result.
class RecordSet {
public:
    RecordSet(std::vector<QStringList> rows, QStringList fieldNames);
    bool eof() const { return m_pos >= m_rows.size(); }
    void moveNext();
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    int fieldCount() const { return static_cast<int>(m_fieldNames.size()); }
    // 1-based position in the select list.
    Field field(int position) const;
    // The column name at a 1-based position in the select list, as the
    // table spells it; empty outside the list.
    QString fieldName(int position) const;

private:
    std::vector<QStringList> m_rows;
    QStringList m_fieldNames;
    std::size_t m_pos = 0;
};

// A new row: column name / text pairs, in the order they are set.
class DatabaseRecord {
public:
    void column(const QString& name, const QString& text) { m_columns.emplace_back(name, text); }
    const std::vector<std::pair<QString, QString>>& columns() const { return m_columns; }

private:
    std::vector<std::pair<QString, QString>> m_columns;
};

// One single-table ".rsd" file. Each routine makes its own object, connects,
// reads or writes, and lets it go; no connection outlives the routine.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // A bare file name ("TassoLeg.rsd") resolves against the data folder
    // (DataPaths); a path with a folder is taken as it is.
    void setFile(const QString& fileName);
    QString filePath() const { return m_path; }

    // Opens the existing file for reading and writing (for reading only when
    // the file is write-protected); false for a missing, unreadable, empty or
    // damaged file. A missing file is never created.
    bool connect();

    // Runs a select. Every value that does not belong to the query's own text
    // is passed in params and bound (never spliced into the text). nullptr
    // when the select fails (no connection, no such table, bad SQL, a
    // statement that writes, or a parameter count that does not match).
    // NULL columns read as empty texts. A read error on any row (a damaged
    // page: "database disk image is malformed") also gives nullptr, never the
    // rows read before it.
    std::unique_ptr<RecordSet> select(const QString& sql, const QStringList& params = {});

    // Starts the write transaction that insertRecord() joins and commit()
    // ends, before anything is read: from here to the commit no other
    // connection can write the file, so what is read now still holds when
    // the row is added. False when another writer holds the file beyond the
    // busy timeout, or when the file cannot be written.
    bool beginTransaction();

    // Appends a row inside a transaction that commit() ends, so the row is
    // either wholly in the file or not at all. Table and column names must be
    // plain identifiers (letters, digits, "_"); the texts are bound. False
    // when the insert fails; the rows of the open transaction are then
    // dropped and the next commit() reports false.
    bool insertRecord(const QString& table, const DatabaseRecord& record);
    // False when the commit fails (the rows are then not in the file).
    // Rows never committed are rolled back when the object goes.
    bool commit();
    // Ends the open transaction without writing, and lets other connections
    // write again (before a refusal is shown, say).
    void rollback();

    QString lastError() const { return m_error; }

    // How long a connection waits for another one that holds the file (a
    // second copy of the program writing to it) before its read or write
    // gives up: 2 s. Tests that hold a lock on purpose shorten it.
    static int busyTimeout();
    static void setBusyTimeout(int milliseconds);

private:
    bool failInsert(const QString& message);

    QString m_path;
    sqlite3* m_db = nullptr;
    bool m_inTransaction = false;
    bool m_insertFailed = false;
    QString m_error;
};

} // namespace plat
