// Interest at a fixed rate: the worked examples of the main window and of
// the detail list, the schedule of capitalisation dates and the bounds of the
// single rate period.
#include "tests/interest/TestHelpers.h"

#include "engine/Interest.h"
#include "tests/support/RecordingServices.h"

#include <gtest/gtest.h>

using namespace interesttest;
using engine::Valuta;

namespace {

// Fixture with no members of its own; each TEST_F below runs with the testsupport recorder, whose
// yield count some tests reset and then read.
class FixedRate : public testsupport::RecorderTest {};

// One case of the parameterised worked example: capital, span and rate are the same every time,
// and only the capitalisation period and the day divisor change.
struct AmountCase {
    const char* name;
    // Months between capitalisation dates; 0 means no capitalisation, which gives the single
    // 366-day row of the None case, the same as Yearly.
    int period;
    // 36500 for the calendar year and 36000 for the commercial one: the first quarter is 10000 x 5
    // x 91 / 36500 = 124,657, which rounds to 124,66.
    int divisor;
    std::vector<std::pair<int, const char*>> rows; // days, rounded interest
    // Formatted total, equal to the sum of the rounded rows: quarterly 124,66 + 126,21 + 129,19 +
    // 130,82 = 510,88.
    const char* total;
};

class FixedRateAmounts : public testsupport::RecorderTest, public ::testing::WithParamInterface<AmountCase> {};

// gtest calls this to print a parameter, so a failing case shows its name instead of raw bytes.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

// 10.000,00 Euro at 5 % from 31/12/2019 to 31/12/2020.
TEST_P(FixedRateAmounts, WorkedExample)
{
    const AmountCase& c = GetParam();
    // Each quarter is reckoned on the capital plus the interest of the quarters before it: the
    // second quarter is 10124,66 x 5 x 91 / 36500 = 126,21.
    const auto r = engine::interessiTassoFisso(
        QStringLiteral("5"), richiesta(10000, "31/12/2019", "31/12/2020", c.period, Valuta::Euro, c.divisor));
    const std::vector<Riga> got = righe(r);
    // The ASSERT ends the test on a size mismatch, so the loop below never indexes past the
    // shorter vector.
    ASSERT_EQ(got.size(), c.rows.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].giorni, c.rows[i].first);
        EXPECT_EQ(got[i].intPeriodo, c.rows[i].second);
        // Every row here ends on a capitalisation date or on the span's end, so no row's accrued
        // amount carries interest from an earlier row.
        EXPECT_EQ(got[i].intAccum, got[i].intPeriodo);
    }
    EXPECT_EQ(totale(r), c.total);
    // The engine's total and the total rebuilt from the rounded rows must give the same text, so
    // rounding row by row cannot drift from the total.
    EXPECT_EQ(totaleDalleRighe(r), c.total);
}

