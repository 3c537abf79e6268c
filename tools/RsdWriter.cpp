/*
 * Builds single-table SQLite ".rsd" files and reads the CSV files that feed them. readCsv maps the
 * header's columns onto a schema, checks and normalises each value for its column kind, and then
 * checks row order; its rows come back in the schema's column order, ready for writeTable.
 * writeTable checks the table and column names, which fillFile splices into SQL text, builds the
 * file beside the target in one transaction with a single reused INSERT, and then swaps it into
 * place. The schema list is one static vector, so pointers from schemaFor stay valid for the whole
 * run.
 */
#include "tools/RsdWriter.h"

#include "platform/SqliteSupport.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace rsd {

namespace {

// The one optional column: a CSV may leave it out, and its values must be empty or "1".
const QString kUser = QStringLiteral("USER");

// Lets every function accept a null error pointer.
void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

using plat::sqlite::isPlainIdentifier;
using plat::sqlite::Statement;

// Year and month compare as numbers (MIN/MAX of months 9 and 10 must give 9
// and 10) while a quoted '3' still matches the stored 3; every other column
// keeps its text exactly as written.
QString declaredType(const QString& column)
{
    return column == QLatin1String("ANNO") || column == QLatin1String("MESE")
        ? QStringLiteral("INTEGER")
        : QStringLiteral("TEXT");
}

// Closes the handle on every early return of fillFile; closing a null handle does nothing, and
// copying is deleted so no handle is closed twice.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close_v2(db); }
};

// sqlite3_exec allocates its message, which may be null and must be freed with sqlite3_free.
bool exec(sqlite3* db, const QString& sql, QString* error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    setError(error, QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(message ? message : "")));
    sqlite3_free(message);
    return false;
}

// Expects a path with no existing file, since CREATE TABLE fails on a table already there. If a
// step fails before COMMIT, the connection closes with the transaction open and SQLite rolls it
// back.
bool fillFile(const QString& path, const TableSchema& schema, const std::vector<QStringList>& rows,
              QString* error)
{
    Connection conn;
    if (sqlite3_open_v2(path.toUtf8().constData(), &conn.db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // The handle is normally set even when opening fails, so the message comes from it and the
        // destructor closes it.
        setError(error, QStringLiteral("%1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(conn.db))));
        return false;
    }

    QStringList definitions;
    QStringList marks;
    for (const QString& column : schema.columns) {
        definitions.append(column + QLatin1Char(' ') + declaredType(column));
        marks.append(QStringLiteral("?"));
    }
    // The inserts share one transaction, so all rows are written in a single commit instead of one
    // per row.
    if (!exec(conn.db,
              QStringLiteral("CREATE TABLE %1 (%2)").arg(schema.table, definitions.join(QStringLiteral(", "))),
              error)
        || !exec(conn.db, QStringLiteral("BEGIN"), error))
        return false;

    // One statement with a "?" per column is prepared once and re-bound for every row.
    const QByteArray insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(schema.table, schema.columns.join(QLatin1Char(',')),
                                       marks.join(QLatin1Char(',')))
                                  .toUtf8();
    Statement stmt;
    if (sqlite3_prepare_v2(conn.db, insert.constData(), -1, &stmt.handle, nullptr) != SQLITE_OK) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(conn.db)));
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        // Longer rows are refused; shorter ones are accepted and their missing columns stay NULL.
        if (row.size() > schema.columns.size()) {
            setError(error, QStringLiteral("%1: riga %2 con %3 valori, la tabella ha %4 colonne")
                                .arg(schema.table)
                                .arg(r + 1)
                                .arg(row.size())
                                .arg(schema.columns.size()));
            return false;
        }
        sqlite3_reset(stmt.handle);
        // Clearing is needed because empty cells are skipped, and they would otherwise keep the
        // previous row's value.
        sqlite3_clear_bindings(stmt.handle);
        for (int c = 0; c < row.size(); ++c) {
            // An empty value is stored as NULL, so MIN and MAX pass over it.
            if (row.at(c).isEmpty())
                continue;
            const QByteArray value = row.at(c).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since value is destroyed at the end of
            // this iteration.
            sqlite3_bind_text(stmt.handle, c + 1, value.constData(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT);
        }
        if (sqlite3_step(stmt.handle) != SQLITE_DONE) {
            setError(error, QStringLiteral("%1: riga %2: %3")
                                .arg(schema.table)
                                .arg(r + 1)
                                .arg(QString::fromUtf8(sqlite3_errmsg(conn.db))));
            return false;
        }
    }
    // Statements must be finalized before sqlite3_close, which otherwise fails as busy; the handle
    // is then nulled so it no longer refers to the freed statement.
    sqlite3_finalize(stmt.handle);
    stmt.handle = nullptr;
    if (!exec(conn.db, QStringLiteral("COMMIT"), error))
        return false;
    // Closing here, rather than in the destructor, lets a failed close be reported; db is nulled
    // afterwards so the destructor does not close it again.
    if (sqlite3_close(conn.db) != SQLITE_OK) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(conn.db)));
        return false;
    }
    conn.db = nullptr;
    return true;
}

