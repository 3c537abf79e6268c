// The single-file databases as the program uses them: opening without ever
// creating, reading with bound values, appending one committed row, and
// surviving files that are missing, empty, damaged or read-only.
#include "platform/Database.h"
#include "tests/support/Fixtures.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

using testsupport::TempDataFolder;

// Gives an empty array when the file cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Comparing the byte count makes a short write fail the test.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Deterministic bytes that are no database header.
QByteArray noise(int size)
{
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QByteArray bytes(size, '\0');
    unsigned state = 12345u;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>((state >> 16) & 0xff);
    }
    return bytes;
}

// Two rows of rate, start date and an empty third column, in that order. The later date is not
// stored first.
std::vector<QStringList> legalRates()
{
    return {{"10.00", "1991-01-01", ""}, {"5.00", "1997-01-01", ""}};
}

// Fields are numbered from 1 to fieldCount. The loop starts at the set's current row and leaves
// the set at its end.
std::vector<QStringList> readAllRows(plat::RecordSet& rs)
{
    std::vector<QStringList> rows;
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int f = 1; f <= rs.fieldCount(); ++f)
            row.append(rs.field(f).text());
        rows.push_back(row);
    }
    return rows;
}

TEST(Database, MissingFileDoesNotConnectAndIsNotCreated)
{
    TempDataFolder data;
    plat::Database db;
    // The bare name resolves into the data folder, as the filePath check shows.
    db.setFile(QStringLiteral("TassoLeg.rsd"));
    EXPECT_EQ(db.filePath(), data.file(QStringLiteral("TassoLeg.rsd")));
    // Connecting to a missing file fails instead of creating an empty database, and the file is
    // still absent afterwards.
    EXPECT_FALSE(db.connect());
    EXPECT_FALSE(db.lastError().isEmpty());
    // Without a connection, select gives no record set.
    EXPECT_EQ(db.select(QStringLiteral("select * from TassoLeg")), nullptr);
    EXPECT_FALSE(QFileInfo::exists(data.file(QStringLiteral("TassoLeg.rsd"))));
}

struct BadFileCase {
    const char* name;
    QByteArray bytes;
};

// An unreadable file must leave the program standing: either the connection
// is refused or the select gives no record set, and the file is left as it
// was.
TEST(Database, EmptyOrDamagedFilesNeverCrash)
{
    TempDataFolder data;
    // 53 years of 12 months give 636 rows, enough to make the file larger than 8192 bytes. The
    // later cases can then keep its first 4096 bytes and overwrite the rest.
    data.writeTable(QStringLiteral("IndiciCV"), [] {
        std::vector<QStringList> rows;
        for (int y = 1947; y < 2000; ++y)
            for (int m = 1; m <= 12; ++m)
                rows.push_back({QString::number(y), QString::number(m), QStringLiteral("100.5")});
        return rows;
    }());
    const QByteArray valid = readAll(data.file(QStringLiteral("IndiciCV.rsd")));
    ASSERT_GT(valid.size(), 8192);

    QByteArray headerKept = noise(valid.size());
    // The 16 bytes are SQLite's file header, so this file passes a header check and fails only
    // further in.
    headerKept.replace(0, 16, QByteArray("SQLite format 3\0", 16));

    const BadFileCase cases[] = {
        {"empty file", QByteArray()},
        {"random bytes", noise(8192)},
        {"database header followed by noise", headerKept},
        {"only the first page of a valid file", valid.left(4096)},
        {"valid file with its table pages overwritten",
         valid.left(4096) + noise(static_cast<int>(valid.size()) - 4096)},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = data.file(QStringLiteral("IndiciCV.rsd"));
        writeBytes(path, c.bytes);
        plat::Database db;
        db.setFile(QStringLiteral("IndiciCV.rsd"));
        // Either outcome is accepted. What must hold is a refused connection with an error, or a
        // select with no record set.
        if (db.connect()) {
            EXPECT_EQ(db.select(QStringLiteral("select INDICE from IndiciCV where ANNO=? and MESE=?"),
                                {QStringLiteral("1990"), QStringLiteral("3")}),
                      nullptr);
        } else {
            EXPECT_FALSE(db.lastError().isEmpty());
        }
        // The bytes must match exactly. Neither opening nor reading may truncate, initialise or
        // rewrite the file, so the empty case must stay at zero bytes.
        EXPECT_EQ(readAll(path), c.bytes);
    }
}

