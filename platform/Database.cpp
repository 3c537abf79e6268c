/*
 * Wraps the SQLite C interface for one database file at a time: setFile() fixes the path,
 * connect() opens it, and select(), beginTransaction(), insertRecord() and commit() work on the
 * open handle. select() reads every row of a single read-only statement into a RecordSet before
 * returning, so a caller never sees part of a result. The write methods share m_inTransaction and
 * m_insertFailed: an insert joins or opens a BEGIN IMMEDIATE transaction, and a failed insert
 * rolls it back and makes the next commit() report false. Most methods clear m_error on entry, and
 * the destructor rolls back whatever was never committed.
 */
#include "platform/Database.h"

#include "platform/DataPaths.h"
#include "platform/SqliteSupport.h"

#include <QByteArray>
#include <QFileInfo>

namespace plat {

namespace {

// A null handle gives a fixed "not connected" text, which every method reports when it is called
// without a successful connect().
QString sqliteMessage(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("database non connesso");
}

using sqlite::isPlainIdentifier;
using sqlite::Statement;

// tail is where sqlite3_prepare_v2 stopped reading; only blanks and semicolons may follow, so
// "select 1; ;" passes while "select 1; delete from T" does not.
bool onlyBlanksAfter(const char* tail)
{
    if (!tail)
        return true;
    for (; *tail; ++tail) {
        const char c = *tail;
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ';')
            return false;
    }
    return true;
}

// One function-local static shared by every Database object; connect() reads it when opening, so a
// change reaches only connections opened afterwards.
int& busyTimeoutMs()
{
    static int milliseconds = 2000;
    return milliseconds;
}

} // namespace

std::optional<Date> Field::date() const { return Date::fromSqlDate(m_text); }

RecordSet::RecordSet(std::vector<QStringList> rows, QStringList fieldNames)
    : m_rows(std::move(rows)), m_fieldNames(std::move(fieldNames))
{
}

void RecordSet::moveNext()
{
    // Stops at m_rows.size(), where eof() holds; further calls leave the position there.
    if (m_pos < m_rows.size())
        ++m_pos;
}

Field RecordSet::field(int position) const
{
    // Positions are 1-based, so position 1 reads index 0; position 3 on a row of two entries gives
    // an empty Field.
    if (eof() || position < 1)
        return Field();
    const QStringList& row = m_rows[m_pos];
    if (position > row.size())
        return Field();
    return Field(row.at(position - 1));
}

QString RecordSet::fieldName(int position) const
{
    if (position < 1 || position > m_fieldNames.size())
        return {};
    return m_fieldNames.at(position - 1);
}

Database::Database() = default;

int Database::busyTimeout() { return busyTimeoutMs(); }

void Database::setBusyTimeout(int milliseconds) { busyTimeoutMs() = milliseconds; }

Database::~Database()
{
    if (!m_db)
        return;
    // A row inserted without a commit must not reach the file.
    rollback();
    sqlite3_close_v2(m_db);
}

void Database::rollback()
{
    // Also checks sqlite3_get_autocommit, so a transaction SQLite reports as open is ended even
    // when the flag does not record it; clearing m_insertFailed means a later commit() no longer
    // reports an earlier failed insert.
    if (m_db && (m_inTransaction || !sqlite3_get_autocommit(m_db)))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_inTransaction = false;
    m_insertFailed = false;
}

void Database::setFile(const QString& fileName)
{
    // An empty name leaves m_path empty, which connect() then refuses.
    m_path = fileName.isEmpty() ? QString() : DataPaths::databaseFile(fileName);
}

