// The databases shipped with the program, built from the CSV series in data/,
// and the build step that makes them.
#include "platform/Database.h"
#include "tests/support/Fixtures.h"
#include "tools/RsdWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::TempDataFolder;

// Points db at file, connects, and runs sql with params bound in order. It returns nullptr when
// the connection fails, so the caller's single null check covers a file that cannot be opened. db
// stays connected afterwards, which lets later selects on the same object reuse the file without
// calling connect again.
std::unique_ptr<plat::RecordSet> selectFrom(plat::Database& db, const QString& file,
                                            const QString& sql, const QStringList& params = {})
{
    db.setFile(file);
    if (!db.connect())
        return nullptr;
    return db.select(sql, params);
}

// One expected table: its name, which is also its file name without ".rsd", the number of rows it
// is shipped with and the columns it must declare.
struct SuppliedTable {
    const char* table;
    int rows;
    QStringList columns; // in field order
};

TEST(SuppliedData, EveryTableHasItsColumnsInFieldOrderAndItsRows)
{
    // Two tables are shipped empty. IndiciSM, IndiciVM and Racc_SM have no USER column, so their
    // field counts are 3, 2 and 2.
    const SuppliedTable tables[] = {
        {"TassoLeg", 24, {"TASSO", "DECORRENZA", "USER"}},
        {"PRate", 0, {"TASSO", "DECORRENZA", "USER"}},
        {"TSconto", 62, {"TASSO", "DECORRENZA", "USER"}},
        {"IndiciCV", 956, {"ANNO", "MESE", "INDICE", "USER"}},
        {"IndiciSM", 0, {"ANNO", "MESE", "INDICE"}},
        {"IndiciVM", 79, {"ANNO", "INDICE"}},
        {"Racc_CV", 12, {"COEFFICIEN", "DATA", "USER"}},
        {"Racc_SM", 2, {"COEFFICIEN", "DATA"}},
    };
    // TempDataFolder gives the test a data folder of its own, and copyAllSupplied fills it with
    // every shipped table. The bare file names passed to setFile below are expected to resolve
    // there.
    TempDataFolder data;
    data.copyAllSupplied();
    for (const SuppliedTable& t : tables) {
        const QString table = QString::fromLatin1(t.table);
        SCOPED_TRACE(t.table);
        // A new Database for each table, so each check opens only that table's file.
        plat::Database db;
        auto columns = selectFrom(db, table + QStringLiteral(".rsd"),
                                  QStringLiteral("select name from pragma_table_info(?)"), {table});
        // lastError is streamed so that a failed connect or query names its cause in the test
        // output.
        ASSERT_NE(columns, nullptr) << db.lastError().toStdString();
        QStringList names;
        for (; !columns->eof(); columns->moveNext())
            names.append(columns->field(1).text());
        EXPECT_EQ(names, t.columns);

        // Reuses the connection that selectFrom just opened on this table's file.
        auto rs = db.select(QStringLiteral("select * from ") + table);
        ASSERT_NE(rs, nullptr);
        EXPECT_EQ(rs->recordCount(), t.rows);
        // select * must return exactly the declared columns, with none extra.
        EXPECT_EQ(rs->fieldCount(), t.columns.size());
        // eof right after the select is true exactly when the table is empty, so an eof that
        // disagrees with recordCount is caught.
        EXPECT_EQ(rs->eof(), t.rows == 0);
    }
}

TEST(SuppliedData, LegalRatesFrom1942InDateOrder)
{
    TempDataFolder data;
    // Only TassoLeg is copied for this test.
    data.copySupplied(QStringLiteral("TassoLeg"));
    plat::Database db;
    auto rs = selectFrom(db, QStringLiteral("TassoLeg.rsd"), QStringLiteral("select * from TassoLeg"));
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->recordCount(), 24);
    // Fields 1 to 3 are TASSO, DECORRENZA and USER. The first record read is the oldest rate, and
    // its USER is empty.
    EXPECT_EQ(rs->field(1).text(), QStringLiteral("5.00"));
    EXPECT_EQ(rs->field(2).text(), QStringLiteral("1942-04-21"));
    EXPECT_EQ(rs->field(3).text(), QString());
    // Holds the date of the row before; it is empty on the first row, which has nothing to compare
    // with.
    std::optional<plat::Date> previous;
    for (; !rs->eof(); rs->moveNext()) {
        SCOPED_TRACE(rs->field(2).text().toStdString());
        // Two decimals and a point, as the rate editor writes them.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$"))
                        .match(rs->field(1).text())
                        .hasMatch());
        // date() gives an empty optional for a text that is not a valid date, and the ASSERT then
        // stops the test on that row.
        const auto date = rs->field(2).date();
        ASSERT_TRUE(date.has_value());
        if (previous) {
            // The comparison is strict, so two rates on the same day fail as much as a date out of
            // order.
            EXPECT_LT(*previous, *date);
        }
        previous = date;
    }
}