TEST(Database, EmptyTableGivesASetAtItsEnd)
{
    TempDataFolder data;
    data.writeTable(QStringLiteral("PRate"), {});
    plat::Database db;
    db.setFile(QStringLiteral("PRate.rsd"));
    ASSERT_TRUE(db.connect());
    auto rs = db.select(QStringLiteral("select * from PRate"));
    ASSERT_NE(rs, nullptr);
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    // The column count comes from the statement itself, so it is 3 even when there are no rows.
    EXPECT_EQ(rs->fieldCount(), 3);
    // With no current row, a field reads as empty text and gives no date.
    EXPECT_EQ(rs->field(1).text(), QString());
    EXPECT_FALSE(rs->field(2).date().has_value());
}

TEST(Database, ReadsRowsInStoredOrderWithDatesAndEmptyNulls)
{
    TempDataFolder data;
    data.writeTable(QStringLiteral("TassoLeg"), legalRates());
    plat::Database db;
    db.setFile(QStringLiteral("TassoLeg.rsd"));
    ASSERT_TRUE(db.connect());
    auto rs = db.select(QStringLiteral("select * from TassoLeg"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->recordCount(), 2);
    EXPECT_EQ(rs->fieldCount(), 3);
    EXPECT_EQ(rs->field(1).text(), QStringLiteral("10.00"));
    ASSERT_TRUE(rs->field(2).date().has_value());
    // The stored text "1991-01-01" is read back as a plat::Date.
    EXPECT_EQ(*rs->field(2).date(), plat::Date::fromYmd(1991, 1, 1));
    EXPECT_EQ(rs->field(3).text(), QString()); // USER is NULL on supplied rows
    // Index 0 and an index past fieldCount (here 4) give empty text, not an error.
    EXPECT_EQ(rs->field(0).text(), QString());
    EXPECT_EQ(rs->field(4).text(), QString());
    rs->moveNext();
    EXPECT_EQ(rs->field(1).text(), QStringLiteral("5.00"));
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->field(1).text(), QString());
    rs->moveNext(); // past the end stays at the end
    EXPECT_TRUE(rs->eof());
}

TEST(Database, FieldNamesAsTheTableSpellsThem)
{
    TempDataFolder data;
    data.writeTable(QStringLiteral("TassoLeg"), legalRates());
    // The second table declares a lower-case column, which shows names are reported as declared,
    // not upper-cased.
    data.execute(QStringLiteral("TassoLeg"), "create table Altro (tasso TEXT)");
    plat::Database db;
    db.setFile(QStringLiteral("TassoLeg.rsd"));
    ASSERT_TRUE(db.connect());
    auto rs = db.select(QStringLiteral("select * from TassoLeg"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->fieldName(1), QStringLiteral("TASSO"));
    EXPECT_EQ(rs->fieldName(2), QStringLiteral("DECORRENZA"));
    EXPECT_EQ(rs->fieldName(3), QStringLiteral("USER"));
    EXPECT_EQ(rs->fieldName(0), QString());
    EXPECT_EQ(rs->fieldName(4), QString());
    rs = db.select(QStringLiteral("select * from Altro"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->fieldCount(), 1);
    EXPECT_EQ(rs->fieldName(1), QStringLiteral("tasso"));
}

// A page damaged after rows that read well: the select gives no record set,
// never the rows before the damage as if they were the whole table.
TEST(Database, ReadErrorAfterSomeRowsGivesNoRecordSet)
{
    TempDataFolder data;
    std::vector<QStringList> rows;
    // 400 consecutive days from 1950-01-01 at a fixed rate, enough to fill more than three
    // 4096-byte pages, as asserted below.
    for (int i = 0; i < 400; ++i)
        rows.push_back({QStringLiteral("2.50"), QDate(1950, 1, 1).addDays(i).toString(Qt::ISODate), QString()});
    data.writeTable(QStringLiteral("TSconto"), rows);
    const QString path = data.file(QStringLiteral("TSconto.rsd"));
    ASSERT_GT(QFileInfo(path).size(), 3 * 4096);
    // The damaged byte lies 4096 bytes before the end of the file, so the first pages still read
    // well.
    data.damageByte(QStringLiteral("TSconto"), QFileInfo(path).size() - 4096);

    // SQLite itself gives rows first, then the error.
    int rowsBeforeTheError = 0;
    int rc = SQLITE_OK;
    {
        sqlite3* raw = nullptr;
        // The raw connection is opened read-only, so this check cannot change the file.
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "select * from TSconto", -1, &stmt, nullptr), SQLITE_OK);
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            ++rowsBeforeTheError;
        sqlite3_finalize(stmt);
        sqlite3_close(raw);
    }
    // These asserts fix the premise: SQLite finds the damage after some rows but before all 400.
    // Otherwise the case would not test a partial read.
    ASSERT_EQ(rc, SQLITE_CORRUPT);
    ASSERT_GT(rowsBeforeTheError, 0);
    ASSERT_LT(rowsBeforeTheError, 400);

    plat::Database db;
    db.setFile(QStringLiteral("TSconto.rsd"));
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(db.select(QStringLiteral("select * from TSconto")), nullptr);
    // The error text is SQLite's own message for SQLITE_CORRUPT.
    EXPECT_EQ(db.lastError(), QStringLiteral("database disk image is malformed"));
}

