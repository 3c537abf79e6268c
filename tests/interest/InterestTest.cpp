// Interest over a rate-period table: the worked examples, the cuts at rate
// changes and capitalisation dates, Lire rounding and the mended faults.
#include "tests/interest/TestHelpers.h"

#include "engine/Interest.h"
#include "tests/support/RecordingServices.h"

#include <gtest/gtest.h>

using namespace interesttest;
using engine::Valuta;

namespace {

// Fixture for the rate-table tests; it has no state beyond the recorder.
class InterestTable : public testsupport::RecorderTest {};

// Rows 01/01/2019..30/04/2019 at 2,00 and from 01/05/2019 at 3,00.
const StringTable kDueTassi = tabella({{"01/01/2019", "2,00"}, {"01/05/2019", "3,00"}});

TEST_F(InterestTable, WorkedExampleQuarterly)
{
    // 10000 x 2 x 59 / 36500 = 32,33 for the first quarter, from 01/02 to 31/03.
    const auto r = engine::interessiSuTabellaTassi(kDueTassi, richiesta(10000, "31/01/2019", "31/07/2019", 3));
    // The May-June row's last value, 16,49 + 50,30 = 66,79, sums what the quarter has accrued. The
    // next quarter's base is 10000 + 32,33 + 66,79, hence 99,12, and 10099,12 x 3 x 31 / 36500 =
    // 25,73.
    const std::vector<Riga> expected{
        {"01/02/2019", "31/03/2019", "2,00", 59, "0,00", "32,33", "32,33"},
        // Cut at the rate change: 16,49 stays accrued until 30/06.
        {"01/04/2019", "30/04/2019", "2,00", 30, "32,33", "16,49", "16,49"},
        {"01/05/2019", "30/06/2019", "3,00", 61, "32,33", "50,30", "66,79"},
        {"01/07/2019", "31/07/2019", "3,00", 31, "99,12", "25,73", "25,73"},
    };
    EXPECT_EQ(righe(r), expected);
    EXPECT_EQ(totale(r), "124,85");
    // The total is 32,33 + 66,79 + 25,73 = 124,85.
    EXPECT_EQ(totaleDalleRighe(r), "124,85");
    EXPECT_TRUE(r.sottoPeriodi[0].capitalizza);
    // A cut made only by a rate change does not capitalise.
    EXPECT_FALSE(r.sottoPeriodi[1].capitalizza);
    // The last sub-period capitalises even though it ends mid-quarter on 31/07.
    EXPECT_TRUE(r.sottoPeriodi[3].capitalizza);
    // The span begins after the table's first row, so there is no notice and no overflow.
    EXPECT_FALSE(r.tassiDal.has_value());
    EXPECT_FALSE(r.superamentoCapacita);
}

TEST_F(InterestTable, WorkedExampleWithoutCapitalisation)
{
    const auto r = engine::interessiSuTabellaTassi(kDueTassi, richiesta(10000, "31/01/2019", "31/07/2019"));
    // Nothing is capitalised, so the fifth value stays 0,00 and the last value runs on: 48,77 +
    // 75,62 = 124,39.
    const std::vector<Riga> expected{
        {"01/02/2019", "30/04/2019", "2,00", 89, "0,00", "48,77", "48,77"},
        {"01/05/2019", "31/07/2019", "3,00", 92, "0,00", "75,62", "124,39"},
    };
    EXPECT_EQ(righe(r), expected);
    EXPECT_EQ(totale(r), "124,39");
    EXPECT_EQ(totaleDalleRighe(r), "124,39");
}

TEST_F(InterestTable, CommercialYearDividesBy36000)
{
    const auto r = engine::interessiSuTabellaTassi(
        kDueTassi, richiesta(10000, "31/01/2019", "31/07/2019", 0, Valuta::Euro, 36000));
    // 10000 x 2 x 89 / 36000 = 49,444..; 10000 x 3 x 92 / 36000 = 76,666..
    EXPECT_EQ(righe(r)[0].intPeriodo, "49,44");
    EXPECT_EQ(righe(r)[1].intPeriodo, "76,67");
    // Each row is rounded before the sum: 49,44 + 76,67 = 126,11.
    EXPECT_EQ(totale(r), "126,11");
}

TEST_F(InterestTable, YieldsOncePerSubPeriodAndPerRow)
{
    rec().yields = 0;
    const auto r = engine::interessiSuTabellaTassi(kDueTassi, richiesta(10000, "31/01/2019", "31/07/2019", 3));
    // kDueTassi has two rows, so four sub-periods plus two make six yields.
    EXPECT_EQ(rec().yields, static_cast<int>(r.sottoPeriodi.size()) + 2);
}

// The examples of the detail list over a rate table: the rows the engine
// returns are the rows the detail window shows.
struct DetailCase {
    const char* name;
    StringTable table;
    // Capital as a double; the Lire cases use 10.000.000.
    double capital;
    const char* from;
    const char* to;
    int period;
    // Decides how the rows are rounded and formatted, and must be passed to the helpers too.
    Valuta valuta;
    // Expected rows in full, compared as formatted text.
    std::vector<Riga> rows;
    const char* total;
};

class DetailRows : public testsupport::RecorderTest, public ::testing::WithParamInterface<DetailCase> {};

void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

TEST_P(DetailRows, RowsAndTotal)
{
    const DetailCase& c = GetParam();
    // The period is passed but the divisor is not, so every case here uses the same day divisor.
    const auto r = engine::interessiSuTabellaTassi(c.table, richiesta(c.capital, c.from, c.to, c.period, c.valuta));
    EXPECT_EQ(righe(r, c.valuta), c.rows);
    EXPECT_EQ(totale(r, c.valuta), c.total);
    EXPECT_EQ(totaleDalleRighe(r, c.valuta), c.total);
}

// The rate change on 15/05/2019 falls inside the second quarter.
const StringTable kCambio2019 = tabella({{"01/01/2004", "2,50"}, {"15/05/2019", "3,00"}});
// The rate change on 01/01/2008 falls on a year-end capitalisation boundary.
const StringTable kCambio2008 = tabella({{"01/01/2004", "2,50"}, {"01/01/2008", "3,00"}});
// The rate change on 01/07/2019 comes right after the 30/06 half-year date.
const StringTable kLuglio2019 = tabella({{"01/01/2004", "2,50"}, {"01/07/2019", "3,00"}});
// One rate for the whole time.
const StringTable kUnico = tabella({{"01/01/2004", "2,50"}});

// In the Euro rate-change case the second row is 10000 x 3 x 47 / 36500 = 38,63, on the same base
// as the first, because the cut capitalises nothing. After 30/06 the half-yearly base is 10123,97,
// and 10123,97 x 3 x 184 / 36500 = 153,11. The one-rate quarterly total is 30,14 + 62,52 + 28,34 =
// 121,00.
INSTANTIATE_TEST_SUITE_P(
    Examples, DetailRows,
    ::testing::Values(
        DetailCase{"RateChangeInsideQuarter", kCambio2019, 10000, "31/03/2019", "30/06/2019", 3, Valuta::Euro,
                   {{"01/04/2019", "14/05/2019", "2,50", 44, "0,00", "30,14", "30,14"},
                    {"15/05/2019", "30/06/2019", "3,00", 47, "0,00", "38,63", "68,77"}},
                   "68,77"},
        DetailCase{"TwoPeriodsNoCapitalisation", kCambio2008, 10000, "15/06/2007", "15/06/2008", 0, Valuta::Euro,
                   {{"16/06/2007", "31/12/2007", "2,50", 199, "0,00", "136,30", "136,30"},
                    {"01/01/2008", "15/06/2008", "3,00", 167, "0,00", "137,26", "273,56"}},
                   "273,56"},
        DetailCase{"TwoPeriodsLire", kCambio2008, 10000000, "15/06/2007", "15/06/2008", 0, Valuta::Lire,
                   {{"16/06/2007", "31/12/2007", "2,50", 199, "0", "136.301", "136.301"},
                    {"01/01/2008", "15/06/2008", "3,00", 167, "0", "137.260", "273.561"}},
                   "273.561"},
        DetailCase{"QuarterlyInsideOneRate", kUnico, 10000, "15/02/2019", "10/08/2019", 3, Valuta::Euro,
                   {{"16/02/2019", "31/03/2019", "2,50", 44, "0,00", "30,14", "30,14"},
                    {"01/04/2019", "30/06/2019", "2,50", 91, "30,14", "62,52", "62,52"},
                    {"01/07/2019", "10/08/2019", "2,50", 41, "92,66", "28,34", "28,34"}},
                   "121,00"},
        DetailCase{"RateChangeAfterCapitalisationDate", kLuglio2019, 10000, "31/12/2018", "31/12/2019", 6,
                   Valuta::Euro,
                   {{"01/01/2019", "30/06/2019", "2,50", 181, "0,00", "123,97", "123,97"},
                    {"01/07/2019", "31/12/2019", "3,00", 184, "123,97", "153,11", "153,11"}},
                   "277,08"},
        // Lire: every sub-period and every capitalisation in whole Lire.
        DetailCase{"RateChangeInsideQuarterLire", kCambio2019, 10000000, "31/03/2019", "30/06/2019", 3,
                   Valuta::Lire,
                   {{"01/04/2019", "14/05/2019", "2,50", 44, "0", "30.137", "30.137"},
                    {"15/05/2019", "30/06/2019", "3,00", 47, "0", "38.630", "68.767"}},
                   "68.767"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where sub-periods begin and end: (first day, last day, rate, days) only.
struct CutCase {
    const char* name;
    const char* from;
    const char* to;
    int period;
    // Each tuple holds first day, last day, rate text and days.
    std::vector<std::tuple<const char*, const char*, const char*, int>> cuts;
};

class Cuts : public testsupport::RecorderTest, public ::testing::WithParamInterface<CutCase> {};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

TEST_P(Cuts, SubPeriods)
{
    const CutCase& c = GetParam();
    // Every case reads kCambio2008, so the rate changes only on 01/01/2008.
    const auto r = engine::interessiSuTabellaTassi(kCambio2008, richiesta(10000, c.from, c.to, c.period));
    ASSERT_EQ(r.sottoPeriodi.size(), c.cuts.size());
    for (std::size_t i = 0; i < c.cuts.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [da, a, tasso, giorni] = c.cuts[i];
        EXPECT_EQ(engine::testoData(r.sottoPeriodi[i].da).toStdString(), da);
        EXPECT_EQ(engine::testoData(r.sottoPeriodi[i].a).toStdString(), a);
        EXPECT_EQ(r.sottoPeriodi[i].tasso.toStdString(), tasso);
        EXPECT_EQ(r.sottoPeriodi[i].giorni, giorni);
    }
    // Whatever the cuts, the total rebuilt from the rows must match the engine's total.
    EXPECT_EQ(totaleDalleRighe(r), totale(r));
    // No span here starts before 01/01/2004, the table's first day, so no notice is due.
    EXPECT_FALSE(r.tassiDal.has_value());
}

// A start on 01/01/2008 is not itself counted, so the sub-period begins on 02/01 and runs 90 days.
// A rate change on the end date leaves a one-day sub-period with or without capitalisation. On
// 31/12/2007 the half-yearly date and the rate change make a single cut, not two.
INSTANTIATE_TEST_SUITE_P(
    Edges, Cuts,
    ::testing::Values(
        CutCase{"StartTheDayBeforeARowStarts", "31/12/2007", "31/03/2008", 0,
                {{"01/01/2008", "31/03/2008", "3,00", 91}}},
        CutCase{"RowStartsOnTheStartDate", "01/01/2008", "31/03/2008", 0,
                {{"02/01/2008", "31/03/2008", "3,00", 90}}},
        CutCase{"RateChangeOnTheEndDate", "15/12/2007", "01/01/2008", 0,
                {{"16/12/2007", "31/12/2007", "2,50", 16}, {"01/01/2008", "01/01/2008", "3,00", 1}}},
        CutCase{"RateChangeOnTheEndDateQuarterly", "15/12/2007", "01/01/2008", 3,
                {{"16/12/2007", "31/12/2007", "2,50", 16}, {"01/01/2008", "01/01/2008", "3,00", 1}}},
        CutCase{"OneDay", "10/03/2008", "11/03/2008", 3, {{"11/03/2008", "11/03/2008", "3,00", 1}}},
        CutCase{"EndDateInTheLastRow", "31/12/2007", "15/08/2030", 0,
                {{"01/01/2008", "15/08/2030", "3,00", 8263}}},
        CutCase{"CapitalisationDateIsARowEnd", "15/11/2007", "15/02/2008", 3,
                {{"16/11/2007", "31/12/2007", "2,50", 46}, {"01/01/2008", "15/02/2008", "3,00", 46}}},
        CutCase{"HalfYearlyAcrossYears", "15/06/2007", "15/09/2008", 6,
                {{"16/06/2007", "30/06/2007", "2,50", 15},
                 {"01/07/2007", "31/12/2007", "2,50", 184},
                 {"01/01/2008", "30/06/2008", "3,00", 182},
                 {"01/07/2008", "15/09/2008", "3,00", 77}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterestTable, CapitalisationDateOnOrAfterTheEndDateChangesNothing)
{
    // One end date on a quarter end and one inside the quarter.
    for (const char* end : {"31/03/2019", "20/03/2019"}) {
        SCOPED_TRACE(end);
        const auto plain = engine::interessiSuTabellaTassi(kUnico, richiesta(10000, "15/02/2019", end));
        for (int period : {3, 6, 12}) {
            const auto capitalised = engine::interessiSuTabellaTassi(kUnico, richiesta(10000, "15/02/2019", end, period));
            // A capitalisation date on or after the end adds nothing: the total matches the one
            // without capitalisation, for every period.
            EXPECT_EQ(totale(capitalised), totale(plain));
            ASSERT_EQ(capitalised.sottoPeriodi.size(), 1u);
            // The single sub-period is still marked to capitalise.
            EXPECT_TRUE(capitalised.sottoPeriodi[0].capitalizza);
        }
    }
}

TEST_F(InterestTable, RateChangeInsideAPeriodKeepsTheBase)
{
    // The sub-period after the change is reckoned on the same capital plus
    // capitalised interest as the one before it.
    const auto r = engine::interessiSuTabellaTassi(kCambio2019, richiesta(10000, "31/12/2018", "31/12/2019", 12));
    ASSERT_EQ(r.sottoPeriodi.size(), 2u);
    // Both sub-periods are reckoned on the same base, since nothing is capitalised before
    // 31/12/2019.
    EXPECT_EQ(r.sottoPeriodi[0].anatocismo, r.sottoPeriodi[1].anatocismo);
    EXPECT_FALSE(r.sottoPeriodi[0].capitalizza);
    // Within the year the second row's accrued amount adds the first row's interest.
    EXPECT_EQ(r.sottoPeriodi[1].intAccum, r.sottoPeriodi[0].intPeriodo + r.sottoPeriodi[1].intPeriodo);
}

TEST_F(InterestTable, EmptyTableOrZeroCapitalGiveZero)
{
    // An empty table gives no sub-period and no notice, and its total is formatted zero in both
    // currencies.
    const auto empty = engine::interessiSuTabellaTassi(StringTable{}, richiesta(10000, "31/01/2019", "31/07/2019", 3));
    EXPECT_TRUE(empty.sottoPeriodi.empty());
    EXPECT_EQ(totale(empty), "0,00");
    EXPECT_FALSE(empty.tassiDal.has_value());
    EXPECT_EQ(totale(empty, Valuta::Lire), "0");

    // A zero capital gives zero interest even with rates present.
    const auto zero = engine::interessiSuTabellaTassi(kDueTassi, richiesta(0, "31/01/2019", "31/07/2019", 3));
    EXPECT_EQ(totale(zero), "0,00");
}

// Mended: a span that begins before the table's first rate used to give zero
// for the whole span; now the days the table covers count.
TEST_F(InterestTable, SpanBeforeTheFirstRateCountsTheCoveredDays)
{
    // The span starts 15/12/2003, before the table's first row on 01/01/2004.
    const auto r = engine::interessiSuTabellaTassi(kCambio2008, richiesta(10000, "15/12/2003", "15/01/2004"));
    ASSERT_TRUE(r.tassiDal.has_value());
    EXPECT_EQ(engine::testoData(*r.tassiDal), "01/01/2004");
    // Only the covered days count: 10000 x 2,5 x 15 / 36500 = 10,27.
    const std::vector<Riga> expected{{"01/01/2004", "15/01/2004", "2,50", 15, "0,00", "10,27", "10,27"}};
    EXPECT_EQ(righe(r), expected);
    EXPECT_EQ(totale(r), "10,27");

    // A span wholly before the table still gets the notice but has no rows.
    const auto before = engine::interessiSuTabellaTassi(kCambio2008, richiesta(10000, "01/06/2003", "01/07/2003", 3));
    ASSERT_TRUE(before.tassiDal.has_value());
    EXPECT_TRUE(before.sottoPeriodi.empty());
    EXPECT_EQ(totale(before), "0,00");

    // The first counted day on the first rate's day is no notice.
    const auto onTheFirstDay = engine::interessiSuTabellaTassi(kCambio2008, richiesta(10000, "31/12/2003", "15/01/2004"));
    // The day after 31/12/2003 is the table's first day, so none of the span is uncovered.
    EXPECT_FALSE(onTheFirstDay.tassiDal.has_value());
    EXPECT_EQ(totale(onTheFirstDay), "10,27");

    // The message is built from the table name as stored and the notice date.
    EXPECT_EQ(engine::messaggioTassiDal(QStringLiteral("TassoLeg"), *r.tassiDal),
              QStringLiteral("La tabella dei tassi di interesse legale riporta tassi solo dal 01/01/2004: "
                             "i giorni precedenti non producono interessi."));
}

// Mended: an end date after 31/12/2999 without capitalisation never ended the
// loop; the last sub-period now ends on the last row's end, as with
// capitalisation.
TEST_F(InterestTable, EndDateAfterTheLastRowEnds)
{
    // Quarterly, yearly and no capitalisation must all stop at the same place.
    for (int period : {0, 3, 12}) {
        SCOPED_TRACE(period);
        const auto r = engine::interessiSuTabellaTassi(kCambio2008, richiesta(10000, "15/12/2999", "15/01/3000", period));
        // Every period stops on 31/12/2999: 16 days at 3 % gives 13,15.
        const std::vector<Riga> expected{{"16/12/2999", "31/12/2999", "3,00", 16, "0,00", "13,15", "13,15"}};
        EXPECT_EQ(righe(r), expected);
        EXPECT_EQ(totale(r), "13,15");
    }
}

// Mended: amounts beyond the currency type's range are reported, never wrapped.
TEST_F(InterestTable, OverflowIsReportedNotWrapped)
{
    // A single row at 200 % from 01/01/1900.
    const StringTable alto = tabella({{"01/01/1900", "200,00"}});
    // 71 years of yearly compounding at 200 % go beyond what Currency can hold.
    const auto r = engine::interessiSuTabellaTassi(alto, richiesta(999999999.99, "31/12/1949", "31/12/2020", 12));
    EXPECT_TRUE(r.superamentoCapacita);
    EXPECT_TRUE(r.sottoPeriodi.empty());
    EXPECT_EQ(r.totale, plat::Currency());

    const auto breve = engine::interessiSuTabellaTassi(alto, richiesta(999999999.99, "31/12/2019", "31/12/2020", 12));
    EXPECT_FALSE(breve.superamentoCapacita);
    EXPECT_EQ(totale(breve), "2.005.479.452,03");
}

} // namespace
