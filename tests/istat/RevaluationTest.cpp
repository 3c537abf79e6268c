/*
 * Checks the revaluation arithmetic without any window. engine::calcolaRivalutazione turns a
 * capital and a set of indices into a coefficient and an amount, both already formatted as text.
 * engine::totaleRivalutazione and engine::capitaleRivalutato take those displayed strings back and
 * add them to the capital. engine::maggiorDanno subtracts the interest from the revaluation, and
 * the tests expect a result that is not finite to be refused rather than formatted.
 */
#include "engine/Revaluation.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <limits>

using engine::IndiciIstat;

namespace {

// Masks for signed amounts: Euro with two decimals, Lire in whole units.
constexpr const char* kEuro = "-###,###.00";
constexpr const char* kLire = "-###,###";

} // namespace

TEST(Rivalutazione, CoefficientAmountAndTotal)
{
    struct Riga {
        const char* nome;
        double capitale;
        // As the rows show, the coefficient is the first index over the second, times the third:
        // {101.2, 138.4, 1.373} gives 101,2 / 138,4 × 1,373 = 1,00396, shown as 1,0040 and applied
        // as 0,0040.
        IndiciIstat indici;
        // Scales the rate r: at 75 the 0,1 of 110 over 100 becomes 0,075, so the coefficient reads
        // 1,0750.
        std::optional<double> percentuale;
        const char* formato;
        const char* coefficiente;
        const char* rivalutazione;
        const char* totale; // with the legal interest label at "0"
    };
    const Riga righe[] = {
        {"index 110 on 100", 1000, {110, 100, 1}, std::nullopt, kEuro, "1,1000", "100,00", "1.100,00"},
        {"partial at 75", 1000, {110, 100, 1}, 75.0, kEuro, "1,0750", "75,00", "1.075,00"},
        {"partial at 0", 1000, {110, 100, 1}, 0.0, kEuro, "1,0000", "0,00", "1.000,00"},
        {"partial at 150", 1000, {110, 100, 1}, 150.0, kEuro, "1,1500", "150,00", "1.150,00"},
        {"end index below the start index", 1000, {90, 100, 1}, std::nullopt, kEuro, "0,9000", "-100,00",
         "900,00"},
        // r = 0,123456: the coefficient shows 1,1235 and the amount uses 0,1235.
        {"fifth decimal decides", 1000, {112.3456, 100, 1}, std::nullopt, kEuro, "1,1235", "123,50",
         "1.123,50"},
        {"fifth decimal below five", 1000, {112.3449, 100, 1}, std::nullopt, kEuro, "1,1234", "123,40",
         "1.123,40"},
        {"linking factor", 1000, {101.2, 138.4, 1.373}, std::nullopt, kEuro, "1,0040", "4,00", "1.004,00"},
        {"Lire round to whole units", 1234567, {110, 100, 1}, std::nullopt, kLire, "1,1000", "123.457",
         "1.358.024"},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.nome);
        const auto riv = engine::calcolaRivalutazione(r.capitale, r.indici, r.percentuale, r.formato);
        ASSERT_TRUE(riv.has_value());
        EXPECT_EQ(riv->coefficiente, QString::fromUtf8(r.coefficiente));
        EXPECT_EQ(riv->rivalutazione, QString::fromUtf8(r.rivalutazione));
        // The total reads the revaluation back from its displayed text, so it adds exactly what
        // the label shows.
        EXPECT_EQ(engine::totaleRivalutazione(r.capitale, riv->rivalutazione, QStringLiteral("0"), r.formato),
                  QString::fromUtf8(r.totale));
    }
}

// Both amounts are parsed with their thousands dots and decimal comma: 1000 − 100,00 + 1.234,56 =
// 2.134,56.
TEST(Rivalutazione, TotalAddsTheLegalInterestAsDisplayed)
{
    EXPECT_EQ(engine::totaleRivalutazione(1000, QStringLiteral("100,00"), QStringLiteral("42,82"), kEuro),
              QStringLiteral("1.142,82"));
    EXPECT_EQ(engine::totaleRivalutazione(1000, QStringLiteral("-100,00"), QStringLiteral("1.234,56"), kEuro),
              QStringLiteral("2.134,56"));
}

TEST(Rivalutazione, RevaluedCapitalReadsBackExactly)
{
    struct Riga {
        double capitale;
        const char* rivalutazione;
    };
    for (const Riga& r : {Riga{1000, "100,00"}, Riga{1234.56, "-12,35"}, Riga{999999999.99, "1.234.567,89"},
                          Riga{0.1, "0,20"}, Riga{1000.1, "0,20"}, Riga{1000, "-1.500,00"}}) {
        SCOPED_TRACE(r.rivalutazione);
        // The expected value is the same double sum, so the returned string must read back to it
        // exactly, even where the sum has no short decimal form, as with 0,1 + 0,20.
        const double k = r.capitale + plat::cdbl(QString::fromUtf8(r.rivalutazione));
        EXPECT_EQ(plat::cdbl(engine::capitaleRivalutato(r.capitale, QString::fromUtf8(r.rivalutazione))), k);
    }
}

TEST(Rivalutazione, NotFiniteIsRefused)
{
    const double huge = std::numeric_limits<double>::max();
    // max divided by 1e-300 overflows to infinity, so no result is returned.
    EXPECT_FALSE(engine::calcolaRivalutazione(1000, {huge, 1e-300, 1}, std::nullopt, kEuro).has_value());
    // Two amounts each near the largest double add up to an infinity.
    const QString enorme = QString::number(huge, 'f', 0);
    EXPECT_FALSE(engine::totaleRivalutazione(huge, QStringLiteral("0"), enorme, kEuro).has_value());
}

TEST(MaggiorDanno, RevaluationBeyondTheInterest)
{
    struct Riga {
        const char* nome;
        double capitale;
        double interessi;
        IndiciIstat indici;
        const char* formato;
        const char* atteso;
    };
    const Riga righe[] = {
        {"capital 10.000, r = 0,1, interest 600", 10000, 600, {110, 100, 1}, kEuro, "400,00"},
        {"interest equal to the revaluation", 10000, 2500, {125, 100, 1}, kEuro, "0"},
        {"interest above the revaluation", 10000, 1200.5, {110, 100, 1}, kEuro, "0"},
        {"index fell: negative revaluation", 10000, 0, {90, 100, 1}, kEuro, "0"},
        // Not rounded to four decimals, unlike the revaluation tab.
        {"exact rate", 10000, 0, {112.3456, 100, 1}, kEuro, "1.234,56"},
        {"Lire", 1000000, 60000, {110, 100, 1}, kLire, "40.000"},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.nome);
        // The maggior danno is capital × r minus the interest, and a result not above zero shows
        // as the plain "0": 10000 × 0,1 − 600 = 400,00.
        EXPECT_EQ(engine::maggiorDanno(r.capitale, r.interessi, r.indici, r.formato),
                  QString::fromUtf8(r.atteso));
    }
}

TEST(MaggiorDanno, NotFiniteIsRefused)
{
    const double huge = std::numeric_limits<double>::max();
    EXPECT_FALSE(engine::maggiorDanno(10000, 600, {huge, 1e-300, 1}, kEuro).has_value());
}