TEST(Database, InsertedRowIsReadBackLastAfterCommit)
{
    TempDataFolder data;
    data.writeTable(QStringLiteral("TassoLeg"), legalRates());
    {
        plat::Database db;
        db.setFile(QStringLiteral("TassoLeg.rsd"));
        ASSERT_TRUE(db.connect());
        // Each column call pairs a column name with a text value for the row.
        plat::DatabaseRecord record;
        record.column(QStringLiteral("TASSO"), QStringLiteral("2.50"));
        record.column(QStringLiteral("DECORRENZA"), QStringLiteral("1990-03-01"));
        record.column(QStringLiteral("USER"), QStringLiteral("1"));
        ASSERT_TRUE(db.insertRecord(QStringLiteral("TassoLeg"), record));
        EXPECT_TRUE(db.commit());
    }
    // A fresh connection reads what reached the file, not the writer's open transaction.
    plat::Database db;
    db.setFile(QStringLiteral("TassoLeg.rsd"));
    ASSERT_TRUE(db.connect());
    auto rs = db.select(QStringLiteral("select * from TassoLeg"));
    ASSERT_NE(rs, nullptr);
    const auto rows = readAllRows(*rs);
    // Two supplied rows plus the inserted one.
    ASSERT_EQ(rows.size(), 3u);
    // Appended last even though its date is earlier: nothing reorders.
    EXPECT_EQ(rows[2], (QStringList{"2.50", "1990-03-01", "1"}));
}

