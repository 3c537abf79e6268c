// Interest rows of the detail list, formatted from the engine's sub-periods:
// the worked examples, rate changes inside a capitalisation period, Lire, and
// the spans at the edges of the rate tables.
#include "detail/DetailRows.h"
#include "engine/Interest.h"
#include "engine/RatePeriods.h"
#include "platform/Format.h"
#include "tests/detail/DetailTestHelpers.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"

#include <gtest/gtest.h>

namespace {

using detailtest::interestInputs;

// Checks the interest rows of the detail list against hand-worked figures and against the engine
// total the main window shows. Each case either uses a fixed 5 % rate on tab 2 or writes its rates
// to a temporary TassoLeg table and reads it back with leggiTabellaTassi. The same rows and
// request then go to both the list builder and the engine. The columns are from, to, capital,
// rate, days, interest already capitalised, period interest, and interest accumulated since the
// last capitalisation. The last row's capitalised plus accumulated interest must equal the engine
// total.
struct Rate {
    const char* decorrenza; // yyyy-mm-dd as stored
    const char* tasso;      // as stored, decimal point
};

// Expected cells of one row except the capital, which the test takes from the case because every
// row repeats it; Euro cells use comma decimals and Lire cells dot thousands.
struct Row {
    const char* da;
    const char* a;
    const char* tasso;
    const char* giorni;
    const char* anatocismo;
    const char* periodo;
    const char* accum;
};

// One scenario: interest runs from the day after start through end, and total is checked against
// both the engine's formatted total and the last row.
struct RowsCase {
    const char* name;
    std::vector<Rate> rates; // empty: fixed rate ("5") on tab 2
    const char* start;
    const char* end;
    const char* capital;
    int months;      // 0 none, 3, 6, 12
    int valuta;      // 0 Euro, 1 Lire
    std::vector<Row> rows;
    const char* total; // the main window's interest
};

void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

// Hand figures are capital plus already capitalised interest, times rate times days, divided by
// 36500. Fixed quarterly: 10000 × 5 × 44 / 36500 = 60,27, then 10060,27 × 5 × 91 / 36500 = 125,41,
// base 185,68 gives 128,37 and base 314,05 gives 57,93. A rate change inside a quarter splits the
// row but keeps its base, and accumulation runs on: 16,49 + 50,30 = 66,79.
const std::vector<RowsCase>& rowsCases()
{
    // A span wholly before 1900 gives no row and a 0,00 total. Past 31/12/2999 the fixed rate runs
    // to the end date without capitalisation but stops at 31/12/2999 with it, while a rate table
    // stops there either way.
    static const std::vector<RowsCase> cases = {
        // Fixed rate, 5 %, civil year.
        {"FixedQuarterlyWorkedExample", {}, "15/02/2021", "10/11/2021", "10.000,00", 3, 0,
         {{"16/02/2021", "31/03/2021", "5 %", "44", "0,00", "60,27", "60,27"},
          {"01/04/2021", "30/06/2021", "5 %", "91", "60,27", "125,41", "125,41"},
          {"01/07/2021", "30/09/2021", "5 %", "92", "185,68", "128,37", "128,37"},
          {"01/10/2021", "10/11/2021", "5 %", "41", "314,05", "57,93", "57,93"}},
         "371,98"},
        {"FixedNoCapitalisation", {}, "15/02/2021", "10/11/2021", "10.000,00", 0, 0,
         {{"16/02/2021", "10/11/2021", "5 %", "268", "0,00", "367,12", "367,12"}},
         "367,12"},
        {"FixedQuarterlyLire", {}, "15/02/2021", "10/11/2021", "10.000.000", 3, 1,
         {{"16/02/2021", "31/03/2021", "5 %", "44", "0", "60.274", "60.274"},
          {"01/04/2021", "30/06/2021", "5 %", "91", "60.274", "125.409", "125.409"},
          {"01/07/2021", "30/09/2021", "5 %", "92", "185.683", "128.368", "128.368"},
          {"01/10/2021", "10/11/2021", "5 %", "41", "314.051", "57.928", "57.928"}},
         "371.979"},
        {"FixedEndOnCapitalisationDate", {}, "31/12/2020", "31/03/2021", "10.000,00", 3, 0,
         {{"01/01/2021", "31/03/2021", "5 %", "90", "0,00", "123,29", "123,29"}},
         "123,29"},
        {"FixedYearChange", {}, "15/11/2020", "15/02/2021", "10.000,00", 3, 0,
         {{"16/11/2020", "31/12/2020", "5 %", "46", "0,00", "63,01", "63,01"},
          {"01/01/2021", "15/02/2021", "5 %", "46", "63,01", "63,41", "63,41"}},
         "126,42"},
        {"FixedOneDay", {}, "09/11/2021", "10/11/2021", "10.000,00", 3, 0,
         {{"10/11/2021", "10/11/2021", "5 %", "1", "0,00", "1,37", "1,37"}},
         "1,37"},
        // The days before 01/01/1900 earn nothing; the rows start on it, as
        // the main window's interest does.
        {"FixedStartBefore1900", {}, "30/12/1899", "10/01/1900", "10.000,00", 0, 0,
         {{"01/01/1900", "10/01/1900", "5 %", "10", "0,00", "13,70", "13,70"}},
         "13,70"},
        {"FixedWhollyBefore1900", {}, "01/01/1850", "31/12/1899", "10.000,00", 0, 0, {}, "0,00"},
        {"FixedEndAfter2999Quarterly", {}, "15/12/2999", "15/01/3000", "10.000,00", 3, 0,
         {{"16/12/2999", "31/12/2999", "5 %", "16", "0,00", "21,92", "21,92"}},
         "21,92"},
        {"FixedEndAfter2999NoCapitalisation", {}, "15/12/2999", "15/01/3000", "10.000,00", 0, 0,
         {{"16/12/2999", "15/01/3000", "5 %", "31", "0,00", "42,47", "42,47"}},
         "42,47"},

        // Over a rate table, civil year.
        {"TwoRatePeriods", {{"2004-01-01", "2.50"}, {"2008-01-01", "3.00"}}, "15/06/2007",
         "15/06/2008", "10.000,00", 0, 0,
         {{"16/06/2007", "31/12/2007", "2,50 %", "199", "0,00", "136,30", "136,30"},
          {"01/01/2008", "15/06/2008", "3,00 %", "167", "0,00", "137,26", "273,56"}},
         "273,56"},
        {"TwoRatePeriodsLire", {{"2004-01-01", "2.50"}, {"2008-01-01", "3.00"}}, "15/06/2007",
         "15/06/2008", "10.000.000", 0, 1,
         {{"16/06/2007", "31/12/2007", "2,50 %", "199", "0", "136.301", "136.301"},
          {"01/01/2008", "15/06/2008", "3,00 %", "167", "0", "137.260", "273.561"}},
         "273.561"},
        {"QuarterlyInsideOnePeriod", {{"2004-01-01", "2.50"}}, "15/02/2019", "10/08/2019",
         "10.000,00", 3, 0,
         {{"16/02/2019", "31/03/2019", "2,50 %", "44", "0,00", "30,14", "30,14"},
          {"01/04/2019", "30/06/2019", "2,50 %", "91", "30,14", "62,52", "62,52"},
          {"01/07/2019", "10/08/2019", "2,50 %", "41", "92,66", "28,34", "28,34"}},
         "121,00"},
        {"RateChangeInsideQuarter", {{"2004-01-01", "2.50"}, {"2019-05-15", "3.00"}},
         "31/03/2019", "30/06/2019", "10.000,00", 3, 0,
         {{"01/04/2019", "14/05/2019", "2,50 %", "44", "0,00", "30,14", "30,14"},
          {"15/05/2019", "30/06/2019", "3,00 %", "47", "0,00", "38,63", "68,77"}},
         "68,77"},
        {"RateChangeAfterCapitalisationDate", {{"2004-01-01", "2.50"}, {"2019-07-01", "3.00"}},
         "31/12/2018", "31/12/2019", "10.000,00", 6, 0,
         {{"01/01/2019", "30/06/2019", "2,50 %", "181", "0,00", "123,97", "123,97"},
          {"01/07/2019", "31/12/2019", "3,00 %", "184", "123,97", "153,11", "153,11"}},
         "277,08"},
        {"RateChangeCarriedToNextCapitalisation", {{"2019-01-01", "2.00"}, {"2019-05-01", "3.00"}},
         "31/01/2019", "31/07/2019", "10.000,00", 3, 0,
         {{"01/02/2019", "31/03/2019", "2,00 %", "59", "0,00", "32,33", "32,33"},
          {"01/04/2019", "30/04/2019", "2,00 %", "30", "32,33", "16,49", "16,49"},
          {"01/05/2019", "30/06/2019", "3,00 %", "61", "32,33", "50,30", "66,79"},
          {"01/07/2019", "31/07/2019", "3,00 %", "31", "99,12", "25,73", "25,73"}},
         "124,85"},
        // The worked example above from rows stored out of order, with an
        // older row of the same day stored first: the periods follow the
        // dates, and the row stored later holds.
        {"RowsOutOfOrderAndTwoOnOneDay", {{"2019-05-01", "7.00"}, {"2019-01-01", "2.00"}, {"2019-05-01", "3.00"}},
         "31/01/2019", "31/07/2019", "10.000,00", 3, 0,
         {{"01/02/2019", "31/03/2019", "2,00 %", "59", "0,00", "32,33", "32,33"},
          {"01/04/2019", "30/04/2019", "2,00 %", "30", "32,33", "16,49", "16,49"},
          {"01/05/2019", "30/06/2019", "3,00 %", "61", "32,33", "50,30", "66,79"},
          {"01/07/2019", "31/07/2019", "3,00 %", "31", "99,12", "25,73", "25,73"}},
         "124,85"},
        {"StartOnLastDayOfRatePeriod", {{"2004-01-01", "2.50"}, {"2008-01-01", "3.00"}},
         "31/12/2007", "31/01/2008", "10.000,00", 0, 0,
         {{"01/01/2008", "31/01/2008", "3,00 %", "31", "0,00", "25,48", "25,48"}},
         "25,48"},
        {"EndOnLastDayOfRatePeriod", {{"2004-01-01", "2.50"}, {"2008-01-01", "3.00"}},
         "30/11/2007", "31/12/2007", "10.000,00", 0, 0,
         {{"01/12/2007", "31/12/2007", "2,50 %", "31", "0,00", "21,23", "21,23"}},
         "21,23"},
        // The rows cover the part of the span the table covers, as the main
        // window's interest does.
        {"SpanBeginsBeforeFirstRate", {{"2019-01-01", "2.00"}}, "15/12/2018", "31/03/2019",
         "10.000,00", 0, 0,
         {{"01/01/2019", "31/03/2019", "2,00 %", "90", "0,00", "49,32", "49,32"}},
         "49,32"},
        {"EndAfter2999NoCapitalisation", {{"2004-01-01", "2.50"}}, "15/12/2999", "15/01/3000",
         "10.000,00", 0, 0,
         {{"16/12/2999", "31/12/2999", "2,50 %", "16", "0,00", "10,96", "10,96"}},
         "10,96"},
        {"EndAfter2999Quarterly", {{"2004-01-01", "2.50"}}, "15/12/2999", "15/01/3000",
         "10.000,00", 3, 0,
         {{"16/12/2999", "31/12/2999", "2,50 %", "16", "0,00", "10,96", "10,96"}},
         "10,96"},
    };
    return cases;
}

class DetailRowsTest : public testsupport::RecorderTest,
                       public ::testing::WithParamInterface<RowsCase> {};

TEST_P(DetailRowsTest, RowsAndTotalAsTheMainWindowShowsThem)
{
    const RowsCase& c = GetParam();
    // No rates means the fixed-rate path on tab 2; otherwise tab 1, whose table name is TassoLeg.
    const bool fixed = c.rates.empty();
    // The true argument selects the civil year, which the hand figures divide by 36500.
    const DetailInputs in = interestInputs(fixed ? 2 : 1, 0, QString::fromUtf8(c.start),
                                           QString::fromUtf8(c.end), QString::fromUtf8(c.capital),
                                           c.months, true, c.valuta);

    DetailList list;
    engine::RisultatoInteressi result;
    if (fixed) {
        list = detail::fixedRateList(in);
        result = engine::interessiTassoFisso(in.tassoFisso, detail::interestRequest(in));
    } else {
        // The folder lives only in this branch. Each stored row is rate text, date and an empty
        // third field, written in the case's order so the reader sees unsorted and same-day rows
        // as listed.
        testsupport::TempDataFolder data;
        std::vector<QStringList> stored;
        for (const Rate& r : c.rates)
            stored.push_back({QString::fromUtf8(r.tasso), QString::fromUtf8(r.decorrenza), {}});
        data.writeTable(QStringLiteral("TassoLeg"), stored);
        const engine::TabellaTassiLetta table = engine::leggiTabellaTassi(QStringLiteral("TassoLeg"));
        // Stops the case if the table could not be read, since both calculations below use its
        // rows.
        ASSERT_EQ(table.esito, engine::EsitoLettura::Letta);
        // List and engine get the same rows and the same request from interestRequest, so the
        // checks below compare only how each splits and rounds.
        list = detail::rateTableList(in, table.righe);
        result = engine::interessiSuTabellaTassi(table.righe, detail::interestRequest(in));
    }

    // Eight columns even when the case expects no row.
    ASSERT_EQ(list.columnCount(), 8);
    ASSERT_EQ(list.rows.size(), c.rows.size());
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        const Row& e = c.rows[i];
        const QStringList expected = {QString::fromUtf8(e.da),     QString::fromUtf8(e.a),
                                      QString::fromUtf8(c.capital), QString::fromUtf8(e.tasso),
                                      QString::fromUtf8(e.giorni), QString::fromUtf8(e.anatocismo),
                                      QString::fromUtf8(e.periodo), QString::fromUtf8(e.accum)};
        // On a mismatch the whole row is printed as text in the failure message.
        EXPECT_EQ(list.rows[i], expected) << "row " << i << ": " << detailtest::rowText(list.rows[i]);
    }