TEST(SuppliedData, IndexLookUpsAsTheCalculationAsksThem)
{
    TempDataFolder data;
    // Both IndiciCV and Racc_CV are needed, so every table is copied.
    data.copyAllSupplied();
    plat::Database cv;
    // 15/03/2013 asks for ANNO='2013' and MESE='3'.
    auto march = selectFrom(cv, QStringLiteral("IndiciCV.rsd"),
                            QStringLiteral("select INDICE from IndiciCV where ANNO=? and MESE=?"),
                            {QStringLiteral("2013"), QStringLiteral("3")});
    // Exactly one index per year and month.
    ASSERT_NE(march, nullptr);
    ASSERT_EQ(march->recordCount(), 1);
    EXPECT_FALSE(march->field(1).text().isEmpty());

    // The same connection asks for the lowest and highest month stored for 2025: "1" and "12" mean
    // that year holds January through December.
    auto months = cv.select(QStringLiteral("select MIN(MESE),MAX(MESE) from IndiciCV where ANNO=?"),
                            {QStringLiteral("2025")});
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->field(1).text(), QStringLiteral("1"));
    EXPECT_EQ(months->field(2).text(), QStringLiteral("12"));

    // Only the first year is checked, so series extended with later years keep this test passing.
    auto years = cv.select(QStringLiteral("select MIN(ANNO),MAX(ANNO) from IndiciCV"));
    ASSERT_NE(years, nullptr);
    EXPECT_EQ(years->field(1).text(), QStringLiteral("1947"));

    plat::Database racc;
    // DATA holds ISO dates as text, which sort in date order, so > "2015-06-30" keeps only the
    // factors dated after that day.
    auto factors = selectFrom(racc, QStringLiteral("Racc_CV.rsd"),
                              QStringLiteral("select COEFFICIEN from Racc_CV where DATA > ?"),
                              {QStringLiteral("2015-06-30")});
    ASSERT_NE(factors, nullptr);
    EXPECT_EQ(factors->recordCount(), 2); // 2016 and 2026
    EXPECT_EQ(factors->field(1).text(), QStringLiteral("1.0710"));
}

// --- reading the CSV series ---------------------------------------------