TEST(Database, RowWithoutCommitNeverReachesTheFile)
{
    TempDataFolder data;
    data.writeTable(QStringLiteral("Racc_CV"), {{"1.2740", "1967-01-01", ""}});
    {
        // This Database leaves its block without a commit, so its insert must be dropped. The
        // fresh connection below counts only the one row written by the fixture.
        plat::Database db;
        db.setFile(QStringLiteral("Racc_CV.rsd"));
        ASSERT_TRUE(db.connect());
        plat::DatabaseRecord record;
        record.column(QStringLiteral("COEFFICIEN"), QStringLiteral("1.2000"));
        record.column(QStringLiteral("DATA"), QStringLiteral("2030-01-01"));
        ASSERT_TRUE(db.insertRecord(QStringLiteral("Racc_CV"), record));
    }
    plat::Database db;
    db.setFile(QStringLiteral("Racc_CV.rsd"));
    ASSERT_TRUE(db.connect());
    auto rs = db.select(QStringLiteral("select * from Racc_CV"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->recordCount(), 1);
}

// Names cannot be bound, so anything but a plain identifier is refused
// before it reaches the statement; a failed insert drops the transaction and
// the commit owns up to it.
TEST(Database, RefusedOrFailedInsertWritesNothingAndCommitSaysSo)
{
    struct Case {
        const char* name;
        QString table;
        QString column;
    };
    // The first two names are refused before any statement is built. The last two are plain
    // identifiers that SQLite itself rejects.
    const Case cases[] = {
        {"table name with a statement", QStringLiteral("TassoLeg; DROP TABLE TassoLeg"),
         QStringLiteral("TASSO")},
        {"quoted column name", QStringLiteral("TassoLeg"), QStringLiteral("TASSO\") --")},
        {"unknown table", QStringLiteral("Tassi"), QStringLiteral("TASSO")},
        {"unknown column", QStringLiteral("TassoLeg"), QStringLiteral("RATE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new data folder, so every case starts from the same two rows.
        TempDataFolder data;
        data.writeTable(QStringLiteral("TassoLeg"), legalRates());
        const QByteArray before = readAll(data.file(QStringLiteral("TassoLeg.rsd")));
        {
            plat::Database db;
            db.setFile(QStringLiteral("TassoLeg.rsd"));
            ASSERT_TRUE(db.connect());
            plat::DatabaseRecord good;
            good.column(QStringLiteral("TASSO"), QStringLiteral("3.00"));
            good.column(QStringLiteral("DECORRENZA"), QStringLiteral("2030-01-01"));
            // A good row goes in first, so the test shows the failure drops the whole transaction
            // and not only the bad row.
            ASSERT_TRUE(db.insertRecord(QStringLiteral("TassoLeg"), good));
            plat::DatabaseRecord bad;
            bad.column(c.column, QStringLiteral("1.00"));
            EXPECT_FALSE(db.insertRecord(c.table, bad));
            EXPECT_FALSE(db.lastError().isEmpty());
            // Commit reports the dropped transaction instead of succeeding with nothing to write.
            EXPECT_FALSE(db.commit());
        }
        // The file is compared byte for byte with its earlier contents, not just by row count.
        EXPECT_EQ(readAll(data.file(QStringLiteral("TassoLeg.rsd"))), before);
        plat::Database db;
        db.setFile(QStringLiteral("TassoLeg.rsd"));
        ASSERT_TRUE(db.connect());
        auto rs = db.select(QStringLiteral("select * from TassoLeg"));
        ASSERT_NE(rs, nullptr);
        // Still two rows: the good 2030 row is gone as well.
        EXPECT_EQ(rs->recordCount(), 2);
    }
}

// Six IndiciCV rows (year, month, index and an empty fourth column), with one connection opened
// per test in SetUp.
class IndexTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_data.writeTable(QStringLiteral("IndiciCV"),
                          {{"2012", "12", "106.5", ""},
                           {"2013", "1", "106.7", ""},
                           {"2013", "2", "106.9", ""},
                           {"2013", "3", "107.1", ""},
                           {"2013", "9", "107.2", ""},
                           {"2013", "10", "107.1", ""}});
        m_db.setFile(QStringLiteral("IndiciCV.rsd"));
        ASSERT_TRUE(m_db.connect());
    }
    QString first(const QString& sql, const QStringList& params, int field = 1)
    {
        auto rs = m_db.select(sql, params);
        EXPECT_NE(rs, nullptr) << m_db.lastError().toStdString();
        return rs ? rs->field(field).text() : QStringLiteral("<none>");
    }

    TempDataFolder m_data;
    plat::Database m_db;
};

TEST_F(IndexTable, MonthBoundAsUnpaddedTextFindsTheStoredMonth)
{
    const QString sql = QStringLiteral("select INDICE from IndiciCV where ANNO=? and MESE=?");
    EXPECT_EQ(first(sql, {QStringLiteral("2013"), QStringLiteral("3")}), QStringLiteral("107.1"));
    EXPECT_EQ(first(sql, {QStringLiteral("2013"), QStringLiteral("10")}), QStringLiteral("107.1"));
    EXPECT_EQ(first(sql, {QStringLiteral("2012"), QStringLiteral("12")}), QStringLiteral("106.5"));
    // The quoted form written into the query text matches the same way.
    EXPECT_EQ(first(QStringLiteral("select INDICE from IndiciCV where ANNO='2013' and MESE='2'"), {}),
              QStringLiteral("106.9"));
}

TEST_F(IndexTable, MonthBoundsAreNumeric)
{
    // For 2013 the months are 1, 2, 3, 9 and 10. Compared as text, MAX would be "9", so the
    // expected "10" shows a numeric comparison.
    const QString sql = QStringLiteral("select MIN(MESE),MAX(MESE) from IndiciCV where ANNO=?");
    EXPECT_EQ(first(sql, {QStringLiteral("2013")}, 1), QStringLiteral("1"));
    EXPECT_EQ(first(sql, {QStringLiteral("2013")}, 2), QStringLiteral("10"));

    // Rewriting the table replaces the fixture rows. MIN(ANNO) being 2014 below confirms that none
    // are left.
    m_data.writeTable(QStringLiteral("IndiciCV"),
                      {{"2014", "9", "107.0", ""}, {"2014", "10", "106.9", ""}});
    // A new connection is opened on the rewritten file instead of reusing the fixture's m_db.
    plat::Database db;
    db.setFile(QStringLiteral("IndiciCV.rsd"));
    ASSERT_TRUE(db.connect());
    auto rs = db.select(sql, {QStringLiteral("2014")});
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->field(1).text(), QStringLiteral("9"));
    // As text, MIN would be "10", so "9" shows the minimum is numeric too.
    EXPECT_EQ(rs->field(2).text(), QStringLiteral("10"));
    auto years = db.select(QStringLiteral("select MIN(ANNO),MAX(ANNO) from IndiciCV"));
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->field(1).text(), QStringLiteral("2014"));
}