    // The main window writes the engine's total; the last row adds up to it.
    const engine::Valuta valuta = engine::valutaDaIndice(c.valuta);
    // Formatted in the case's currency, so the Lire total reads "371.979" and the Euro total
    // "371,98".
    EXPECT_EQ(engine::testoImporto(result.totale, valuta), QString::fromUtf8(c.total));
    // FixedWhollyBefore1900 has no rows, so only its engine total is checked.
    if (!list.rows.empty()) {
        const QStringList& last = list.rows.back();
        // The last row's capitalised interest plus its accumulated interest is everything earned,
        // e.g. 314,05 + 57,93 = 371,98. Without capitalisation the base stays 0,00 and
        // accumulation alone carries the total, as in 136,30 + 137,26 = 273,56.
        const double anatocismo = plat::cdbl(last[5]);
        const double accum = plat::cdbl(last[7]);
        EXPECT_EQ(plat::format(anatocismo + accum, engine::formatoImporto(valuta)),
                  QString::fromUtf8(c.total));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DetailRowsTest, ::testing::ValuesIn(rowsCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetailRowFormat, DaysOfSeveralYearsWithYearlyCapitalisation)
{
    // Yearly capitalisation splits at each 31/12: 16/06 to 31/12/2018 is 199 days, 2019 has 365,
    // leap 2020 has 366, and 01/01 to 15/06/2021 is 166.
    const DetailInputs in = interestInputs(2, 0, QStringLiteral("15/06/2018"),
                                           QStringLiteral("15/06/2021"), QStringLiteral("10.000,00"), 12);
    const DetailList list = detail::fixedRateList(in);
    ASSERT_EQ(list.rows.size(), 4u);
    const QStringList days = {list.rows[0][4], list.rows[1][4], list.rows[2][4], list.rows[3][4]};
    EXPECT_EQ(days, (QStringList{"199", "365", "366", "166"}));
    // Each row's "Anatocismo" is the sum of the interests above it.
    double sum = 0;
    for (const QStringList& row : list.rows) {
        EXPECT_EQ(row[5], plat::format(sum, "###,###.00"));
        // Adds the period interest read back from its text, so each base must equal the sum of the
        // shown, rounded period amounts.
        sum += plat::cdbl(row[6]);
    }
}

TEST(DetailRowFormat, EmptyRateTableGivesNoRow)
{
    const DetailInputs in = interestInputs(1, 0, QStringLiteral("01/01/2020"),
                                           QStringLiteral("31/12/2020"), QStringLiteral("10.000,00"), 3);
    // An empty table gives no row, but the list still keeps its eight headings.
    const DetailList list = detail::rateTableList(in, StringTable{});
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.columnCount(), 8);
}

TEST(DetailRowFormat, TableNameFollowsTabAndRateKind)
{
    // On tab 2, tassoInt 1 reads PRate and 2 reads TSconto, while tassoInt 0 and tab 0 need no
    // table.
    DetailInputs in;
    in.tab = 1;
    EXPECT_EQ(detail::rateTableName(in), "TassoLeg");
    in.tab = 2;
    in.tassoInt = 0;
    EXPECT_EQ(detail::rateTableName(in), "");
    in.tassoInt = 1;
    EXPECT_EQ(detail::rateTableName(in), "PRate");
    in.tassoInt = 2;
    EXPECT_EQ(detail::rateTableName(in), "TSconto");
    in.tab = 0;
    EXPECT_EQ(detail::rateTableName(in), "");
}

TEST(DetailRowFormat, CommercialYearDividesBy36000)
{
    // One quarter: 01/01 to 31/03 in leap 2020 is 31 + 29 + 31 = 91 days, and ending on the
    // capitalisation date adds no second row.
    const DetailInputs in = interestInputs(2, 0, QStringLiteral("31/12/2019"),
                                           QStringLiteral("31/03/2020"), QStringLiteral("10.000,00"), 3,
                                           /*civile=*/false);
    const DetailList list = detail::fixedRateList(in);
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0][4], "91");
    EXPECT_EQ(list.rows[0][6], "126,39"); // 10000 x 5 x 91 / 36000
}

} // namespace