// --- CSV checks -----------------------------------------------------------

enum class Kind { Rate, Date, Year, Month, Index, Coefficient, User };

// Any column not named here, INDICE for example, is treated as an index.
Kind kindOf(const QString& column)
{
    if (column == QLatin1String("TASSO"))
        return Kind::Rate;
    if (column == QLatin1String("DECORRENZA") || column == QLatin1String("DATA"))
        return Kind::Date;
    if (column == QLatin1String("ANNO"))
        return Kind::Year;
    if (column == QLatin1String("MESE"))
        return Kind::Month;
    if (column == QLatin1String("COEFFICIEN"))
        return Kind::Coefficient;
    if (column == kUser)
        return Kind::User;
    return Kind::Index;
}

// Pads a decimal text to the number of decimals the database holds for the
// column ("2.5" -> "2.50"). A text with more decimals is refused: cutting it
// would change the value.
bool fixDecimals(QString* value, int decimals)
{
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(*value);
    if (!m.hasMatch())
        return false;
    const int have = static_cast<int>(m.capturedLength(2));
    if (have > decimals)
        return false;
    if (have == 0 && !value->contains(QLatin1Char('.')))
        value->append(QLatin1Char('.'));
    value->append(QString(decimals - have, QLatin1Char('0')));
    return true;
}

// Checks one value and brings it to the text the database holds; false when
// the CSV value is not valid for its column.
bool normalise(Kind kind, const QString& table, QString* value)
{
    switch (kind) {
    case Kind::Rate:
        // Rates carry two decimals, the prime rate three.
        return fixDecimals(value, table == QLatin1String("PRate") ? 3 : 2);
    case Kind::Coefficient:
        return fixDecimals(value, 4);
    case Kind::Index: {
        // Kept with the precision ISTAT published (two decimals up to 1961,
        // one afterwards): the value is the same either way.
        static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
        return number.match(*value).hasMatch();
    }
    case Kind::Date: {
        // The pattern checks the shape and QDate the calendar, so 2023-02-30 is refused.
        static const QRegularExpression ymd(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
        const QRegularExpressionMatch m = ymd.match(*value);
        return m.hasMatch()
            && QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()).isValid();
    }
    case Kind::Year: {
        // Four digits with no leading zero, so 1000 to 9999.
        static const QRegularExpression year(QStringLiteral("^[1-9]\\d{3}$"));
        return year.match(*value).hasMatch();
    }
    case Kind::Month: {
        // Months 1 to 12 without padding; "01" is refused.
        static const QRegularExpression month(QStringLiteral("^([1-9]|1[0-2])$"));
        return month.match(*value).hasMatch();
    }
    case Kind::User:
        return value->isEmpty() || *value == QLatin1String("1");
    }
    // Reached only by a value outside the enum.
    return false;
}