bool Database::connect()
{
    // Reconnecting drops the uncommitted rows of the previous connection before closing it.
    if (m_db) {
        rollback();
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_error.clear();

    // sqlite3_open_v2 without SQLITE_OPEN_CREATE never creates the file; the
    // check in front keeps a folder or an empty name from reaching it.
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile()) {
        m_error = QStringLiteral("file del database non trovato: %1").arg(m_path);
        return false;
    }

    const QByteArray name = m_path.toUtf8();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle, which must be closed before db is reused for
        // the read-only attempt.
        sqlite3_close_v2(db);
        db = nullptr;
        // A file the user may only read still serves the viewers and the
        // calculations.
        rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    }
    if (rc != SQLITE_OK) {
        m_error = sqliteMessage(db);
        sqlite3_close_v2(db);
        return false;
    }
    // Set before the table check, so that first read also waits for another connection holding the
    // file.
    sqlite3_busy_timeout(db, busyTimeoutMs());

    // Opening is lazy: a damaged file shows itself only at the first read. A
    // file holding no table (an empty file reads that way) is no database of
    // this program either.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "select count(*) from sqlite_master where type='table'", -1,
                            &check, nullptr);
    int tables = 0;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW)
            tables = sqlite3_column_int(check, 0);
    }
    // A failed prepare leaves rc at its error code, so failures of both prepare and step end here
    // with the handle closed.
    if (rc != SQLITE_ROW) {
        m_error = sqliteMessage(db);
        sqlite3_finalize(check);
        sqlite3_close_v2(db);
        return false;
    }
    sqlite3_finalize(check);
    if (tables == 0) {
        m_error = QStringLiteral("il file non contiene tabelle: %1").arg(m_path);
        sqlite3_close_v2(db);
        return false;
    }

    // Only a handle that passed every check becomes the connection.
    m_db = db;
    return true;
}

std::unique_ptr<RecordSet> Database::select(const QString& sql, const QStringList& params)
{
    m_error.clear();
    if (!m_db) {
        m_error = sqliteMessage(nullptr);
        return nullptr;
    }

    const QByteArray text = sql.toUtf8();
    Statement stmt;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt.handle,
                           &tail)
        != SQLITE_OK) {
        m_error = sqliteMessage(m_db);
        return nullptr;
    }
    // Text holding only blanks or comments prepares successfully but yields no statement.
    if (!stmt.handle) {
        m_error = QStringLiteral("query vuota");
        return nullptr;
    }
    // One statement per call: anything after it would be silently ignored.
    if (!onlyBlanksAfter(tail)) {
        m_error = QStringLiteral("più di un'istruzione nella query");
        return nullptr;
    }
    // Refuses any statement that would write, such as "delete from T".
    if (!sqlite3_stmt_readonly(stmt.handle)) {
        m_error = QStringLiteral("la query non è una lettura");
        return nullptr;
    }
    // The count must match exactly: "where a=? and b=?" with one parameter fails before anything
    // is bound.
    if (sqlite3_bind_parameter_count(stmt.handle) != params.size()) {
        m_error = QStringLiteral("la query attende %1 parametri, ricevuti %2")
                      .arg(sqlite3_bind_parameter_count(stmt.handle))
                      .arg(params.size());
        return nullptr;
    }
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray value = params.at(i).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because value is destroyed at the end of
        // each iteration.
        if (sqlite3_bind_text(stmt.handle, i + 1, value.constData(),
                              static_cast<int>(value.size()), SQLITE_TRANSIENT)
            != SQLITE_OK) {
            m_error = sqliteMessage(m_db);
            return nullptr;
        }
    }

    // Names are read before stepping, so a result without rows still reports its field names.
    const int columns = sqlite3_column_count(stmt.handle);
    QStringList names;
    names.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(stmt.handle, c);
        names.append(name ? QString::fromUtf8(name) : QString());
    }
    std::vector<QStringList> rows;
    for (;;) {
        const int rc = sqlite3_step(stmt.handle);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            // The rows read so far are not the table: nothing is handed on.
            m_error = sqliteMessage(m_db);
            return nullptr;
        }
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            const auto* value = sqlite3_column_text(stmt.handle, c);
            // The byte count is taken after sqlite3_column_text, so it measures the UTF-8 form
            // just produced; a NULL column gives a null pointer and becomes an empty text.
            const int bytes = sqlite3_column_bytes(stmt.handle, c);
            row.append(value ? QString::fromUtf8(reinterpret_cast<const char*>(value), bytes)
                             : QString());
        }
        rows.push_back(std::move(row));
    }
    return std::make_unique<RecordSet>(std::move(rows), std::move(names));
}

