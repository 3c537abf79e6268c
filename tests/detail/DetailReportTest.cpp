// Description lines, the revaluation and inverse-calculation rows and the
// detail text.
#include "detail/DetailReport.h"
#include "tests/detail/DetailTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Tests the text the detail view builds around its rows: the two description lines picked by tab
// and option flags, the single revaluation row, the inverse-calculation row and the tab-separated
// detail text. Each description case starts from defaults and changes only the flags it tests
// before descriptionLines runs. Expected strings are compared exactly, spaces and separators
// included, so any change to wording or joining shows up here. The other tests fill DetailInputs
// with strings that are already formatted.
struct LinesCase {
    const char* name;
    std::function<void(DetailInputs&)> set;
    const char* riga1;
    const char* riga2;
};

// Google Test calls this to print a parameter in failure output; printing only the name avoids
// dumping the std::function member.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

// Baseline with one choice of each option group on: cost-of-living index, no legal interest, no
// compounding and civil year. The percentage 75 appears only once a case sets rivParz. A case that
// picks another choice must also clear the default, as LegalQuarterly clears anatoNoCalc when it
// sets anatoCalc3.
DetailInputs defaults(int tab)
{
    DetailInputs in;
    in.tab = tab;
    in.indiceCV = true;
    in.intLegNo = true;
    in.rivParzText = QStringLiteral("75");
    in.annoCivile = true;
    in.anatoNoCalc = true;
    in.mDannoNoCalc = true;
    in.anatoNoCalc1 = true;
    return in;
}

// A function-local static, so the vector outlives the instantiation that reads it through
// ValuesIn. riga2 joins the chosen options with "; ", with the index before the percentage and
// compounding before the year length. The empty-percentage case pins the exact text given when
// rivParz is on and no percentage is typed.
const std::vector<LinesCase>& linesCases()
{
    static const std::vector<LinesCase> cases = {
        {"RevaluationDefaults", [](DetailInputs& in) { in.tab = 0; }, "Rivalutazione ",
         "Indice ISTAT costo della vita"},
        {"RevaluationLegalInterestScalaMobilePartial",
         [](DetailInputs& in) {
             in.tab = 0;
             in.intLegCalc = true;
             in.intLegNo = false;
             in.indiceCV = false;
             in.indiceSM = true;
             in.rivParz = true;
         },
         "Rivalutazione  + interesse legale sul capitale interamente rivalutato",
         "Indice ISTAT scala mobile; Calcolo della rivalutazione al 75% dell'indice ISTAT"},
        {"RevaluationValueOfMoney",
         [](DetailInputs& in) {
             in.tab = 0;
             in.indiceCV = false;
         },
         "Rivalutazione ", "Indice ISTAT valore della moneta"},
        {"RevaluationEmptyPercentage",
         [](DetailInputs& in) {
             in.tab = 0;
             in.rivParz = true;
             in.rivParzText.clear();
         },
         "Rivalutazione ",
         "Indice ISTAT costo della vita; Calcolo della rivalutazione al % dell'indice ISTAT"},
        {"LegalDefaults", [](DetailInputs& in) { in.tab = 1; }, "Tasso di interesse legale",
         "Non calcolare l'anatocismo; Anno civile (365 giorni)"},
        {"LegalQuarterly",
         [](DetailInputs& in) {
             in.tab = 1;
             in.anatoNoCalc = false;
             in.anatoCalc3 = true;
         },
         "Tasso di interesse legale", "Capitalizzazione trimestrale; Anno civile (365 giorni)"},
        {"ConventionalFixedYearly",
         [](DetailInputs& in) {
             in.tab = 2;
             in.anatoNoCalc = false;
             in.anatoCalc12 = true;
         },
         "Interesse convenzionale con tasso fisso",
         "Capitalizzazione annuale; Anno civile (365 giorni)"},
        {"ConventionalPrimeRateHalfYearlyCommercial",
         [](DetailInputs& in) {
             in.tab = 2;
             in.tassoInt = 1;
             in.anatoNoCalc = false;
             in.anatoCalc6 = true;
             in.annoCivile = false;
         },
         "Interesse convenzionale con tasso pari al Prime Rate interbancario",
         "Capitalizzazione semestrale; Anno commerciale (360 giorni)"},
        {"ConventionalReferenceRate",
         [](DetailInputs& in) {
             in.tab = 2;
             in.tassoInt = 2;
         },
         "Interesse convenzionale con tasso pari al Tasso Ufficiale di Riferimento (ex T.U.S.)",
         "Non calcolare l'anatocismo; Anno civile (365 giorni)"},
        {"InverseCommercial",
         [](DetailInputs& in) {
             in.tab = 3;
             in.annoCivile = false;
         },
         "Calcolo inverso - Stima del tasso medio",
         "Non calcolare l'anatocismo; Anno commerciale (360 giorni)"},
    };
    return cases;
}

class DescriptionLinesTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(DescriptionLinesTest, TextsJoinedInOrder)
{
    const LinesCase& c = GetParam();
    // Built for tab 0 and then overridden by each case, so the tab a case sets is the one checked.
    DetailInputs in = defaults(0);
    c.set(in);
    const detail::DescriptionLines lines = detail::descriptionLines(in);
    EXPECT_EQ(lines.riga1, QString::fromUtf8(c.riga1));
    EXPECT_EQ(lines.riga2, QString::fromUtf8(c.riga2));
}

// Names each instance after its case; Google Test needs these names to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DescriptionLinesTest, ::testing::ValuesIn(linesCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The single row carries the input strings unchanged, in heading order: capital, dates,
// coefficient, revaluation and interest.
TEST(RevaluationList, SixColumnsOneRowOfTheMainWindowsTexts)
{
    DetailInputs in = defaults(0);
    in.capitale = QStringLiteral("10.000,00");
    in.dataDecor = QStringLiteral("01/01/2010");
    in.dataScad = QStringLiteral("01/01/2020");
    in.stCoeff = QStringLiteral("1,1234");
    in.stRivalut1 = QStringLiteral("1.234,00");
    in.stIntLeg1 = QStringLiteral("0");
    const DetailList list = detail::revaluationList(in);
    EXPECT_EQ(list.headings, (QStringList{"Importo", "Decorrenza", "Scadenza", "Coeff.rival.",
                                          "Rivalutazione", "Interessi"}));
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0], (QStringList{"10.000,00", "01/01/2010", "01/01/2020", "1,1234",
                                         "1.234,00", "0"}));
}

// One inverse case as formatted strings, with the eight cells expected from inverseRow; the Lire
// case sets valuta to 1.
struct InverseCase {
    const char* name;
    const char* start;
    const char* end;
    const char* capital;
    const char* finalCapital;
    const char* rate;
    int valuta;
    QStringList row;
};

void PrintTo(const InverseCase& c, std::ostream* os) { *os << c.name; }

class InverseRowTest : public ::testing::TestWithParam<InverseCase> {};

// The row starts the day after dataDecor and counts days inclusively to dataScad. It shows the
// average rate text as given and puts capFinale minus capitale in both interest columns. In the
// Lire case, 31/01/2019 to 01/03/2019 gives a start of 01/02/2019 and 28 + 1 = 29 days, with
// 10.050.000 - 10.000.000 = 50.000 and a compounding cell of "0".
TEST_P(InverseRowTest, OneRowFromTheDayAfterTheStart)
{
    const InverseCase& c = GetParam();
    DetailInputs in = defaults(3);
    in.valuta = c.valuta;
    in.dataDecor = QString::fromUtf8(c.start);
    in.dataScad = QString::fromUtf8(c.end);
    in.capitale = QString::fromUtf8(c.capital);
    in.capFinale = QString::fromUtf8(c.finalCapital);
    in.stTassoMed = QString::fromUtf8(c.rate);
    EXPECT_EQ(detail::inverseRow(in), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InverseRowTest,
    ::testing::Values(
        InverseCase{"Euro", "01/01/2020", "31/12/2020", "10.000,00", "10.500,00", "5,01 %", 0,
                    {"02/01/2020", "31/12/2020", "10.000,00", "5,01 %", "365", "0,00", "500,00",
                     "500,00"}},
        InverseCase{"FinalBelowCapital", "01/01/2020", "31/12/2020", "10.000,00", "9.000,00",
                    "-10,03 %", 0,
                    {"02/01/2020", "31/12/2020", "10.000,00", "-10,03 %", "365", "0,00",
                     "-1.000,00", "-1.000,00"}},
        InverseCase{"Lire", "31/01/2019", "01/03/2019", "10.000.000", "10.050.000", "6,08 %", 1,
                    {"01/02/2019", "01/03/2019", "10.000.000", "6,08 %", "29", "0", "50.000",
                     "50.000"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Headings come first and each row follows on its own line, with tab-separated cells and no
// newline after the last line.
TEST(DetailText, HeadingsThenOneLinePerRowTabSeparatedNoFinalLineEnd)
{
    DetailList list = interestDetailLayout();
    list.rows.push_back({"16/02/2021", "31/03/2021", "10.000,00", "5 %", "44", "0,00", "60,27", "60,27"});
    list.rows.push_back({"01/04/2021", "10/11/2021", "10.000,00", "5 %", "224", "60,27", "307,63", "307,63"});
    EXPECT_EQ(detail::detailText(list),
              "Da\tA\tCapitale\tTasso\tGiorni\tAnatocismo\tInt.periodo\tInt.accum.\n"
              "16/02/2021\t31/03/2021\t10.000,00\t5 %\t44\t0,00\t60,27\t60,27\n"
              "01/04/2021\t10/11/2021\t10.000,00\t5 %\t224\t60,27\t307,63\t307,63");
}

// With no rows the text is just the heading line, again with no line end.
TEST(DetailText, EmptyListIsItsHeadings)
{
    EXPECT_EQ(detail::detailText(revaluationDetailLayout()),
              "Importo\tDecorrenza\tScadenza\tCoeff.rival.\tRivalutazione\tInteressi");
}

} // namespace