TEST_F(IndexTable, TypedTextIsBoundNeverSpliced)
{
    const QString sql = QStringLiteral("select INDICE from IndiciCV where ANNO=?");
    // Each string is bound whole as a value of ANNO and matches no row. Spliced into the text
    // instead, the first two would match every row and the third would drop the table.
    for (const char* typed : {"2013' OR '1'='1", "2013 OR 1=1", "2013; DROP TABLE IndiciCV"}) {
        SCOPED_TRACE(typed);
        auto rs = m_db.select(sql, {QString::fromLatin1(typed)});
        ASSERT_NE(rs, nullptr);
        EXPECT_TRUE(rs->eof());
        EXPECT_EQ(rs->recordCount(), 0);
    }
    auto all = m_db.select(QStringLiteral("select count(*) from IndiciCV"));
    ASSERT_NE(all, nullptr);
    // All six rows are still there after the attempts.
    EXPECT_EQ(all->field(1).text(), QStringLiteral("6"));
}

TEST_F(IndexTable, BadSelectsGiveNoRecordSet)
{
    const struct {
        const char* name;
        QString sql;
        QStringList params;
    } cases[] = {
        {"no such table", QStringLiteral("select * from IndiciXX"), {}},
        {"not SQL", QStringLiteral("selct INDICE"), {}},
        {"missing parameter", QStringLiteral("select INDICE from IndiciCV where ANNO=?"), {}},
        {"extra parameter", QStringLiteral("select INDICE from IndiciCV"), {QStringLiteral("1")}},
        {"a second statement", QStringLiteral("select 1; delete from IndiciCV"), {}},
        {"a write", QStringLiteral("delete from IndiciCV"), {}},
        {"empty text", QString(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case, including the write and the second statement, gives no record set and sets
        // an error, so select runs one reading statement only.
        EXPECT_EQ(m_db.select(c.sql, c.params), nullptr);
        EXPECT_FALSE(m_db.lastError().isEmpty());
    }
    auto all = m_db.select(QStringLiteral("select count(*) from IndiciCV"));
    ASSERT_NE(all, nullptr);
    // The two delete attempts removed nothing.
    EXPECT_EQ(all->field(1).text(), QStringLiteral("6"));
}

TEST(Database, ReadOnlyFileIsReadButRefusesTheRow)
{
    TempDataFolder data;
    data.writeTable(QStringLiteral("TassoLeg"), legalRates());
    const QString path = data.file(QStringLiteral("TassoLeg.rsd"));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup
                               | QFileDevice::ReadOther);
    // The file can still be written, which means permissions do not bind this user.
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "file permissions do not bind this user (root)";
    const QByteArray before = readAll(path);

    plat::Database db;
    db.setFile(QStringLiteral("TassoLeg.rsd"));
    // Opening the read-only file still works, so reading does not need write permission.
    ASSERT_TRUE(db.connect()) << db.lastError().toStdString();
    auto rs = db.select(QStringLiteral("select * from TassoLeg"));
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->recordCount(), 2);

    plat::DatabaseRecord record;
    record.column(QStringLiteral("TASSO"), QStringLiteral("3.00"));
    record.column(QStringLiteral("DECORRENZA"), QStringLiteral("2030-01-01"));
    record.column(QStringLiteral("USER"), QStringLiteral("1"));
    // The refusal may come from the insert or from the commit. The test requires only that the
    // commit fails and the file stays as it was.
    const bool inserted = db.insertRecord(QStringLiteral("TassoLeg"), record);
    const bool committed = db.commit();
    EXPECT_FALSE(inserted && committed);
    EXPECT_FALSE(committed);
    EXPECT_EQ(readAll(path), before);
}

