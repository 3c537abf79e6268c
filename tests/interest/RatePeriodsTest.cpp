// Rate-period tables built from small rate database files.
#include "engine/RatePeriods.h"

#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets its own temporary data folder, where the rate files are written and then read
// back.
class RatePeriods : public testsupport::RecorderTest {
protected:
    testsupport::TempDataFolder folder;
};

// Builds the expected StringTable from (first day, last day, rate text) triples.
StringTable righe(std::initializer_list<std::array<const char*, 3>> rows)
{
    StringTable t;
    for (const auto& r : rows)
        t.push_back({QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2])});
    return t;
}

struct BuildCase {
    const char* name;
    std::vector<QStringList> records; // TASSO, DECORRENZA
    // The rows expected after reading, as (first day, last day, rate text).
    StringTable expected;
};

class RatePeriodsBuild : public RatePeriods, public ::testing::WithParamInterface<BuildCase> {};

void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

TEST_P(RatePeriodsBuild, FromRecords)
{
    const BuildCase& c = GetParam();
    // Stored as table PRate; leggiTabellaTassi below reads it back by that same name.
    folder.writeTable(QStringLiteral("PRate"), c.records);
    rec().yields = 0;
    const engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(QStringLiteral("PRate"));
    EXPECT_EQ(letta.esito, engine::EsitoLettura::Letta);
    EXPECT_EQ(letta.righe, c.expected);
    // One yield for each stored record, the one whose date cannot be read included: three records
    // give three yields in DamagedDate.
    EXPECT_EQ(rec().yields, static_cast<int>(c.records.size()));
    // A table read well puts no message in front of the user.
    EXPECT_TRUE(rec().messages.isEmpty());
}