// The readers rely on the stored order: rates by ascending date with no two
// on one day, monthly indices by year and month with no year skipped, yearly
// indices by year.
bool checkOrder(const TableSchema& schema, const std::vector<QStringList>& rows, QString* error)
{
    const int dateCol = static_cast<int>(schema.columns.indexOf(QStringLiteral("DECORRENZA")));
    const int yearCol = static_cast<int>(schema.columns.indexOf(QStringLiteral("ANNO")));
    const int monthCol = static_cast<int>(schema.columns.indexOf(QStringLiteral("MESE")));
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const QStringList& prev = rows[r - 1];
        const QStringList& cur = rows[r];
        QString problem;
        // Plain text comparison orders dates correctly because every date was checked as
        // fixed-width yyyy-mm-dd.
        if (dateCol >= 0 && !(prev.at(dateCol) < cur.at(dateCol))) {
            problem = QStringLiteral("DECORRENZA %1 non segue %2").arg(cur.at(dateCol), prev.at(dateCol));
        } else if (yearCol >= 0) {
            const int y0 = prev.at(yearCol).toInt();
            const int y1 = cur.at(yearCol).toInt();
            if (monthCol >= 0) {
                const int m0 = prev.at(monthCol).toInt();
                const int m1 = cur.at(monthCol).toInt();
                // The next row must be a later month of the same year or any month of the
                // following year: 12/1990 then 1/1991 passes, 3/1990 then 5/1990 passes, 1990 then
                // 1992 fails.
                if (!(y1 == y0 && m1 > m0) && y1 != y0 + 1)
                    problem = QStringLiteral("%1/%2 non segue %3/%4").arg(m1).arg(y1).arg(m0).arg(y0);
            } else if (y1 <= y0) {
                problem = QStringLiteral("ANNO %1 non segue %2").arg(y1).arg(y0);
            }
        }
        if (!problem.isEmpty()) {
            // r counts from 0, so the current row is data row r + 1, not counting the header.
            setError(error, QStringLiteral("%1: riga di dati %2: %3").arg(schema.table).arg(r + 1).arg(problem));
            return false;
        }
    }
    return true;
}

} // namespace

const std::vector<TableSchema>& schemas()
{
    // Built once on first call; C++ makes that first initialisation thread-safe.
    static const std::vector<TableSchema> all{
        {QStringLiteral("TassoLeg"), {QStringLiteral("TASSO"), QStringLiteral("DECORRENZA"), kUser}},
        {QStringLiteral("PRate"), {QStringLiteral("TASSO"), QStringLiteral("DECORRENZA"), kUser}},
        {QStringLiteral("TSconto"), {QStringLiteral("TASSO"), QStringLiteral("DECORRENZA"), kUser}},
        {QStringLiteral("IndiciCV"),
         {QStringLiteral("ANNO"), QStringLiteral("MESE"), QStringLiteral("INDICE"), kUser}},
        {QStringLiteral("IndiciSM"),
         {QStringLiteral("ANNO"), QStringLiteral("MESE"), QStringLiteral("INDICE")}},
        {QStringLiteral("IndiciVM"), {QStringLiteral("ANNO"), QStringLiteral("INDICE")}},
        {QStringLiteral("Racc_CV"), {QStringLiteral("COEFFICIEN"), QStringLiteral("DATA"), kUser}},
        {QStringLiteral("Racc_SM"), {QStringLiteral("COEFFICIEN"), QStringLiteral("DATA")}},
    };
    return all;
}

const TableSchema* schemaFor(const QString& table)
{
    // Linear search over the eight entries; the returned pointer points into the static vector.
    for (const TableSchema& schema : schemas()) {
        if (schema.table == table)
            return &schema;
    }
    return nullptr;
}

bool writeTable(const QString& path, const TableSchema& schema,
                const std::vector<QStringList>& rows, QString* error)
{
    // Names are checked because fillFile puts them straight into the SQL text, where placeholders
    // cannot stand for names.
    if (!isPlainIdentifier(schema.table) || schema.columns.isEmpty()) {
        setError(error, QStringLiteral("nome di tabella non valido: %1").arg(schema.table));
        return false;
    }
    for (const QString& column : schema.columns) {
        if (!isPlainIdentifier(column)) {
            setError(error, QStringLiteral("nome di colonna non valido: %1").arg(column));
            return false;
        }
    }

    // Built beside the target and renamed over it, so a failed build never
    // leaves a half-written file under the real name.
    const QString temp = path + QStringLiteral(".new");
    // A leftover file from an earlier failed run is removed first, since fillFile would find its
    // table and fail.
    QFile::remove(temp);
    if (!fillFile(temp, schema, rows, error)) {
        QFile::remove(temp);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the target is removed first.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(temp);
        setError(error, QStringLiteral("impossibile sostituire %1").arg(path));
        return false;
    }
    if (!QFile::rename(temp, path)) {
        QFile::remove(temp);
        setError(error, QStringLiteral("impossibile scrivere %1").arg(path));
        return false;
    }
    return true;
}