class CsvFolder : public ::testing::Test {
protected:
    // Writes text to name inside the temporary folder, truncating any earlier file of that name so
    // each case's in.csv starts fresh, and returns the full path. EXPECT is used because gtest's
    // ASSERT macros can only stand in functions returning void.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    // Removed with its content when each test's fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(CsvFolder, ValuesAreBroughtToTheStoredEncodings)
{
    // Each case: a table, the CSV as written, and the rows readCsv must produce, in the schema's
    // field order.
    const struct {
        const char* table;
        QByteArray csv;
        std::vector<QStringList> rows;
    } cases[] = {
        {"TassoLeg", "TASSO,DECORRENZA\n2.5,1999-01-01\n3,2001-01-01\r\n",
         {{"2.50", "1999-01-01", ""}, {"3.00", "2001-01-01", ""}}},
        {"PRate", "DECORRENZA,TASSO\n2001-08-31,7.875\n2002-06-30,7.25\n",
         {{"7.875", "2001-08-31", ""}, {"7.250", "2002-06-30", ""}}},
        {"Racc_CV", "COEFFICIEN,DATA,USER\n1.2,2030-01-01,1\n1.0009,1992-02-01,\n",
         {{"1.2000", "2030-01-01", "1"}, {"1.0009", "1992-02-01", ""}}},
        // Indices keep the precision they were published with.
        {"IndiciCV", "ANNO,MESE,INDICE\n1961,12,70.95\n1962,1,71.3\n",
         {{"1961", "12", "70.95", ""}, {"1962", "1", "71.3", ""}}},
        {"IndiciSM", "ANNO,MESE,INDICE\n", {}},
    };
    // Every case writes the same in.csv, which write truncates before each one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // schemaFor gives nullptr for a table name it does not know.
        const rsd::TableSchema* schema = rsd::schemaFor(QString::fromLatin1(c.table));
        ASSERT_NE(schema, nullptr);
        std::vector<QStringList> rows;
        QString error;
        // Worked case: PRate's header lists DECORRENZA before TASSO, yet its rows come out as
        // "7.250", "2001-08-31", "". The values are put in schema order, the rate is padded to
        // three decimals, and the absent USER column is filled with an empty string. TassoLeg's
        // last line ends in \r\n and still reads as "3.00".
        EXPECT_TRUE(rsd::readCsv(write(QStringLiteral("in.csv"), c.csv), *schema, &rows, &error))
            << error.toStdString();
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(CsvFolder, BadSeriesAreRefusedWithTheirLine)
{
    // Each case: a label for the trace, the table, the CSV text and the line mark that the message
    // must carry.
    const struct {
        const char* name;
        const char* table;
        QByteArray csv;
        const char* line; // ":N:" expected in the message, or "" for an order fault
    } cases[] = {
        {"no header", "TassoLeg", "", ""},
        {"unknown column", "TassoLeg", "TASSO,DATA\n", ":1:"},
        {"column missing", "IndiciCV", "ANNO,INDICE\n", ":1:"},
        {"too few values", "TassoLeg", "TASSO,DECORRENZA\n5.00\n", ":2:"},
        {"decimal comma", "TassoLeg", "TASSO,DECORRENZA\n5.00,1942-04-21\n\"2,5\",1999-01-01\n", ":3:"},
        {"rate with three decimals", "TSconto", "TASSO,DECORRENZA\n2.125,1999-01-01\n", ":2:"},
        {"day the month lacks", "TassoLeg", "TASSO,DECORRENZA\n2.50,2001-02-29\n", ":2:"},
        {"day-first date", "Racc_CV", "COEFFICIEN,DATA\n1.2740,01/01/1967\n", ":2:"},
        {"padded month", "IndiciCV", "ANNO,MESE,INDICE\n2013,03,107.1\n", ":2:"},
        {"month 13", "IndiciCV", "ANNO,MESE,INDICE\n2013,13,107.1\n", ":2:"},
        {"text index", "IndiciVM", "ANNO,INDICE\n1947,n/d\n", ":2:"},
        {"rates out of order", "TassoLeg", "TASSO,DECORRENZA\n5.00,1997-01-01\n10.00,1990-12-16\n", ""},
        {"two rates one day", "TassoLeg", "TASSO,DECORRENZA\n5.00,1997-01-01\n2.50,1997-01-01\n", ""},
        {"months out of order", "IndiciCV", "ANNO,MESE,INDICE\n2013,10,1.0\n2013,9,1.0\n", ""},
        {"year skipped", "IndiciCV", "ANNO,MESE,INDICE\n2012,12,1.0\n2014,1,1.0\n", ""},
        {"years out of order", "IndiciVM", "ANNO,INDICE\n1948,1.00\n1947,1.00\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rsd::TableSchema* schema = rsd::schemaFor(QString::fromLatin1(c.table));
        ASSERT_NE(schema, nullptr);
        // Filled beforehand, so the test sees that a refused series clears the output rather than
        // leaving earlier rows in it.
        std::vector<QStringList> rows{{"left over"}};
        QString error;
        const QString path = write(QStringLiteral("in.csv"), c.csv);
        EXPECT_FALSE(rsd::readCsv(path, *schema, &rows, &error));
        EXPECT_TRUE(rows.empty());
        // The message begins with the file path, so "path:N:" names the exact place.
        EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
        // An empty mark is contained in any string, so order faults are checked only for the
        // refusal, the cleared rows and the path prefix.
        EXPECT_TRUE(error.contains(QLatin1String(c.line))) << error.toStdString();
    }
}

TEST_F(CsvFolder, BuildToolStopsOnABadSeriesAndWritesNoFile)
{
    write(QStringLiteral("TassoLeg.csv"), "TASSO,DECORRENZA\n5.00,1942-04-21\n");
    write(QStringLiteral("TSconto.csv"), "TASSO,DECORRENZA\n3.00,1999-13-01\n");
    const QString out = m_dir.filePath(QStringLiteral("out"));
    QProcess tool;
    // RSDBUILD_PATH is a build-time macro giving the tool's path. The arguments are the CSV
    // folder, the output folder and the tables to build.
    tool.start(QStringLiteral(RSDBUILD_PATH),
               {m_dir.path(), out, QStringLiteral("TassoLeg"), QStringLiteral("TSconto")});
    // Waits up to 30 seconds, so a tool that hangs fails the test instead of blocking it.
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    // A normal exit with a nonzero code, as opposed to a crash.
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardError().contains("TSconto.csv:2:"));
    // The table built before the bad one keeps its file; only the refused table has none.
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("TassoLeg.rsd"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("TSconto.rsd"))));

    // A table name with no schema is refused as well.
    tool.start(QStringLiteral(RSDBUILD_PATH), {m_dir.path(), out, QStringLiteral("Tassi")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_NE(tool.exitCode(), 0);
}

TEST_F(CsvFolder, WriterReplacesAFileWhole)
{
    // IndiciVM has two fields, ANNO and INDICE.
    const rsd::TableSchema* schema = rsd::schemaFor(QStringLiteral("IndiciVM"));
    ASSERT_NE(schema, nullptr);
    const QString path = m_dir.filePath(QStringLiteral("IndiciVM.rsd"));
    ASSERT_TRUE(rsd::writeTable(path, *schema, {{"1947", "100.00"}, {"1948", "105.87"}}));
    // The second write must leave only its own row; the two rows of the first are gone.
    ASSERT_TRUE(rsd::writeTable(path, *schema, {{"2000", "1.00"}}));
    QString error;
    // Three values for a two-field schema are refused with a message, and the file from the
    // previous write stays as it was.
    EXPECT_FALSE(rsd::writeTable(path, *schema, {{"2001", "1.00", "too many"}}, &error));
    EXPECT_FALSE(error.isEmpty());

    plat::Database db;
    auto rs = selectFrom(db, path, QStringLiteral("select * from IndiciVM"));
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(1).text(), QStringLiteral("2000"));
    // No path + ".new" file is left beside the table after the refused write.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".new")));
}

} // namespace
