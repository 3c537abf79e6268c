// The printed detail: the first page's blocks, the amounts in both
// currencies, and the page layout of the rows for any line height; then a
// real PDF read back with pdftotext.
#include "detail/DetailPrint.h"
#include "detail/DetailReport.h"
#include "tests/detail/DetailTestHelpers.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

using detail::PrintGeometry;
using detail::PrintItem;
using detail::PrintPage;

DetailList rowsList(int count)
{
    DetailList list = interestDetailLayout();
    for (int i = 0; i < count; ++i) {
        // Distinct first cells: "R0001", "R0002", ...
        const QString id = QStringLiteral("R%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        list.rows.push_back({id, "31/03/2021", "10.000,00", "5 %", "44", "0,00", "60,27", "60,27"});
    }
    return list;
}

DetailInputs euroInterest()
{
    DetailInputs in = detailtest::interestInputs(1, 0, QStringLiteral("15/02/2021"),
                                                 QStringLiteral("10/11/2021"),
                                                 QStringLiteral("1.000,00"), 0);
    in.stTotInter = QStringLiteral("100,00");
    in.stMDanno = QStringLiteral("0");
    in.stTotComp = QStringLiteral("1.100,00");
    return in;
}

// The item drawn at (x, y) on a page, or nullptr.
const PrintItem* at(const PrintPage& page, double x, double y)
{
    for (const PrintItem& item : page)
        if (item.x == x && item.y == y)
            return &item;
    return nullptr;
}

QString textAt(const PrintPage& page, double x, double y)
{
    const PrintItem* item = at(page, x, y);
    return item ? item->text : QString();
}

// y of every row's first cell, page by page.
std::vector<std::vector<double>> rowPositions(const std::vector<PrintPage>& pages)
{
    std::vector<std::vector<double>> out;
    for (const PrintPage& page : pages) {
        out.emplace_back();
        for (const PrintItem& item : page)
            if (item.x == 25 && item.text.startsWith(QLatin1Char('R')) && item.text.size() == 5)
                out.back().push_back(item.y);
    }
    return out;
}

TEST(PrintLayout, FirstPageBlocks)
{
    const std::vector<PrintPage> pages = detail::printPages(euroInterest(), rowsList(0), {});
    ASSERT_EQ(pages.size(), 1u);
    const PrintPage& p = pages[0];
    EXPECT_EQ(textAt(p, 25, 40), "Calcolo dell'interesse legale");
    EXPECT_TRUE(at(p, 25, 40)->bold);
    EXPECT_EQ(textAt(p, 25, 60), "Parametri");
    EXPECT_EQ(textAt(p, 25, 80), "Durata dell'anno: 365 giorni (anno civile)");
    EXPECT_EQ(textAt(p, 25, 100), "Anatocismo: non calcolato");
    EXPECT_EQ(textAt(p, 25, 120), "Maggior danno: non calcolato");
    EXPECT_EQ(at(p, 25, 140), nullptr);
    EXPECT_EQ(textAt(p, 25, 180), "Importi");
    EXPECT_EQ(textAt(p, 155, 200), "Importo in Euro");
    EXPECT_TRUE(at(p, 155, 200)->bold && at(p, 155, 200)->underline);
    EXPECT_EQ(textAt(p, 95, 220), "15/02/2021");
    EXPECT_EQ(textAt(p, 155, 220), "1.000,00");
    EXPECT_EQ(textAt(p, 225, 220), "1.936.270");
    EXPECT_EQ(textAt(p, 295, 220), "10/11/2021");
    EXPECT_EQ(textAt(p, 25, 260), "Risultati");
    EXPECT_EQ(textAt(p, 25, 280), "Interesse");
    EXPECT_EQ(textAt(p, 155, 280), "100,00");
    EXPECT_EQ(textAt(p, 225, 280), "193.627");
    EXPECT_EQ(textAt(p, 25, 300), "Maggior danno");
    EXPECT_EQ(textAt(p, 155, 300), "0");
    EXPECT_EQ(textAt(p, 225, 300), "0");
    EXPECT_EQ(textAt(p, 225, 320), "2.129.897");
    EXPECT_EQ(textAt(p, 25, 360), "Dettagli del calcolo");
    for (int c = 0; c < 8; ++c) {
        const PrintItem* heading = at(p, 25 + 60 * c, 380);
        ASSERT_NE(heading, nullptr) << c;
        EXPECT_TRUE(heading->underline && !heading->bold);
    }
    EXPECT_EQ(textAt(p, 445, 380), "Int.accum.");
}

TEST(PrintLayout, LireCapitalShownInEuroWithTwoDecimals)
{
    DetailInputs in = euroInterest();
    in.valuta = 1;
    in.capitale = QStringLiteral("1.000.000");
    const PrintPage p = detail::printPages(in, rowsList(0), {})[0];
    EXPECT_EQ(textAt(p, 155, 220), "516,46");
    EXPECT_EQ(textAt(p, 225, 220), "1.000.000");
}

TEST(PrintLayout, RevaluationPrintsSixColumnsAndKeepsANegativeSign)
{
    DetailInputs in;
    in.tab = 0;
    in.indiceCV = true;
    in.intLegNo = true;
    in.capitale = QStringLiteral("1.000,00");
    in.dataDecor = QStringLiteral("01/01/2015");
    in.dataScad = QStringLiteral("01/01/2016");
    in.stCoeff = QStringLiteral("0,9900");
    in.stRivalut1 = QStringLiteral("-10,00");
    in.stIntLeg1 = QStringLiteral("0");
    in.stTotComp = QStringLiteral("990,00");
    const PrintPage p = detail::printPages(in, detail::revaluationList(in), {})[0];
    EXPECT_EQ(textAt(p, 25, 40), "Rivalutazione secondo indici ISTAT");
    EXPECT_EQ(textAt(p, 25, 80), "Indice utilizzato: indice del costo della vita");
    EXPECT_EQ(textAt(p, 25, 100), "Interesse legale: non calcolato");
    EXPECT_EQ(textAt(p, 225, 280), "-19.363");
    EXPECT_EQ(textAt(p, 155, 300), "0");
    EXPECT_EQ(textAt(p, 225, 300), "0");
    EXPECT_EQ(textAt(p, 25, 320), "Totale");
    EXPECT_EQ(textAt(p, 325, 380), "Interessi");
    EXPECT_EQ(at(p, 385, 380), nullptr);
    EXPECT_EQ(textAt(p, 325, 400), "0");
}

TEST(PrintLayout, ConventionalAndInverseParameters)
{
    DetailInputs in = euroInterest();
    in.tab = 2;
    in.tassoInt = 1;
    EXPECT_EQ(textAt(detail::printPages(in, rowsList(0), {})[0], 25, 140),
              "Tasso utilizzato: Prime Rate interbancario");

    DetailInputs inv;
    inv.tab = 3;
    inv.annoCivile = false;
    inv.anatoNoCalc1 = true;
    inv.capitale = QStringLiteral("1.000,00");
    inv.capFinale = QStringLiteral("1.100,00");
    inv.stTassoMed = QStringLiteral("10,00 %");
    const PrintPage p = detail::printPages(inv, rowsList(0), {})[0];
    EXPECT_EQ(textAt(p, 25, 40),
              "Calcolo inverso - calcolo del tasso di interesse dati gli importi iniziale e finale");
    EXPECT_EQ(textAt(p, 25, 80), "Durata dell'anno: 360 giorni (anno commerciale)");
    EXPECT_EQ(textAt(p, 25, 100), "Anatocismo: non calcolato");
    EXPECT_EQ(at(p, 25, 120), nullptr);
    EXPECT_EQ(textAt(p, 25, 280), "Capitale finale");
    EXPECT_EQ(textAt(p, 225, 280), "2.129.897");
    EXPECT_EQ(at(p, 25, 300), nullptr);
    EXPECT_EQ(at(p, 155, 300), nullptr);
    EXPECT_EQ(textAt(p, 25, 320), "Tasso di interesse");
    EXPECT_EQ(textAt(p, 155, 320), "10,00 %");
    EXPECT_EQ(at(p, 225, 320), nullptr);
}

// Every option text of the parameter lines, for the options it names.
struct ParameterCase {
    const char* name;
    std::function<void(DetailInputs&)> set;
    int line; // 0 to 3: y 80, 100, 120, 140
    const char* text;
};

void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.name; }

class PrintParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(PrintParameters, OptionTextFollowsItsCaption)
{
    const ParameterCase& c = GetParam();
    DetailInputs in = euroInterest();
    c.set(in);
    const PrintPage p = detail::printPages(in, rowsList(0), {})[0];
    EXPECT_EQ(textAt(p, 25, 80 + 20 * c.line), QString::fromUtf8(c.text));
}

void revaluation(DetailInputs& in)
{
    in.tab = 0;
    in.indiceCV = false;
    in.intLegNo = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintParameters,
    ::testing::Values(
        ParameterCase{"IndexCostOfLiving", [](DetailInputs& in) { revaluation(in); in.indiceCV = true; }, 0,
                      "Indice utilizzato: indice del costo della vita"},
        ParameterCase{"IndexScalaMobile", [](DetailInputs& in) { revaluation(in); in.indiceSM = true; }, 0,
                      "Indice utilizzato: indice della scala mobile"},
        ParameterCase{"IndexValueOfMoney", [](DetailInputs& in) { revaluation(in); }, 0,
                      "Indice utilizzato: indice del valore della moneta"},
        ParameterCase{"LegalInterestCalculated", [](DetailInputs& in) { revaluation(in); in.intLegCalc = true; }, 1,
                      "Interesse legale: calcolato sul capitale interamente rivalutato"},
        ParameterCase{"CommercialYear", [](DetailInputs& in) { in.annoCivile = false; }, 0,
                      "Durata dell'anno: 360 giorni (anno commerciale)"},
        ParameterCase{"Quarterly", [](DetailInputs& in) { in.anatoNoCalc = false; in.anatoCalc3 = true; }, 1,
                      "Anatocismo: ricapitalizzazione su base trimestrale"},
        ParameterCase{"HalfYearly", [](DetailInputs& in) { in.anatoNoCalc = false; in.anatoCalc6 = true; }, 1,
                      "Anatocismo: ricapitalizzazione su base semestrale"},
        ParameterCase{"Yearly", [](DetailInputs& in) { in.anatoNoCalc = false; in.anatoCalc12 = true; }, 1,
                      "Anatocismo: ricapitalizzazione su base annuale"},
        ParameterCase{"MaggiorDannoCostOfLiving",
                      [](DetailInputs& in) { in.mDannoNoCalc = false; in.mDannoCalc = true; }, 2,
                      "Maggior danno: calcolato sulla base dell'indice ISTAT del costo della vita"},
        ParameterCase{"MaggiorDannoScalaMobile",
                      [](DetailInputs& in) { in.mDannoNoCalc = false; in.mDannoCalcSM = true; }, 2,
                      "Maggior danno: calcolato sulla base dell'indice ISTAT della scala mobile"},
        ParameterCase{"FixedRate", [](DetailInputs& in) { in.tab = 2; in.tassoInt = 0; }, 3,
                      "Tasso utilizzato: Tasso fisso"},
        ParameterCase{"ReferenceRate", [](DetailInputs& in) { in.tab = 2; in.tassoInt = 2; }, 3,
                      "Tasso utilizzato: Tasso Ufficiale di Riferimento (ex Tasso Ufficiale di sconto)"},
        ParameterCase{"UnknownRateKind", [](DetailInputs& in) { in.tab = 2; in.tassoInt = 5; }, 3,
                      "Tasso utilizzato: "},
        ParameterCase{"ConventionalTitle", [](DetailInputs& in) { in.tab = 2; }, -2,
                      "Calcolo dell'interesse convenzionale"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PagingCase {
    const char* name;
    double lineHeight;
    int rows;
    std::vector<int> rowsPerPage;
};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class PrintPaging : public ::testing::TestWithParam<PagingCase> {};

// Page 1 takes rows from y 400 to 760, every later page from y 40 to 760,
// spaced by the line height: no row lost, above the page, or printed twice.
TEST_P(PrintPaging, RowsFillEachPageDownToTheBottom)
{
    const PagingCase& c = GetParam();
    PrintGeometry g;
    g.lineHeight = c.lineHeight;
    const std::vector<PrintPage> pages = detail::printPages(euroInterest(), rowsList(c.rows), g);
    const auto positions = rowPositions(pages);
    std::vector<int> counts;
    for (const auto& page : positions)
        counts.push_back(static_cast<int>(page.size()));
    EXPECT_EQ(counts, c.rowsPerPage);

    for (std::size_t p = 0; p < positions.size(); ++p) {
        const double top = p == 0 ? 400 : 40;
        for (std::size_t i = 0; i < positions[p].size(); ++i) {
            EXPECT_EQ(positions[p][i], top + static_cast<double>(i) * c.lineHeight)
                << "page " << p << " row " << i;
        }
        if (!positions[p].empty()) {
            EXPECT_LE(positions[p].back(), 760);
        }
    }
    std::set<QString> seen;
    for (const PrintPage& page : pages)
        for (const PrintItem& item : page)
            if (item.x == 25 && item.text.startsWith(QLatin1Char('R')) && item.text.size() == 5) {
                EXPECT_TRUE(seen.insert(item.text).second) << item.text.toStdString();
            }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.rows));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPaging,
    ::testing::Values(PagingCase{"Empty", 12, 0, {0}},
                      PagingCase{"ExactlyFirstPage", 12, 31, {31}},
                      PagingCase{"OneMoreThanFirstPage", 12, 32, {31, 1}},
                      PagingCase{"ThreePagesAt12", 12, 31 + 61 + 5, {31, 61, 5}},
                      PagingCase{"FullSecondPageNoBlankThird", 12, 31 + 61, {31, 61}},
                      PagingCase{"TallerLines14", 14, 100, {26, 52, 22}},
                      PagingCase{"ShorterLines11", 11, 100, {33, 66, 1}},
                      PagingCase{"VeryTallLines40", 40, 30, {10, 19, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintPaging, LaterPagesCarryRowsOnly)
{
    const std::vector<PrintPage> pages = detail::printPages(euroInterest(), rowsList(40), {});
    ASSERT_EQ(pages.size(), 2u);
    for (const PrintItem& item : pages[1])
        EXPECT_GE(item.y, 40);
    EXPECT_EQ(pages[1].size(), 9u * 8u);
}

TEST(PrintPaging, AShortPaperMovesTheBottomUp)
{
    PrintGeometry g;
    g.bottom = 700;
    EXPECT_EQ(g.firstPageRows(), 26);
    EXPECT_EQ(g.laterPageRows(), 56);
}

// Every character 6 points wide, bold ones 7: enough to make the layout's
// own positions too close for these texts.
double fakeWidth(const QString& text, bool bold) { return text.size() * (bold ? 7.0 : 6.0); }

TEST(PrintLayout, WithoutWidthsTheLayoutsOwnPositions)
{
    const PrintPage p = detail::printPages(euroInterest(), rowsList(1), {})[0];
    for (int c = 0; c < 8; ++c)
        EXPECT_NE(at(p, 25 + 60 * c, 400), nullptr) << c;
    EXPECT_NE(at(p, 225, 200), nullptr);
    EXPECT_NE(at(p, 295, 200), nullptr);
}

TEST(PrintLayout, WideTextsPushTheNextColumnRightAndNothingOverlaps)
{
    DetailInputs in = euroInterest();
    in.capitale = QStringLiteral("999.999.999,99");
    in.stTotInter = QStringLiteral("594.880.986,89");
    in.stTotComp = QStringLiteral("1.594.880.986,88");
    DetailList list = rowsList(3);
    list.rows[1][5] = QStringLiteral("123.456.789.012,34");
    PrintGeometry g;
    g.textWidth = fakeWidth;
    const std::vector<PrintPage> pages = detail::printPages(in, list, g);
    ASSERT_EQ(pages.size(), 1u);

    std::map<double, std::vector<const PrintItem*>> lines;
    for (const PrintItem& item : pages[0])
        lines[item.y].push_back(&item);
    for (auto& [y, items] : lines) {
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->x < b->x; });
        for (std::size_t i = 1; i < items.size(); ++i) {
            EXPECT_GE(items[i]->x, items[i - 1]->x + fakeWidth(items[i - 1]->text, items[i - 1]->bold))
                << "y " << y << ": " << items[i - 1]->text.toStdString() << " / "
                << items[i]->text.toStdString();
        }
    }
    // A column keeps one position down the page: heading and every row.
    for (const PrintItem& heading : pages[0]) {
        if (heading.y != 380)
            continue;
        for (double y : {400.0, 412.0, 424.0})
            EXPECT_NE(at(pages[0], heading.x, y), nullptr) << heading.text.toStdString();
    }
    // Columns that fit keep their own positions.
    EXPECT_NE(at(pages[0], 25, 400), nullptr);
    EXPECT_NE(at(pages[0], 85, 400), nullptr);
}

// ---------------------------------------------------------------------------
// A real printout into a PDF, read back page by page.

QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST(PrintPdf, EveryRowOnceAndPagesBreakByTheMeasuredLineHeight)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dettaglio.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));

    const PrintGeometry g = detail::measureGeometry(printer);
    EXPECT_GE(g.lineHeight, 10);
    EXPECT_LE(g.lineHeight, 14);
    const int rows = g.firstPageRows() + g.laterPageRows() + 3;
    detail::printDetail(printer, euroInterest(), rowsList(rows));

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Calcolo dell'interesse legale")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Importo in Lire")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1.936.270")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Int.accum.")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Parametri")));

    const QRegularExpression rowId(QStringLiteral("\\bR(\\d{4})\\b"));
    std::map<int, int> seen;
    std::vector<int> perPage;
    for (const QString& page : pages) {
        int n = 0;
        for (auto m = rowId.globalMatch(page); m.hasNext();) {
            ++seen[m.next().captured(1).toInt()];
            ++n;
        }
        perPage.push_back(n);
    }
    EXPECT_EQ(perPage, (std::vector<int>{g.firstPageRows(), g.laterPageRows(), 3}));
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(rows));
    for (const auto& [id, count] : seen)
        EXPECT_EQ(count, 1) << "row " << id;
}

} // namespace
