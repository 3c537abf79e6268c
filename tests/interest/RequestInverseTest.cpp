// The request's date tests and day count, the average rate of the inverse
// calculation and the rounding helpers.
#include "engine/Interest.h"
#include "engine/Inverse.h"
#include "engine/Request.h"

#include "tests/interest/TestHelpers.h"

#include <gtest/gtest.h>

namespace {

// Each case's text is parsed and only its validity is checked. The set pairs a leap day that
// exists (29/02/2020) with one that does not (29/02/2021), and also refuses day 32, month 13, day
// 00, bare separators, an empty text and a missing year.
TEST(RequestDates, AcceptedAndRefused)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"15/03/2024", true},  {"29/02/2020", true},  {"01/01/3000", true},
        {"32/01/2020", false}, {"15/13/2020", false}, {"29/02/2021", false},
        {"//", false},         {"", false},           {"15/03/", false},
        {"00/03/2024", false},
    };
    for (const Case& c : cases) {
        // All cases share one test body, so the trace names the text that failed.
        SCOPED_TRACE(c.text);
        const auto d = engine::dataRichiesta(QString::fromLatin1(c.text));
        EXPECT_EQ(d.has_value(), c.valid);
        if (d) {
            // An accepted date carries no time of day and prints back exactly as typed, leading
            // zeros included.
            EXPECT_EQ(d->hour(), 0);
            EXPECT_EQ(d->dayMonthYear(), QString::fromLatin1(c.text));
        }
    }
}

TEST(RequestDates, DaysOfTheSpan)
{
    using interesttest::data;
    // Counts leave out the start day. Across one midnight gives 1, and 01/01 to 31/12 of leap 2020
    // gives 365, not 366. 31/01 to 31/07/2019 is 28+31+30+31+30+31 = 181.
    EXPECT_EQ(engine::giorniDiRitardo(data("31/12/2019"), data("01/01/2020")), 1);
    EXPECT_EQ(engine::giorniDiRitardo(data("01/01/2020"), data("31/12/2020")), 365);
    EXPECT_EQ(engine::giorniDiRitardo(data("31/01/2019"), data("31/07/2019")), 181);
    EXPECT_EQ(engine::giorniDiRitardo(data("25/03/2023"), data("27/03/2023")), 2);
}

TEST(RequestMessages, Texts)
{
    EXPECT_EQ(engine::messaggioCapitale(), QString::fromUtf8("Inserire l'importo nella casella \"Capitale\""));
    EXPECT_EQ(engine::messaggioDate(), QStringLiteral("Errore nella verifica delle date"));
}

TEST(InverseRate, Examples)
{
    struct Case {
        const char* name;
        double capital, final;
        int days, divisor;
        const char* label;
    };
    // Every label agrees with (final − capital) / capital × divisor / days. Civil is 50/1000 ×
    // 36500/365 = 5,00, and the 36000 divisor gives 4,93. Large is 99 × 36500/30 = 120.450,00,
    // written with dot thousands and comma decimals.
    const Case cases[] = {
        {"Civil", 1000, 1050, 365, 36500, "5,00 %"},
        {"Commercial", 1000, 1050, 365, 36000, "4,93 %"},
        {"Unchanged", 1000, 1000, 365, 36500, "0,00 %"},
        // Mended: a falling capital shows its minus sign.
        {"Negative", 1000, 950, 365, 36500, "-5,00 %"},
        {"EmptyFinal", 1000, 0, 365, 36500, "-100,00 %"},
        {"Lire", 1000000, 1050000, 365, 36500, "5,00 %"},
        {"Large", 1000, 100000, 30, 36500, "120.450,00 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto q = engine::tassoMedio(c.capital, c.final, c.days, c.divisor);
        // ASSERT leaves the whole test body, so a case without a rate also skips every case after
        // it.
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(engine::testoTassoMedio(*q), QString::fromUtf8(c.label));
    }
}

// Mended: a capital that reads 0 gives no rate instead of one that is not a number.
TEST(InverseRate, ZeroCapitalHasNoRate)
{
    // A zero capital or a zero day count would divide by zero in the rate, so all three calls must
    // give no value.
    EXPECT_FALSE(engine::tassoMedio(0, 1050, 365, 36500).has_value());
    EXPECT_FALSE(engine::tassoMedio(0, 0, 365, 36500).has_value());
    EXPECT_FALSE(engine::tassoMedio(1000, 1050, 0, 36500).has_value());
}

TEST(AmountFormats, PatternsAndRoundTrip)
{
    using engine::Valuta;
    // Euro patterns keep two decimals and Lire none; the signed variants only add a leading minus.
    EXPECT_EQ(engine::formatoImporto(Valuta::Euro), "###,###.00");
    EXPECT_EQ(engine::formatoImporto(Valuta::Lire), "###,###");
    EXPECT_EQ(engine::formatoImportoConSegno(Valuta::Euro), "-###,###.00");
    EXPECT_EQ(engine::formatoImportoConSegno(Valuta::Lire), "-###,###");
    EXPECT_EQ(engine::valutaDaIndice(0), Valuta::Euro);
    EXPECT_EQ(engine::valutaDaIndice(1), Valuta::Lire);
    // Rounding follows the pattern's decimals. 1234.56 with no decimals becomes 1235, and 32.325,
    // which no double holds exactly, still rounds up to 32.33.
    EXPECT_DOUBLE_EQ(engine::arrotondaTesto(1234.5, "###,###.00"), 1234.5);
    EXPECT_DOUBLE_EQ(engine::arrotondaTesto(1234.56, "###,###"), 1235);
    EXPECT_DOUBLE_EQ(engine::arrotondaTesto(32.325, "###,###.00"), 32.33);
    // Amount texts use a dot for thousands and a comma for decimals; Lire rounds the cents away.
    EXPECT_EQ(engine::testoImporto(plat::Currency::fromDouble(1234.5), Valuta::Euro), QStringLiteral("1.234,50"));
    EXPECT_EQ(engine::testoImporto(plat::Currency::fromDouble(1234.56), Valuta::Lire), QStringLiteral("1.235"));
}

} // namespace