// Instances are named after the cases; gtest accepts only letters, digits and underscores in these
// names, and every name here keeps to them.
INSTANTIATE_TEST_SUITE_P(
    Examples, FixedRateAmounts,
    ::testing::Values(
        AmountCase{"Quarterly", 3, 36500, {{91, "124,66"}, {91, "126,21"}, {92, "129,19"}, {92, "130,82"}}, "510,88"},
        AmountCase{"HalfYearly", 6, 36500, {{182, "249,32"}, {184, "258,34"}}, "507,66"},
        AmountCase{"Yearly", 12, 36500, {{366, "501,37"}}, "501,37"},
        AmountCase{"None", 0, 36500, {{366, "501,37"}}, "501,37"},
        // 10000 x 5 x 91 / 36000 = 126,39 for the first quarter.
        AmountCase{"QuarterlyCommercial", 3, 36000,
                   {{91, "126,39"}, {91, "127,99"}, {92, "131,03"}, {92, "132,70"}}, "518,11"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FixedRate, DetailExampleQuarterly)
{
    // The amounts match the 36500 divisor: the first 44 days give 10000 x 5 x 44 / 36500 = 60,27.
    const auto r = engine::interessiTassoFisso(QStringLiteral("5"), richiesta(10000, "15/02/2021", "10/11/2021", 3));
    // Counting starts the day after the start date. The fifth value of each row is the interest
    // capitalised by the rows above: 60,27, then 60,27 + 125,41 = 185,68, then 185,68 + 128,37 =
    // 314,05.
    const std::vector<Riga> expected{
        {"16/02/2021", "31/03/2021", "5", 44, "0,00", "60,27", "60,27"},
        {"01/04/2021", "30/06/2021", "5", 91, "60,27", "125,41", "125,41"},
        {"01/07/2021", "30/09/2021", "5", 92, "185,68", "128,37", "128,37"},
        {"01/10/2021", "10/11/2021", "5", 41, "314,05", "57,93", "57,93"},
    };
    EXPECT_EQ(righe(r), expected);
    EXPECT_EQ(totale(r), "371,98");
    // Every quarterly sub-period is marked to capitalise, including the last one, which is cut
    // short on 10/11.
    for (const auto& p : r.sottoPeriodi)
        EXPECT_TRUE(p.capitalizza);
}

TEST_F(FixedRate, YieldsOncePerSubPeriodAndOnceAtTheEnd)
{
    // The recorder is shared by every call in the test, so the count is reset before each call
    // that is measured.
    rec().yields = 0;
    const auto r = engine::interessiTassoFisso(QStringLiteral("5"), richiesta(10000, "15/02/2021", "10/11/2021", 3));
    // One yield for each sub-period plus one closing yield: four sub-periods give five.
    EXPECT_EQ(rec().yields, static_cast<int>(r.sottoPeriodi.size()) + 1);

    rec().yields = 0;
    // No sub-period: only the closing yield.
    engine::interessiTassoFisso(QStringLiteral("5"), richiesta(10000, "01/01/1800", "31/12/1899", 3));
    // A span that lies wholly before 01/01/1900 has no sub-period, so only the closing yield is
    // left.
    EXPECT_EQ(rec().yields, 1);
}

TEST_F(FixedRate, DetailExampleWithoutCapitalisationAndInLire)
{
    const auto none = engine::interessiTassoFisso(QStringLiteral("5"), richiesta(10000, "15/02/2021", "10/11/2021"));
    // Without a capitalisation period the whole span is one row of 268 days: 10000 x 5 x 268 /
    // 36500 = 367,12.
    const std::vector<Riga> one{{"16/02/2021", "10/11/2021", "5", 268, "0,00", "367,12", "367,12"}};
    EXPECT_EQ(righe(none), one);
    // Unlike the quarterly rows above, a single row without capitalisation is not marked to
    // capitalise.
    EXPECT_FALSE(none.sottoPeriodi[0].capitalizza);

    // Each quarter is rounded to whole Lire before it joins the base.
    const auto lire = engine::interessiTassoFisso(
        QStringLiteral("5"), richiesta(10000000, "15/02/2021", "10/11/2021", 3, Valuta::Lire));
    // Lire have no decimals and use a dot for thousands: 10.000.000 x 5 x 44 / 36500 = 60.273,97,
    // which rounds to 60.274.
    const std::vector<Riga> expected{
        {"16/02/2021", "31/03/2021", "5", 44, "0", "60.274", "60.274"},
        {"01/04/2021", "30/06/2021", "5", 91, "60.274", "125.409", "125.409"},
        {"01/07/2021", "30/09/2021", "5", 92, "185.683", "128.368", "128.368"},
        {"01/10/2021", "10/11/2021", "5", 41, "314.051", "57.928", "57.928"},
    };
    // The helpers are given the currency too, because it decides how the amounts are formatted.
    EXPECT_EQ(righe(lire, Valuta::Lire), expected);
    EXPECT_EQ(totale(lire, Valuta::Lire), "371.979");
}

TEST_F(FixedRate, RateTextIsShownAsTyped)
{
    // The rate text keeps its comma as typed, while valoreTasso holds the number read from it.
    const auto r = engine::interessiTassoFisso(QStringLiteral("2,75"), richiesta(10000, "31/12/2019", "31/12/2020"));
    ASSERT_EQ(r.sottoPeriodi.size(), 1u);
    EXPECT_EQ(r.sottoPeriodi[0].tasso, QStringLiteral("2,75"));
    EXPECT_DOUBLE_EQ(r.sottoPeriodi[0].valoreTasso, 2.75);
    EXPECT_EQ(totale(r), "275,75"); // 10000 x 2,75 x 366 / 36500

    // An empty rate text counts as zero. It still gives the four quarterly sub-periods of 2020,
    // and each of them earns nothing.
    const auto zero = engine::interessiTassoFisso(QString(), richiesta(10000, "31/12/2019", "31/12/2020", 3));
    EXPECT_EQ(zero.sottoPeriodi.size(), 4u);
    EXPECT_EQ(totale(zero), "0,00");
}

// Expected sub-period boundaries for one span; the amounts are not checked here.
struct ScheduleCase {
    const char* name;
    const char* from;
    const char* to;
    int period;
    std::vector<std::tuple<const char*, const char*, int>> cuts; // first day, last day, days
};

class FixedRateSchedule : public testsupport::RecorderTest, public ::testing::WithParamInterface<ScheduleCase> {};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

TEST_P(FixedRateSchedule, SubPeriods)
{
    const ScheduleCase& c = GetParam();
    // Capital and rate are fixed, so only the dates and the period choose the cuts.
    const auto r = engine::interessiTassoFisso(QStringLiteral("5"), richiesta(10000, c.from, c.to, c.period));
    ASSERT_EQ(r.sottoPeriodi.size(), c.cuts.size());
    for (std::size_t i = 0; i < c.cuts.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [da, a, giorni] = c.cuts[i];
        // Dates are compared as the dd/mm/yyyy text that engine::testoData produces.
        EXPECT_EQ(engine::testoData(r.sottoPeriodi[i].da).toStdString(), da);
        EXPECT_EQ(engine::testoData(r.sottoPeriodi[i].a).toStdString(), a);
        // Days count both ends: 16/02/2020 to 31/03/2020 in a leap year is 14 + 31 = 45.
        EXPECT_EQ(r.sottoPeriodi[i].giorni, giorni);
    }
}

// Quarterly cuts fall on 31/03, 30/06, 30/09 and 31/12, half-yearly cuts on 30/06 and 31/12,
// yearly cuts on 31/12. A start on a cut date begins the next day, and an end on a cut date adds
// no empty row. Past 31/12/2999 only the case with no period runs on, to 15/01/3000.
INSTANTIATE_TEST_SUITE_P(
    Edges, FixedRateSchedule,
    ::testing::Values(
        ScheduleCase{"Quarterly", "15/02/2020", "10/08/2020", 3,
                     {{"16/02/2020", "31/03/2020", 45}, {"01/04/2020", "30/06/2020", 91}, {"01/07/2020", "10/08/2020", 41}}},
        ScheduleCase{"HalfYearly", "15/02/2020", "10/08/2020", 6,
                     {{"16/02/2020", "30/06/2020", 136}, {"01/07/2020", "10/08/2020", 41}}},
        ScheduleCase{"StartOnAQuarterEnd", "31/03/2020", "15/07/2020", 3,
                     {{"01/04/2020", "30/06/2020", 91}, {"01/07/2020", "15/07/2020", 15}}},
        ScheduleCase{"InsideOneQuarter", "15/03/2021", "20/03/2021", 3, {{"16/03/2021", "20/03/2021", 5}}},
        ScheduleCase{"EndOnACapitalisationDate", "31/12/2020", "31/03/2021", 3, {{"01/01/2021", "31/03/2021", 90}}},
        ScheduleCase{"StartOnAHalfYearEnd", "30/06/2020", "31/12/2020", 6, {{"01/07/2020", "31/12/2020", 184}}},
        ScheduleCase{"YearChange", "15/11/2020", "15/02/2021", 3,
                     {{"16/11/2020", "31/12/2020", 46}, {"01/01/2021", "15/02/2021", 46}}},
        ScheduleCase{"LeapFebruary", "31/12/2019", "31/03/2020", 3, {{"01/01/2020", "31/03/2020", 91}}},
        ScheduleCase{"SeveralYearsYearly", "15/06/2018", "15/06/2021", 12,
                     {{"16/06/2018", "31/12/2018", 199},
                      {"01/01/2019", "31/12/2019", 365},
                      {"01/01/2020", "31/12/2020", 366},
                      {"01/01/2021", "15/06/2021", 166}}},
        ScheduleCase{"OneDay", "09/11/2021", "10/11/2021", 3, {{"10/11/2021", "10/11/2021", 1}}},
        // The single rate period runs from 01/01/1900 to 31/12/2999; a span
        // that begins earlier is counted from 01/01/1900.
        ScheduleCase{"StartBefore1900", "30/12/1899", "31/03/1900", 3, {{"01/01/1900", "31/03/1900", 90}}},
        ScheduleCase{"WhollyBefore1900", "01/01/1800", "31/12/1899", 3, {}},
        ScheduleCase{"FirstDayIs1900", "31/12/1899", "31/03/1900", 3, {{"01/01/1900", "31/03/1900", 90}}},
        ScheduleCase{"StartOnTheLastDay", "31/12/2999", "15/01/3000", 0, {}},
        ScheduleCase{"EndAfter2999Quarterly", "15/11/2999", "15/01/3000", 3, {{"16/11/2999", "31/12/2999", 46}}},
        ScheduleCase{"EndAfter2999None", "15/11/2999", "15/01/3000", 0, {{"16/11/2999", "15/01/3000", 61}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FixedRate, YearlyRowsCarryTheSumOfThoseAbove)
{
    const auto r = engine::interessiTassoFisso(QStringLiteral("5"), richiesta(10000, "15/06/2018", "15/06/2021", 12));
    // A default-constructed Currency is zero, the starting sum.
    plat::Currency sum;
    for (const auto& p : r.sottoPeriodi) {
        // Each yearly row's anatocismo equals the interest of every row before it; the first row
        // has zero.
        EXPECT_EQ(p.anatocismo, sum);
        sum += p.intPeriodo;
    }
    // The total is compared as a Currency value here, not as formatted text.
    EXPECT_EQ(r.totale, sum);
}

TEST_F(FixedRate, NoSubPeriodGivesFormattedZero)
{
    const auto r = engine::interessiTassoFisso(QStringLiteral("5"), richiesta(10000, "01/01/1800", "31/12/1899", 3));
    EXPECT_TRUE(r.sottoPeriodi.empty());
    EXPECT_EQ(totale(r), "0,00");
    // Even with no rows the total is formatted for its currency: two decimals for Euro, none for
    // Lire.
    EXPECT_EQ(totale(r, Valuta::Lire), "0");
}

// Mended: a span that began before 01/01/1900 gave 0,00 with no word. The
// days before it earn nothing and are to be told (tassiDal); the rest is
// counted as from 31/12/1899: 44195 days at 5 % on 1.000,00 = 6.054,11.
TEST_F(FixedRate, DaysBefore1900EarnNothingAndTheRestIsCounted)
{
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        int period;
        const char* total;
        // Whether tassiDal must be set. The first counted day is the day after the start, so a
        // start on 31/12/1899 needs no notice.
        bool toBeTold;
    };
    // Quarterly from 1850, only 1900 counts: 1000 x 5 x 90 / 36500 = 12,33, then 12,62, 12,92 and
    // 13,08 on the growing base, which sum to 50,95.
    const Case cases[] = {
        {"from 01/01/1899", "01/01/1899", "31/12/2020", 0, "6.054,11", true},
        {"from 31/12/1899, nothing to tell", "31/12/1899", "31/12/2020", 0, "6.054,11", false},
        // 1900 is not a leap year: 365 days, 5 % on 1.000,00 compounded on
        // 31/03, 30/06 and 30/09.
        {"quarterly from 1850", "01/01/1850", "31/12/1900", 3, "50,95", true},
        {"wholly before 1900", "01/01/1850", "31/12/1899", 0, "0,00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = engine::interessiTassoFisso(QStringLiteral("5"), richiesta(1000, c.from, c.to, c.period));
        EXPECT_EQ(totale(r), c.total);
        EXPECT_EQ(totaleDalleRighe(r), c.total);
        // A span wholly before 1900 still sets tassiDal, even though it earns nothing.
        EXPECT_EQ(r.tassiDal.has_value(), c.toBeTold);
        if (r.tassiDal) {
            // The notice date is 01/01/1900 whatever the start date.
            EXPECT_EQ(engine::testoData(*r.tassiDal), QStringLiteral("01/01/1900"));
        }
        if (!r.sottoPeriodi.empty()) {
            // When there are rows, the first one is moved up to the first day of the rate period.
            EXPECT_EQ(engine::testoData(r.sottoPeriodi.front().da), QStringLiteral("01/01/1900"));
        }
    }
    // The message is built only from the date it is given.
    EXPECT_EQ(engine::messaggioTassoFissoDal(plat::Date::fromYmd(1900, 1, 1)),
              QStringLiteral("Il tasso fisso si applica solo dal 01/01/1900: i giorni precedenti non producono "
                             "interessi."));
}

// Mended: 200 % with yearly capitalisation over decades on a large capital
// leaves the currency's range; the request is told, nothing wrapped is kept.
TEST_F(FixedRate, OverflowIsReportedNotWrapped)
{
    const auto r = engine::interessiTassoFisso(QStringLiteral("200"),
                                               richiesta(999999999.99, "31/12/1979", "31/12/2020", 12));
    EXPECT_TRUE(r.superamentoCapacita);
    // On overflow the sub-periods are emptied and the total is left at zero; no partial values are
    // kept.
    EXPECT_TRUE(r.sottoPeriodi.empty());
    EXPECT_EQ(r.totale, plat::Currency());
    // The message is fixed text and does not depend on the request.
    EXPECT_EQ(engine::messaggioSuperamentoCapacita(),
              QStringLiteral("Gli importi calcolati superano la capacità di calcolo del programma: "
                             "ridurre il capitale, il tasso o la durata del periodo."));
}

} // namespace