bool Database::beginTransaction()
{
    m_error.clear();
    if (!m_db) {
        m_error = sqliteMessage(nullptr);
        return false;
    }
    // A second call while the transaction is open succeeds without starting another.
    if (m_inTransaction)
        return true;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_error = sqliteMessage(m_db);
        return false;
    }
    m_inTransaction = true;
    m_insertFailed = false;
    return true;
}

bool Database::insertRecord(const QString& table, const DatabaseRecord& record)
{
    m_error.clear();
    if (!m_db) {
        m_error = sqliteMessage(nullptr);
        return false;
    }
    // Table and column names are spliced into the SQL text, so only plain identifiers pass; the
    // values themselves are always bound.
    if (!isPlainIdentifier(table))
        return failInsert(QStringLiteral("nome di tabella non valido: %1").arg(table));
    const auto& columns = record.columns();
    if (columns.empty())
        return failInsert(QStringLiteral("record senza colonne"));
    QStringList names;
    QStringList marks;
    for (const auto& column : columns) {
        if (!isPlainIdentifier(column.first))
            return failInsert(QStringLiteral("nome di colonna non valido: %1").arg(column.first));
        names.append(column.first);
        marks.append(QStringLiteral("?"));
    }

    // Without an earlier beginTransaction() the first insert opens the transaction itself; its
    // rows reach the file only through commit().
    if (!m_inTransaction) {
        if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return failInsert(sqliteMessage(m_db));
        m_inTransaction = true;
    }

    // For table T with columns a and b this builds "INSERT INTO T (a,b) VALUES (?,?)".
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                               .toUtf8();
    Statement stmt;
    bool ok = sqlite3_prepare_v2(m_db, sql.constData(), static_cast<int>(sql.size()), &stmt.handle,
                                 nullptr)
        == SQLITE_OK;
    // ok carries each result forward, so binding stops at the first failure and the step is
    // skipped.
    for (std::size_t i = 0; ok && i < columns.size(); ++i) {
        const QByteArray value = columns[i].second.toUtf8();
        ok = sqlite3_bind_text(stmt.handle, static_cast<int>(i) + 1, value.constData(),
                               static_cast<int>(value.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    if (ok)
        ok = sqlite3_step(stmt.handle) == SQLITE_DONE;
    if (!ok)
        return failInsert(sqliteMessage(m_db));
    return true;
}

bool Database::failInsert(const QString& message)
{
    // Whatever the open transaction holds is dropped, and the commit that
    // follows reports the failure instead of writing part of the rows.
    m_error = message;
    if (m_inTransaction || !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_inTransaction = false;
    // The flag stays set until commit(), rollback() or beginTransaction() clears it.
    m_insertFailed = true;
    return false;
}

bool Database::commit()
{
    if (!m_db) {
        m_error = sqliteMessage(nullptr);
        return false;
    }
    // The flag is reported once and then reset, so a second commit() with nothing open returns
    // true.
    if (m_insertFailed) {
        m_insertFailed = false;
        // m_error may have been cleared between the failed insert and this call, for instance by a
        // select(), hence the generic message.
        if (m_error.isEmpty())
            m_error = QStringLiteral("inserimento non riuscito");
        return false;
    }
    // With no open transaction there is nothing to write, so a commit without any insert succeeds.
    if (!m_inTransaction)
        return true;
    m_error.clear();
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_error = sqliteMessage(m_db);
        // A failed COMMIT can leave the transaction open; rolling it back releases the write lock
        // and keeps those rows from being written by any later commit.
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_inTransaction = false;
        return false;
    }
    m_inTransaction = false;
    return true;
}

} // namespace plat