// Each row ends the day before the next begins, and the last row ends 31/12/2999. Only the first
// dot of a rate becomes a comma, so 1.2.3 becomes 1,2.3. A next row on 2000-03-01 ends the row
// before on 29/02/2000, a leap day.
INSTANTIATE_TEST_SUITE_P(
    Recipe, RatePeriodsBuild,
    ::testing::Values(
        BuildCase{"TwoRecords",
                  {{"10.00", "1991-01-01"}, {"5.00", "1997-01-01"}},
                  righe({{"01/01/1991", "31/12/1996", "10,00"}, {"01/01/1997", "31/12/2999", "5,00"}})},
        BuildCase{"EndBeforeLeapDay",
                  {{"3.50", "1999-01-01"}, {"3.00", "2000-03-01"}, {"2.50", "2001-03-01"}},
                  righe({{"01/01/1999", "29/02/2000", "3,50"},
                         {"01/03/2000", "28/02/2001", "3,00"},
                         {"01/03/2001", "31/12/2999", "2,50"}})},
        BuildCase{"SingleRecord", {{"2.125", "2020-06-15"}}, righe({{"15/06/2020", "31/12/2999", "2,125"}})},
        BuildCase{"RateTexts",
                  {{"5", "2001-01-01"}, {"1.2.3", "2002-01-01"}, {"0.00", "2003-01-01"}},
                  righe({{"01/01/2001", "31/12/2001", "5"},
                         {"01/01/2002", "31/12/2002", "1,2.3"},
                         {"01/01/2003", "31/12/2999", "0,00"}})},
        BuildCase{"NoRecords", {}, {}},
        // A record whose date cannot be read gives no row and does not cut
        // the periods around it.
        BuildCase{"DamagedDate",
                  {{"2.00", "2001-01-01"}, {"9.99", "31/12/2001"}, {"3.00", "2002-01-01"}},
                  righe({{"01/01/2001", "31/12/2001", "2,00"}, {"01/01/2002", "31/12/2999", "3,00"}})},
        // Mended: the periods followed the order of the rows in the file, and
        // a row rewritten by another tool (so moved to the end) cut the
        // periods wrongly. They follow the dates now.
        BuildCase{"RowsOutOfOrder",
                  {{"3.00", "2002-01-01"}, {"1.00", "2000-01-01"}, {"4.00", "2003-01-01"}, {"2.00", "2001-01-01"}},
                  righe({{"01/01/2000", "31/12/2000", "1,00"},
                         {"01/01/2001", "31/12/2001", "2,00"},
                         {"01/01/2002", "31/12/2002", "3,00"},
                         {"01/01/2003", "31/12/2999", "4,00"}})},
        // Dates as other tools write them are compared as dates: text order
        // would put 2001-10-01 before 2001-9-1.
        BuildCase{"DatesWrittenByOtherTools",
                  {{"3.00", "2001-10-01"}, {"4.00", "2002-01-01 12:00:00"}, {"2.00", "2001-9-1"}},
                  righe({{"01/09/2001", "30/09/2001", "2,00"},
                         {"01/10/2001", "31/12/2001", "3,00"},
                         {"01/01/2002", "31/12/2999", "4,00"}})},
        // Two rows on one day, wherever they lie: the one stored later holds
        // and the other covers no day (it ends the day before it begins).
        BuildCase{"SameDayTheRowStoredLaterHolds",
                  {{"5.00", "2002-01-01"}, {"2.00", "2001-01-01"}, {"6.00", "2002-01-01"}},
                  righe({{"01/01/2001", "31/12/2001", "2,00"},
                         {"01/01/2002", "31/12/2001", "5,00"},
                         {"01/01/2002", "31/12/2999", "6,00"}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatePeriods, MissingOrDamagedFileCannotBeOpened)
{
    // With no file at all the read fails to open the database.
    EXPECT_EQ(engine::leggiTabellaTassi(QStringLiteral("TSconto")).esito, engine::EsitoLettura::DatabaseNonAperto);

    // The file name is the table name plus .rsd, the same name the read looks for.
    QFile damaged(folder.file(QStringLiteral("TSconto.rsd")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("this is not a database file, only text that happens to sit here");
    damaged.close();
    const engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(QStringLiteral("TSconto"));
    // Only a failed read is required for plain text; the exact outcome is not fixed.
    EXPECT_NE(letta.esito, engine::EsitoLettura::Letta);
    EXPECT_TRUE(letta.righe.empty());

    // The message names the table as it was asked for.
    EXPECT_EQ(engine::messaggioDatabaseNonAperto(QStringLiteral("TSconto")),
              QStringLiteral("Non riesco ad aprire il database TSconto."));
}

// So many rates that the table spans several pages of its file.
std::vector<QStringList> manyRates()
{
    std::vector<QStringList> rows;
    const QDate first(1950, 1, 1);
    // 400 consecutive days from 01/01/1950, all at 2.50, each with an empty third value.
    for (int i = 0; i < 400; ++i)
        rows.push_back({QStringLiteral("2.50"), first.addDays(i).toString(Qt::ISODate), QString()});
    return rows;
}

struct UnreadableCase {
    const char* name;
    // Builds the broken file in the given folder; the "no file" case leaves the folder empty.
    std::function<void(testsupport::TempDataFolder&)> make;
};

// A table that cannot be read is one failure, whatever the cause, and never
// a table read and found empty; the rows read before a damaged page are not
// the table either.
TEST_F(RatePeriods, TableThatCannotBeReadIsNeverTakenForAnEmptyOne)
{
    const UnreadableCase cases[] = {
        {"no file", [](testsupport::TempDataFolder&) {}},
        {"no such table",
         [](testsupport::TempDataFolder& f) {
             f.writeTable(QStringLiteral("PRate"), {{"3.00", "2020-01-01"}});
             // The data table is replaced by one with another name.
             f.execute(QStringLiteral("PRate"), "create table Altro (A TEXT); drop table PRate");
         }},
        {"no DECORRENZA",
         [](testsupport::TempDataFolder& f) {
             f.writeTable(QStringLiteral("PRate"), {{"3.00", "2020-01-01"}});
             f.execute(QStringLiteral("PRate"), "drop table PRate; create table PRate (TASSO TEXT);"
                                                "insert into PRate values ('3.00')");
         }},
        {"columns in other places",
         [](testsupport::TempDataFolder& f) {
             f.writeTable(QStringLiteral("PRate"), {{"3.00", "2020-01-01"}});
             // The columns exist but not as the first two, and that still reads as a failure.
             f.execute(QStringLiteral("PRate"), "drop table PRate;"
                                                "create table PRate (ID INTEGER, TASSO TEXT, DECORRENZA TEXT);"
                                                "insert into PRate values (1, '3.00', '2020-01-01')");
         }},
        {"table page damaged",
         [](testsupport::TempDataFolder& f) {
             f.writeTable(QStringLiteral("PRate"), {{"3.00", "2020-01-01"}});
             // Damages one byte at offset 4096 of the small table's file.
             f.damageByte(QStringLiteral("PRate"), 4096);
         }},
        {"last page damaged, after rows that read well",
         [](testsupport::TempDataFolder& f) {
             f.writeTable(QStringLiteral("PRate"), manyRates());
             // Damages a byte 4096 bytes before the end of the long table, after rows that read
             // well, so a partial read must not count as a table.
             f.damageByte(QStringLiteral("PRate"),
                          QFileInfo(f.file(QStringLiteral("PRate.rsd"))).size() - 4096);
         }},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before each case, so nothing from the previous case remains.
        QFile::remove(folder.file(QStringLiteral("PRate.rsd")));
        // If building the file failed, the loop stops instead of judging a wrong file.
        ASSERT_NO_FATAL_FAILURE(c.make(folder));
        const engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(QStringLiteral("PRate"));
        EXPECT_EQ(letta.esito, engine::EsitoLettura::DatabaseNonAperto);
        EXPECT_TRUE(letta.righe.empty());
    }

    // Read whole: no rows, or the columns as another tool may spell them.
    folder.writeTable(QStringLiteral("PRate"), {});
    // A table with no rows is read whole, unlike every failure above.
    EXPECT_EQ(engine::leggiTabellaTassi(QStringLiteral("PRate")).esito, engine::EsitoLettura::Letta);
    // Column names in another letter case are still found.
    folder.execute(QStringLiteral("PRate"), "drop table PRate; create table PRate (tasso TEXT, Decorrenza TEXT);"
                                            "insert into PRate values ('3.00', '2020-01-01')");
    const engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(QStringLiteral("PRate"));
    EXPECT_EQ(letta.esito, engine::EsitoLettura::Letta);
    EXPECT_EQ(letta.righe, righe({{"01/01/2020", "31/12/2999", "3,00"}}));
    // None of these reads logged anything.
    EXPECT_TRUE(rec().log.isEmpty());
}

TEST_F(RatePeriods, SuppliedLegalRatesStartIn1942)
{
    folder.copySupplied(QStringLiteral("TassoLeg"));
    const engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(QStringLiteral("TassoLeg"));
    ASSERT_EQ(letta.esito, engine::EsitoLettura::Letta);
    // The table shipped with the program has at least 24 rows.
    ASSERT_GE(letta.righe.size(), 24u);
    EXPECT_EQ(letta.righe.front(), (QStringList{"21/04/1942", "15/12/1990", "5,00"}));
    EXPECT_EQ(letta.righe.back()[1], QStringLiteral("31/12/2999"));
    // Contiguous: every period ends the day before the next begins.
    const auto periodi = engine::periodiTasso(letta.righe);
    for (std::size_t i = 1; i < periodi.size(); ++i) {
        ASSERT_TRUE(periodi[i].valido);
        // 86400 seconds is one day, so each period begins the day after the one before it ends.
        EXPECT_EQ(periodi[i - 1].fine.totalSeconds() + 86400.0, periodi[i].inizio.totalSeconds());
    }
}

TEST_F(RatePeriods, ParsedPeriods)
{
    // A first day that cannot be read gives a period marked not valid; it is still returned, not
    // dropped.
    const auto periodi = engine::periodiTasso(righe({{"01/01/2004", "31/12/2007", "2,50"}, {"bad", "31/12/2999", "3"}}));
    ASSERT_EQ(periodi.size(), 2u);
    EXPECT_TRUE(periodi[0].valido);
    // The comma rate text is read as 2.5, while the text itself is kept as typed.
    EXPECT_DOUBLE_EQ(periodi[0].valore, 2.5);
    EXPECT_EQ(periodi[0].tasso, QStringLiteral("2,50"));
    EXPECT_FALSE(periodi[1].valido);
}

} // namespace