// Another connection writing to the same file (a second copy of the
// program) holds its lock for a moment: a write waits for it rather than
// failing, and when the lock outlasts the wait the write fails whole and
// the file stays as it was.
TEST(Database, AWriteWaitsForAnotherWriterAndFailsWholeWhenItHoldsOn)
{
    TempDataFolder data;
    data.writeTable(QStringLiteral("TassoLeg"), legalRates());
    const QString path = data.file(QStringLiteral("TassoLeg.rsd"));

    sqlite3* other = nullptr;
    // A second raw connection on the same file stands in for another writer.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once and reports whether it got it.
    const auto lock = [other] {
        return sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // The rollback ends the other transaction, which wrote nothing, and so releases its lock.
    const auto release = [other] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };
    // Each call uses its own connection. The commit is evaluated before inserted, so it runs even
    // after a failed insert, and true means both succeeded.
    const auto append = [](const QString& date) {
        plat::Database db;
        db.setFile(QStringLiteral("TassoLeg.rsd"));
        if (!db.connect())
            return false;
        plat::DatabaseRecord record;
        record.column(QStringLiteral("TASSO"), QStringLiteral("3.00"));
        record.column(QStringLiteral("DECORRENZA"), date);
        record.column(QStringLiteral("USER"), QStringLiteral("1"));
        const bool inserted = db.insertRecord(QStringLiteral("TassoLeg"), record);
        return db.commit() && inserted;
    };
    // Gives -1 when the connect or select fails, which keeps that apart from a table with no rows.
    const auto rowCount = [] {
        plat::Database db;
        db.setFile(QStringLiteral("TassoLeg.rsd"));
        auto rs = db.connect() ? db.select(QStringLiteral("select * from TassoLeg")) : nullptr;
        return rs ? rs->recordCount() : -1;
    };

    {
        SCOPED_TRACE("lock released while the write waits");
        // The other writer lets go 150 ms after the write starts, or later on
        // a busy machine: the write waits far longer than any such delay, so
        // only its waiting is tested, never the machine's speed.
        const int programWait = plat::Database::busyTimeout();
        plat::Database::setBusyTimeout(60000);
        ASSERT_TRUE(lock());
        const auto start = std::chrono::steady_clock::now();
        // The releaser thread drops the lock while this thread is blocked inside append.
        std::thread releaser([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            release();
        });
        const bool written = append(QStringLiteral("2030-01-01"));
        const auto waited = std::chrono::steady_clock::now() - start;
        // The join comes before the checks, so the thread never outlives the lambdas and variables
        // it captures by reference.
        releaser.join();
        plat::Database::setBusyTimeout(programWait);
        EXPECT_TRUE(written);
        // The lock went no sooner than 150 ms after `start`, and the write
        // could not end before it went.
        EXPECT_GE(waited, std::chrono::milliseconds(150));
        // Two rows plus the one written after the wait.
        EXPECT_EQ(rowCount(), 3);
    }
    {
        SCOPED_TRACE("lock kept past the wait");
        const int programWait = plat::Database::busyTimeout();
        // The 50 ms wait runs out while the lock is still held, because the release comes only
        // after append returns.
        plat::Database::setBusyTimeout(50);
        ASSERT_TRUE(lock());
        const QByteArray before = readAll(path);
        EXPECT_EQ(rowCount(), 3) << "readers still read";
        // The write gives up after the short wait and reports failure as a whole.
        EXPECT_FALSE(append(QStringLiteral("2031-01-01")));
        release();
        plat::Database::setBusyTimeout(programWait);
        // The file is byte-identical and still holds three rows once the lock is gone.
        EXPECT_EQ(readAll(path), before);
        EXPECT_EQ(rowCount(), 3);
    }
    // Closes the other writer's connection, whose lock was already released.
    sqlite3_close_v2(other);
}

} // namespace