bool readCsv(const QString& path, const TableSchema& schema, std::vector<QStringList>* rows,
             QString* error)
{
    rows->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    // A leading byte order mark is dropped, or it would become part of the first column name.
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Splitting on "\n" and dropping a trailing "\r" accepts both line endings; lineNo counts
    // every physical line, blank ones included, so messages match the file's line numbers.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int lineNo = 0;
    std::vector<int> csvToSchema; // CSV column -> schema column
    bool haveHeader = false;
    for (QString line : lines) {
        ++lineNo;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // Clears rows so a failure never hands back a partial table.
        const auto fail = [&](const QString& message) {
            setError(error, QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(message));
            rows->clear();
            return false;
        };
        // Cells are split on plain commas, so quoting cannot be honoured and is refused outright.
        if (line.contains(QLatin1Char('"')))
            return fail(QStringLiteral("virgolette non ammesse"));
        QStringList cells = line.split(QLatin1Char(','));
        for (QString& cell : cells)
            cell = cell.trimmed();

        // The first non-blank line is the header. Each name must be a schema column and appear
        // once; csvToSchema records its schema index, so "DECORRENZA,TASSO" for TassoLeg gives [1,
        // 0].
        if (!haveHeader) {
            haveHeader = true;
            for (const QString& name : cells) {
                const int index = static_cast<int>(schema.columns.indexOf(name));
                if (index < 0)
                    return fail(QStringLiteral("colonna %1 sconosciuta in %2").arg(name, schema.table));
                for (int seen : csvToSchema) {
                    if (seen == index)
                        return fail(QStringLiteral("colonna %1 ripetuta").arg(name));
                }
                csvToSchema.push_back(index);
            }
            // Every schema column except USER must appear in the header.
            for (int c = 0; c < schema.columns.size(); ++c) {
                if (schema.columns.at(c) == kUser)
                    continue;
                if (std::find(csvToSchema.begin(), csvToSchema.end(), c) == csvToSchema.end())
                    return fail(QStringLiteral("manca la colonna %1").arg(schema.columns.at(c)));
            }
            continue;
        }

        if (cells.size() != static_cast<qsizetype>(csvToSchema.size()))
            return fail(QStringLiteral("%1 valori invece di %2").arg(cells.size()).arg(csvToSchema.size()));
        // The row starts with an empty text in every column, so a column the CSV leaves out is
        // stored as NULL by writeTable.
        QStringList row;
        for (int c = 0; c < schema.columns.size(); ++c)
            row.append(QString());
        for (std::size_t i = 0; i < csvToSchema.size(); ++i) {
            const int target = csvToSchema[i];
            QString value = cells.at(static_cast<qsizetype>(i));
            // The message quotes the original cell, not the partly normalised value.
            if (!normalise(kindOf(schema.columns.at(target)), schema.table, &value))
                return fail(QStringLiteral("valore non valido per %1: \"%2\"")
                                .arg(schema.columns.at(target), cells.at(static_cast<qsizetype>(i))));
            row[target] = value;
        }
        rows->push_back(std::move(row));
    }
    // A file with only blank lines gives no header and is refused even though no row failed.
    if (!haveHeader) {
        setError(error, QStringLiteral("%1: manca la riga d'intestazione").arg(path));
        return false;
    }
    if (!checkOrder(schema, *rows, error)) {
        // The path is prefixed here because checkOrder does not know the file name.
        if (error)
            *error = path + QStringLiteral(": ") + *error;
        rows->clear();
        return false;
    }
    return true;
}

} // namespace rsd
