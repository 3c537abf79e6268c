/*
 * Checks the legal-interest sum against a small rate table. A list of cases runs through
 * Module1::calcolaInteressiLegali with a capital of 10.000,00 and 36500. Each case compares the
 * raw ten-thousandths and the two optional dates that report a span reaching outside the table. A
 * second test loads the table into Module1::TabIntLegali and calls Module1::calcInteressiLegali,
 * which reads it from there and must show 42,82 with no message.
 */
#include "engine/LegalInterest.h"
#include "platform/Format.h"
#include "tests/support/RecordingServices.h"

#include <gtest/gtest.h>

using plat::Currency;

namespace {

// Legal rates 0,30 % in 2018, 0,80 % in 2019, 0,05 % from 2020.
const StringTable kTassi = {
    {QStringLiteral("01/01/2018"), QStringLiteral("31/12/2018"), QStringLiteral("0,30")},
    {QStringLiteral("01/01/2019"), QStringLiteral("31/12/2019"), QStringLiteral("0,80")},
    {QStringLiteral("01/01/2020"), QStringLiteral("31/12/2999"), QStringLiteral("0,05")},
};

// One row per case; tabella is held by value so that a case can build its own table, such as the
// one with the superseded row.
struct Caso {
    const char* nome;
    StringTable tabella;
    const char* decorrenza;
    const char* scadenza;
    std::int64_t decimillesimi; // expected interest in ten-thousandths
    const char* tassiDal;       // nullptr: the table covers the whole span
    const char* tassiFinoAl;    // nullptr: no day after the table's last rate
};

} // namespace

// Resets Module1 after each test because the second test writes Module1::TabIntLegali, which would
// otherwise carry over into later tests.
class InteressiLegali : public testsupport::RecorderTest {
protected:
    void TearDown() override { Module1::reset(); }
};

TEST_F(InteressiLegali, PiecesOverTheLegalRateTable)
{
    // Drops the 2018 row, so this table starts on 01/01/2019.
    const StringTable dal2019(kTassi.begin() + 1, kTassi.end());
    const Caso casi[] = {
        // 184 days at 0,80 = 40,3287671..., 182 days at 0,05 = 2,4931506...;
        // each piece enters the sum at four decimals: 40,3288 + 2,4932.
        {"two rates, the worked example", dal2019, "30/06/2019", "30/06/2020", 428220, nullptr, nullptr},
        {"one day", kTassi, "29/06/2020", "30/06/2020", 137, nullptr, nullptr},
        // 184 days at 0,30 = 15,1232876..., 365 at 0,80 = 80, 182 at 0,05.
        {"across two rate changes", kTassi, "30/06/2018", "30/06/2020", 151233 + 800000 + 24932, nullptr, nullptr},
        // A row that another row of the same day supersedes covers no day.
        {"superseded row of the same day",
         {kTassi[1], {QStringLiteral("01/01/2020"), QStringLiteral("31/12/2019"), QStringLiteral("9,00")}, kTassi[2]},
         "30/06/2019", "30/06/2020", 428220, nullptr, nullptr},
        {"end on a row's last day", kTassi, "30/06/2019", "31/12/2019", 403288, nullptr, nullptr},
        {"empty table", {}, "30/06/2019", "30/06/2020", 0, nullptr, nullptr},
        {"first counted day is the table's first", dal2019, "31/12/2018", "30/06/2020", 800000 + 24932, nullptr,
         nullptr},
        // The days before 01/01/2019 earn nothing; the rest is counted.
        {"span begins before the table", dal2019, "15/12/2018", "30/06/2020", 800000 + 24932, "01/01/2019", nullptr},
        {"span wholly before the table", dal2019, "01/01/2017", "30/06/2018", 0, "01/01/2019", nullptr},
        // Only 31/12/2999 is counted: 1 day at 0,05 = 0,0136986...; the
        // days after it are to be told.
        {"beyond 31/12/2999", kTassi, "30/12/2999", "15/01/3000", 137, nullptr, "31/12/2999"},
        {"wholly beyond 31/12/2999", kTassi, "31/12/2999", "15/01/3000", 0, nullptr, "31/12/2999"},
        {"up to 31/12/2999", kTassi, "30/12/2999", "31/12/2999", 137, nullptr, nullptr},
    };
    for (const Caso& c : casi) {
        // Names the failing case, since every case shares the same expectations.
        SCOPED_TRACE(c.nome);
        const auto r = Module1::calcolaInteressiLegali(c.tabella, QString::fromLatin1(c.decorrenza),
                                                       QString::fromLatin1(c.scadenza),
                                                       QStringLiteral("10.000,00"), 36500);
        // Compared raw so that the rounding shows: one day at 0,05 on 10.000 is 10000 × 0,05 /
        // 36500 = 0,0136986, stored as 137.
        EXPECT_EQ(r.interessi.raw(), c.decimillesimi);
        // tassiDal is expected only where the span starts before the table's first rate, and
        // tassiFinoAl only where it runs past the last rate's end; otherwise both must be empty.
        if (c.tassiDal) {
            ASSERT_TRUE(r.tassiDal.has_value());
            EXPECT_EQ(r.tassiDal->dayMonthYear(), QString::fromLatin1(c.tassiDal));
        } else {
            EXPECT_FALSE(r.tassiDal.has_value());
        }
        if (c.tassiFinoAl) {
            ASSERT_TRUE(r.tassiFinoAl.has_value());
            EXPECT_EQ(r.tassiFinoAl->dayMonthYear(), QString::fromLatin1(c.tassiFinoAl));
        } else {
            EXPECT_FALSE(r.tassiFinoAl.has_value());
        }
    }
}

TEST_F(InteressiLegali, ModuleFunctionReadsTheLoadedTableAndShowsAsTheExample)
{
    // The table is assigned directly, with no data folder, and holds only the 2019 and 2020 rows
    // of the worked example.
    Module1::TabIntLegali = StringTable(kTassi.begin() + 1, kTassi.end());
    const Currency l = Module1::calcInteressiLegali(QStringLiteral("30/06/2019"), QStringLiteral("30/06/2020"),
                                                    QStringLiteral("10000"), 36500);
    // The 42,8220 of the worked example, shown with two decimals, gives 42,82.
    EXPECT_EQ(plat::format(l.toDouble(), "-###,###.00"), QStringLiteral("42,82"));
    EXPECT_TRUE(rec().messages.isEmpty());
}
