// The printed detail: the first page's blocks, the amounts in both
// currencies, and the page layout of the rows for any line height; then a
// real PDF read back with pdftotext.
#include "detail/DetailPrint.h"
#include "detail/DetailReport.h"
#include "detail/DetailRows.h"
#include "platform/WholeFile.h"
#include "tests/detail/DetailTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <functional>
#include <map>
#include <set>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using detail::PrintGeometry;
using detail::PrintItem;
using detail::PrintPage;

// Builds the interest detail's column layout with count rows of eight cells. Only the first cell
// varies, so rowPositions and the PDF checks can find and count each row by its id.
DetailList rowsList(int count)
{
    DetailList list = interestDetailLayout();
    for (int i = 0; i < count; ++i) {
        // Distinct first cells: "R0001", "R0002", ...
        const QString id = QStringLiteral("R%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        // The same amounts on every row; "60,27" is the ordinary width that PrintFit compares
        // against.
        list.rows.push_back({id, "31/03/2021", "10.000,00", "5 %", "44", "0,00", "60,27", "60,27"});
    }
    return list;
}

// Inputs for a legal-interest detail of 1.000,00 from 15/02/2021 to 10/11/2021. The result texts
// are set directly, so the printed first page can be checked without running a calculation.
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
    // Coordinates are compared exactly, so a caller must pass the very values the layout uses,
    // such as 25 + 60 × column.
    for (const PrintItem& item : page)
        if (item.x == x && item.y == y)
            return &item;
    // nullptr lets a test assert that nothing at all is drawn at a place.
    return nullptr;
}

QString textAt(const PrintPage& page, double x, double y)
{
    // Gives an empty string when nothing is drawn there, so a text check fails with a readable
    // value instead of dereferencing null.
    const PrintItem* item = at(page, x, y);
    return item ? item->text : QString();
}

// y of every row's first cell, page by page.
std::vector<std::vector<double>> rowPositions(const std::vector<PrintPage>& pages)
{
    // One inner vector per page, including a page that holds no rows.
    std::vector<std::vector<double>> out;
    for (const PrintPage& page : pages) {
        out.emplace_back();
        // Row ids are the only texts at x 25 that start with R and have five characters, like
        // "R0001". Headings such as "Risultati" are longer and so are skipped.
        for (const PrintItem& item : page)
            if (item.x == 25 && item.text.startsWith(QLatin1Char('R')) && item.text.size() == 5)
                out.back().push_back(item.y);
    }
    return out;
}

TEST(PrintLayout, FirstPageBlocks)
{
    // No rows, so the single page holds only the first page's blocks and the list headings.
    const std::vector<PrintPage> pages = detail::printPages(euroInterest(), rowsList(0), {});
    ASSERT_EQ(pages.size(), 1u);
    const PrintPage& p = pages[0];
    // Lines are 20 points apart from y 40: the title, Parametri at 60, and one parameter per line
    // from 80.
    EXPECT_EQ(textAt(p, 25, 40), "Calcolo dell'interesse legale");
    EXPECT_TRUE(at(p, 25, 40)->bold);
    EXPECT_EQ(textAt(p, 25, 60), "Parametri");
    EXPECT_EQ(textAt(p, 25, 80), "Durata dell'anno: 365 giorni (anno civile)");
    EXPECT_EQ(textAt(p, 25, 100), "Anatocismo: non calcolato");
    EXPECT_EQ(textAt(p, 25, 120), "Maggior danno: non calcolato");
    // Legal interest prints no rate line; the line at y 140 belongs to conventional interest, as
    // ConventionalAndInverseParameters shows.
    EXPECT_EQ(at(p, 25, 140), nullptr);
    EXPECT_EQ(textAt(p, 25, 180), "Importi");
    // The amount blocks use x 95 for the start date, 155 for Euro, 225 for Lire and 295 for the
    // end date.
    EXPECT_EQ(textAt(p, 155, 200), "Importo in Euro");
    EXPECT_TRUE(at(p, 155, 200)->bold && at(p, 155, 200)->underline);
    EXPECT_EQ(textAt(p, 95, 220), "15/02/2021");
    EXPECT_EQ(textAt(p, 155, 220), "1.000,00");
    // The Lire figures are the Euro ones × 1936,27: 1.000,00 gives 1.936.270, 100,00 gives
    // 193.627, and the total 1.100,00 at y 320 gives 2.129.897.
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
    // Eight list headings at y 380, 60 points apart from x 25 (25, 85, …, 445), each underlined
    // and not bold.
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
    // With valuta 1 the capital is read as Lire: 1.000.000 / 1936,27 = 516,456…, printed in the
    // Euro column as 516,46, while the Lire column keeps 1.000.000.
    in.valuta = 1;
    in.capitale = QStringLiteral("1.000.000");
    const PrintPage p = detail::printPages(in, rowsList(0), {})[0];
    EXPECT_EQ(textAt(p, 155, 220), "516,46");
    EXPECT_EQ(textAt(p, 225, 220), "1.000.000");
}

TEST(PrintLayout, RevaluationPrintsSixColumnsAndKeepsANegativeSign)
{
    // Built from default inputs rather than from euroInterest: tab 0 with the cost-of-living index
    // and legal interest not calculated.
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
    // revaluationList gives the list its own column layout, which has six columns.
    const PrintPage p = detail::printPages(in, detail::revaluationList(in), {})[0];
    EXPECT_EQ(textAt(p, 25, 40), "Rivalutazione secondo indici ISTAT");
    EXPECT_EQ(textAt(p, 25, 80), "Indice utilizzato: indice del costo della vita");
    EXPECT_EQ(textAt(p, 25, 100), "Interesse legale: non calcolato");
    // The negative result keeps its sign in Lire: -10,00 × 1936,27 = -19.362,7, printed as
    // -19.363.
    EXPECT_EQ(textAt(p, 225, 280), "-19.363");
    EXPECT_EQ(textAt(p, 155, 300), "0");
    EXPECT_EQ(textAt(p, 225, 300), "0");
    EXPECT_EQ(textAt(p, 25, 320), "Totale");
    EXPECT_EQ(textAt(p, 325, 380), "Interessi");
    // No seventh heading at x 385: the six columns end at x 325.
    EXPECT_EQ(at(p, 385, 380), nullptr);
    // The first list row sits at y 400, right under the headings.
    EXPECT_EQ(textAt(p, 325, 400), "0");
}

TEST(PrintLayout, ConventionalAndInverseParameters)
{
    DetailInputs in = euroInterest();
    // tab 2 is conventional interest; its rate kind tassoInt 1 is named on the fourth parameter
    // line, y 140.
    in.tab = 2;
    in.tassoInt = 1;
    EXPECT_EQ(textAt(detail::printPages(in, rowsList(0), {})[0], 25, 140),
              "Tasso utilizzato: Prime Rate interbancario");

    DetailInputs inv;
    // tab 3 is the inverse calculation; annoCivile false selects the 360-day year.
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
    // The inverse detail prints no line at y 120.
    EXPECT_EQ(at(p, 25, 120), nullptr);
    EXPECT_EQ(textAt(p, 25, 280), "Capitale finale");
    // The final capital 1.100,00 is shown in Lire as 2.129.897.
    EXPECT_EQ(textAt(p, 225, 280), "2.129.897");
    // Nothing is drawn at y 300 in either column.
    EXPECT_EQ(at(p, 25, 300), nullptr);
    EXPECT_EQ(at(p, 155, 300), nullptr);
    EXPECT_EQ(textAt(p, 25, 320), "Tasso di interesse");
    EXPECT_EQ(textAt(p, 155, 320), "10,00 %");
    // The rate found is shown in the Euro column only, with no Lire figure.
    EXPECT_EQ(at(p, 225, 320), nullptr);
}

// Every option text of the parameter lines, for the options it names.
struct ParameterCase {
    // Used for the test name's suffix and for the failure output.
    const char* name;
    // Changes euroInterest's inputs to select the options the case names.
    std::function<void(DetailInputs&)> set;
    int line; // 0 to 3: y 80, 100, 120, 140
    const char* text;
};

// gtest calls PrintTo to show a parameter in its output; printing only the name keeps the
// std::function out of it.
void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.name; }

class PrintParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(PrintParameters, OptionTextFollowsItsCaption)
{
    const ParameterCase& c = GetParam();
    DetailInputs in = euroInterest();
    c.set(in);
    const PrintPage p = detail::printPages(in, rowsList(0), {})[0];
    // The line lands at y 80 + 20 × line: 3 gives 140, and ConventionalTitle's -2 gives 40, the
    // title line.
    EXPECT_EQ(textAt(p, 25, 80 + 20 * c.line), QString::fromUtf8(c.text));
}

// Turns the inputs into a revaluation and clears indiceCV and intLegNo, so each case sets only the
// flag it names. With no index flag set, the value-of-money index is printed.
void revaluation(DetailInputs& in)
{
    in.tab = 0;
    in.indiceCV = false;
    in.intLegNo = false;
}

// The last lambda turns each case's name into the test's suffix.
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

// rows is the list length; rowsPerPage is the expected number of rows on each printed page, in
// order.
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
    // Default geometry except for the line height, which decides how many rows each page holds.
    PrintGeometry g;
    g.lineHeight = c.lineHeight;
    const std::vector<PrintPage> pages = detail::printPages(euroInterest(), rowsList(c.rows), g);
    const auto positions = rowPositions(pages);
    std::vector<int> counts;
    for (const auto& page : positions)
        counts.push_back(static_cast<int>(page.size()));
    // Worked counts: at 12 points page 1 holds (760 − 400) / 12 + 1 = 31 rows and each later page
    // (760 − 40) / 12 + 1 = 61. At 14 points these become 26 and 52, so 100 rows print as 26, 52
    // and 22.
    EXPECT_EQ(counts, c.rowsPerPage);

    for (std::size_t p = 0; p < positions.size(); ++p) {
        const double top = p == 0 ? 400 : 40;
        for (std::size_t i = 0; i < positions[p].size(); ++i) {
            // Each row lies exactly one line height below the one before it, counted from the
            // page's top, so there is no gap and no overlap.
            EXPECT_EQ(positions[p][i], top + static_cast<double>(i) * c.lineHeight)
                << "page " << p << " row " << i;
        }
        if (!positions[p].empty()) {
            // The last row may sit on the bottom line but never below it.
            EXPECT_LE(positions[p].back(), 760);
        }
    }
    // A row printed twice anywhere makes insert return false.
    std::set<QString> seen;
    for (const PrintPage& page : pages)
        for (const PrintItem& item : page)
            if (item.x == 25 && item.text.startsWith(QLatin1Char('R')) && item.text.size() == 5) {
                EXPECT_TRUE(seen.insert(item.text).second) << item.text.toStdString();
            }
    // Together with the uniqueness check, this means every row was printed exactly once.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.rows));
}

// "Empty" still yields one page. 92 rows fill two pages exactly with no blank third. At 11 points,
// 100 rows leave 1 for page 3 after 33 and 66; at 40 points, 30 rows leave 1 after 10 and 19.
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
    // 40 rows at the default 12 points: 31 on the first page, 9 on the second.
    const std::vector<PrintPage> pages = detail::printPages(euroInterest(), rowsList(40), {});
    ASSERT_EQ(pages.size(), 2u);
    for (const PrintItem& item : pages[1])
        EXPECT_GE(item.y, 40);
    // Nine rows of eight cells and nothing more: the headings are not repeated either.
    EXPECT_EQ(pages[1].size(), 9u * 8u);
}

TEST(PrintPaging, AShortPaperMovesTheBottomUp)
{
    PrintGeometry g;
    // A bottom at 700 gives (700 − 400) / 12 + 1 = 26 and (700 − 40) / 12 + 1 = 56 at the default
    // 12-point line.
    g.bottom = 700;
    EXPECT_EQ(g.firstPageRows(), 26);
    EXPECT_EQ(g.laterPageRows(), 56);
}

// Every character 6 points wide, bold ones 7: enough to make the layout's
// own positions too close for these texts.
double fakeWidth(const QString& text, bool bold) { return text.size() * (bold ? 7.0 : 6.0); }

TEST(PrintLayout, WithoutWidthsTheLayoutsOwnPositions)
{
    // The default geometry has no textWidth, so nothing is measured and every column stays on its
    // fixed x.
    const PrintPage p = detail::printPages(euroInterest(), rowsList(1), {})[0];
    for (int c = 0; c < 8; ++c)
        EXPECT_NE(at(p, 25 + 60 * c, 400), nullptr) << c;
    // The Lire and end-date headings at y 200 keep x 225 and 295.
    EXPECT_NE(at(p, 225, 200), nullptr);
    EXPECT_NE(at(p, 295, 200), nullptr);
}

TEST(PrintLayout, WideTextsPushTheNextColumnRightAndNothingOverlaps)
{
    DetailInputs in = euroInterest();
    // At 6 points a character, these amounts are far wider than the 60- and 70-point steps between
    // the layout's own columns.
    in.capitale = QStringLiteral("999.999.999,99");
    in.stTotInter = QStringLiteral("594.880.986,89");
    in.stTotComp = QStringLiteral("1.594.880.986,88");
    DetailList list = rowsList(3);
    // One list cell much wider than the rest, in the sixth column of the second row.
    list.rows[1][5] = QStringLiteral("123.456.789.012,34");
    PrintGeometry g;
    g.textWidth = fakeWidth;
    const std::vector<PrintPage> pages = detail::printPages(in, list, g);
    ASSERT_EQ(pages.size(), 1u);

    // Items are grouped by y, so each printed line is checked on its own.
    std::map<double, std::vector<const PrintItem*>> lines;
    for (const PrintItem& item : pages[0])
        lines[item.y].push_back(&item);
    for (auto& [y, items] : lines) {
        std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->x < b->x; });
        for (std::size_t i = 1; i < items.size(); ++i) {
            // Each item must start at or after the end of the one to its left, measured with the
            // same fakeWidth the layout was given.
            EXPECT_GE(items[i]->x, items[i - 1]->x + fakeWidth(items[i - 1]->text, items[i - 1]->bold))
                << "y " << y << ": " << items[i - 1]->text.toStdString() << " / "
                << items[i]->text.toStdString();
        }
    }
    // A column keeps one position down the page: heading and every row.
    for (const PrintItem& heading : pages[0]) {
        // Only the headings are used; rows follow 12 points apart from y 400, so each heading's x
        // must hold an item at 400, 412 and 424.
        if (heading.y != 380)
            continue;
        for (double y : {400.0, 412.0, 424.0})
            EXPECT_NE(at(pages[0], heading.x, y), nullptr) << heading.text.toStdString();
    }
    // Columns that fit keep their own positions.
    EXPECT_NE(at(pages[0], 25, 400), nullptr);
    // The first two columns hold only short texts, so they keep x 25 and 85.
    EXPECT_NE(at(pages[0], 85, 400), nullptr);
}

// ---------------------------------------------------------------------------
// A real printout into a PDF, read back page by page.

QStringList pdfPages(const QString& pdf)
{
    // pdftotext -layout keeps each page's text in its printed places and writes it to standard
    // output, named "-".
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Gives an empty list on timeout, a nonzero exit or a pdftotext that cannot be started, so the
    // callers' page-count asserts fail.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // pdftotext ends each page with a form feed, including the last one.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    // That final form feed leaves an empty last piece, which is dropped so the count equals the
    // pages.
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

    // measureGeometry takes the line height from this printer, so the page capacities used below
    // are those of this A4 PDF.
    const PrintGeometry g = detail::measureGeometry(printer);
    EXPECT_GE(g.lineHeight, 10);
    EXPECT_LE(g.lineHeight, 14);
    // Two full pages and 3 rows on a third.
    const int rows = g.firstPageRows() + g.laterPageRows() + 3;
    detail::printDetail(printer, euroInterest(), rowsList(rows));

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Calcolo dell'interesse legale")));
    // The capital is given in Euro, yet page 1 also carries the Lire heading and the Lire capital
    // 1.936.270.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Importo in Lire")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1.936.270")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Int.accum.")));
    // Page 2 carries only rows, not page 1's parameter block.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Parametri")));

    // Each id is R with four digits, as rowsList writes them; \b keeps longer numbers from
    // matching.
    const QRegularExpression rowId(QStringLiteral("\\bR(\\d{4})\\b"));
    std::map<int, int> seen;
    std::vector<int> perPage;
    for (const QString& page : pages) {
        int n = 0;
        for (auto m = rowId.globalMatch(page); m.hasNext();) {
            // Counts each id across all pages, and the ids found on the current page.
            ++seen[m.next().captured(1).toInt()];
            ++n;
        }
        perPage.push_back(n);
    }
    // The rows per page follow the measured capacities: a full first page, a full second and 3
    // rows.
    EXPECT_EQ(perPage, (std::vector<int>{g.firstPageRows(), g.laterPageRows(), 3}));
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(rows));
    // Each id is found exactly once: none lost, none doubled.
    for (const auto& [id, count] : seen)
        EXPECT_EQ(count, 1) << "row " << id;
}

// ---------------------------------------------------------------------------
// Columns kept inside the paper.

struct Fitted {
    std::vector<PrintItem> headings; // y 380, left to right
    // Taken from the leftmost heading; stays 0 when no heading is found.
    double pointSize = 0;
};

// Collects page 1's list headings, sorted from left to right, and the point size they were drawn
// at, which the fit test compares with the normal font size.
Fitted listHeadings(const PrintPage& page)
{
    Fitted f;
    for (const PrintItem& item : page)
        if (item.y == 380)
            f.headings.push_back(item);
    std::sort(f.headings.begin(), f.headings.end(),
              [](const PrintItem& a, const PrintItem& b) { return a.x < b.x; });
    // Guards front() on a page without headings.
    if (!f.headings.empty())
        f.pointSize = f.headings.front().pointSize;
    return f;
}

struct FitCase {
    const char* name;
    QString widest; // the text of every amount column of one row
    // True where the right edge changes nothing, so every position must equal the unbounded
    // layout's.
    bool sameAsUnbounded;
    // True where the list's texts must be drawn below printFontPointSize.
    bool smaller;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class PrintFit : public ::testing::TestWithParam<FitCase> {};

// A detail that fits keeps the layout it always had; one that does not is
// drawn back from the right edge, and only when that is not enough are the
// list's texts made smaller. Either way no text runs into the next or past
// the edge.
TEST_P(PrintFit, ListColumnsStayInsideThePaper)
{
    const FitCase& c = GetParam();
    DetailList list = rowsList(2);
    // The wide text fills every amount column of the second row: the third, sixth, seventh and
    // eighth.
    for (int col : {2, 5, 6, 7})
        list.rows[1][col] = c.widest;
    // No right edge: columns are pushed only by their measured widths.
    PrintGeometry unbounded;
    unbounded.textWidth = fakeWidth;
    PrintGeometry paper = unbounded;
    // A right edge at 540 points.
    paper.right = 540;

    // The same inputs laid out twice, without and with the edge, for comparison.
    const PrintPage free = detail::printPages(euroInterest(), list, unbounded)[0];
    const PrintPage page = detail::printPages(euroInterest(), list, paper)[0];
    const Fitted f = listHeadings(page);
    ASSERT_EQ(f.headings.size(), 8u);
    // The font shrinks only in the case that expects it.
    EXPECT_EQ(f.pointSize < detail::printFontPointSize, c.smaller);
    if (c.sameAsUnbounded) {
        // Same item count and the same order, so items are compared index by index.
        ASSERT_EQ(free.size(), page.size());
        for (std::size_t i = 0; i < page.size(); ++i) {
            EXPECT_EQ(page[i].x, free[i].x) << page[i].text.toStdString();
            EXPECT_EQ(page[i].pointSize, detail::printFontPointSize);
        }
    }
    // Every list text, at its own size, ends before the next column and the edge.
    const double k = f.pointSize / detail::printFontPointSize;
    for (const PrintItem& item : page) {
        // Page 1's blocks above the headings are not part of the list.
        if (item.y < 380)
            continue;
        // The next column is the first heading to the right of the item; the last column ends at
        // the paper's edge.
        const auto next = std::find_if(f.headings.begin(), f.headings.end(),
                                       [&](const PrintItem& h) { return h.x > item.x; });
        const double limit = next == f.headings.end() ? paper.right : next->x;
        // Headings and rows alike are measured as not bold.
        EXPECT_LE(item.x + fakeWidth(item.text, false) * k, limit) << item.text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFit,
    ::testing::Values(FitCase{"Ordinary", QStringLiteral("60,27"), true, false},
                      // Pushed past the edge by the column fit: drawn back left.
                      FitCase{"DrawnBack", QStringLiteral("1.234.567,89"), false, false},
                      // The longest texts of the currency type: a smaller font.
                      FitCase{"LongestAmounts", QStringLiteral("-922.337.203.685.477,58"), false,
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Pages chosen in the print dialog.

TEST(PrintRange, PagesFollowTheRangeAndTheOrderChosen)
{
    struct Case {
        const char* name;
        int count;
        std::vector<std::pair<int, int>> ranges;
        bool lastFirst;
        std::vector<int> pages;
    };
    // An empty range means every page. A range running past the end is cut at the last page, and
    // one wholly beyond it gives nothing: with 3 pages, 2–7 prints indices 1 and 2.
    const Case cases[] = {
        {"all", 4, {}, false, {0, 1, 2, 3}},
        {"all reversed", 4, {}, true, {3, 2, 1, 0}},
        {"2 to 3 of 9", 9, {{2, 3}}, false, {1, 2}},
        {"2 to 3 reversed", 9, {{2, 3}}, true, {2, 1}},
        {"two ranges", 9, {{1, 1}, {4, 5}}, false, {0, 3, 4}},
        {"range past the end", 3, {{2, 7}}, false, {1, 2}},
        {"range after the end", 3, {{5, 6}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPageRanges ranges;
        // Ranges count pages from 1, while the expected result counts them from 0.
        for (const auto& [from, to] : c.ranges)
            ranges.addRange(from, to);
        EXPECT_EQ(detail::pagesToPrint(c.count, ranges, c.lastFirst), c.pages);
    }
}

// The range the print dialog offers holds every page on any paper, however
// small, for a list of any length.
TEST(PrintRange, NoPaperGivesMorePagesThanTheDialogOffers)
{
    // From A4 down to A10, each tried upright and sideways.
    const QPageSize::PageSizeId papers[] = {QPageSize::A4, QPageSize::A6, QPageSize::A10};
    // An empty list, one row, and a list long enough for several pages.
    for (int rows : {0, 1, 200}) {
        const DetailList list = rowsList(rows);
        for (QPageSize::PageSizeId paper : papers) {
            for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
                // orientation converts to its enum value, which is nonzero only for Landscape.
                SCOPED_TRACE(testing::Message() << rows << " rows, paper " << paper << ", "
                                                << (orientation ? "landscape" : "portrait"));
                QPrinter printer(QPrinter::HighResolution);
                printer.setPageSize(QPageSize(paper));
                printer.setPageOrientation(orientation);
                // mostPages takes the list alone, with no printer, so it is one bound that must
                // hold for every paper and orientation.
                EXPECT_LE(detail::pageCount(printer, euroInterest(), list), detail::mostPages(list));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Real PDFs read back with pdftotext's word boxes.

struct PdfWord {
    // The page the word was found on, counted from 1.
    int page = 0;
    // Left edge of the word's box, in the points pdftotext reports.
    double xMin = 0;
    // Right edge of the word's box.
    double xMax = 0;
    QString text;
};

struct PdfText {
    // The width of the last page read.
    double pageWidth = 0;
    // The number of page elements read.
    int pages = 0;
    std::vector<PdfWord> words;
};

// Reads pdftotext -bbox output, an XHTML document with a page element per page and a word element
// per word with its box. It gives an empty result when pdftotext fails or times out.
PdfText pdfWords(const QString& pdf)
{
    PdfText out;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return out;
    QXmlStreamReader xml(p.readAllStandardOutput());
    // Every start element is examined; all other tokens are skipped.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            // The page is counted before its words are read, so each word gets a page number
            // counted from 1.
            ++out.pages;
            out.pageWidth = xml.attributes().value(QLatin1String("width")).toDouble();
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            w.page = out.pages;
            w.xMin = xml.attributes().value(QLatin1String("xMin")).toDouble();
            w.xMax = xml.attributes().value(QLatin1String("xMax")).toDouble();
            // readElementText consumes the text up to the word's end tag, leaving the reader past
            // it.
            w.text = xml.readElementText();
            out.words.push_back(w);
        }
    }
    return out;
}

// Sends the printer's output to pdf on the given paper, which is A4 unless another is passed.
void toPdf(QPrinter& printer, const QString& pdf, QPageSize::PageSizeId size = QPageSize::A4)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(size));
}

// 100.000.000,00 at a fixed 20 % capitalised yearly from 1950 to 2024: the
// amounts grow to fifteen digits.
DetailInputs largeFixedRate()
{
    DetailInputs in = detailtest::interestInputs(2, 0, QStringLiteral("01/01/1950"),
                                                 QStringLiteral("31/12/2024"),
                                                 QStringLiteral("100.000.000,00"), 12);
    in.tassoFisso = QStringLiteral("20");
    // Only the list's figures are checked here; page 1's totals are set to "1".
    in.stTotInter = QStringLiteral("1");
    in.stMDanno = QStringLiteral("0");
    in.stTotComp = QStringLiteral("1");
    return in;
}

// The longest texts the currency type allows, in every amount of page 1 and
// of the list.
std::pair<DetailInputs, DetailList> longestAmounts()
{
    // Put into every amount of page 1 except the capital, and into the third, sixth, seventh and
    // eighth columns of all 40 rows.
    const QString longest = QStringLiteral("-922.337.203.685.477,58");
    DetailInputs in = euroInterest();
    // The capital keeps a long positive amount.
    in.capitale = QStringLiteral("999.999.999,99");
    in.stTotInter = longest;
    in.stMDanno = longest;
    in.stTotComp = longest;
    DetailList list = rowsList(40);
    for (QStringList& row : list.rows)
        for (int col : {2, 5, 6, 7})
            row[col] = longest;
    return {in, list};
}

struct PaperCase {
    const char* name;
    QPageSize::PageSizeId size;
    bool longest; // the longest amounts, or the large fixed-rate detail
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

class PrintPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PrintPaper, EveryFigureIsPrintedWholeInsideThePrintableArea)
{
    const PaperCase& c = GetParam();
    DetailInputs in;
    DetailList list;
    if (c.longest) {
        std::tie(in, list) = longestAmounts();
    } else {
        in = largeFixedRate();
        // fixedRateList computes the list from the inputs: 75 rows, one for each year from 1950 to
        // 2024.
        list = detail::fixedRateList(in);
        ASSERT_EQ(list.rows.size(), 75u);
        // The first year's accumulated interest: 20 % of 100.000.000,00 is 20.000.000,00, and for
        // 364 of 365 days it is 19.945.205,48.
        ASSERT_EQ(list.rows[0][7], QStringLiteral("19.945.205,48"));
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dettaglio.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, pdf, c.size);
    // printDetail measures the printer itself; the geometry is not passed in.
    ASSERT_EQ(detail::printDetail(printer, in, list), detail::PrintOutcome::Printed);

    const PdfText text = pdfWords(pdf);
    ASSERT_FALSE(text.words.empty());
    // The printable area in points, the unit of pdftotext's boxes. Half a point of slack allows
    // for rounding.
    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
    for (const PdfWord& w : text.words) {
        EXPECT_GE(w.xMin, printable.left() - 0.5) << w.text.toStdString();
        EXPECT_LE(w.xMax, printable.right() + 0.5) << w.text.toStdString() << " page " << w.page;
    }
    // Every cell without a blank is found as one whole word, as often as the
    // list holds it.
    std::map<QString, int> words;
    // How many times each word was found, across all pages.
    for (const PdfWord& w : text.words)
        ++words[w.text];
    std::map<QString, int> cells;
    for (const QStringList& row : list.rows)
        for (const QString& cell : row)
            if (!cell.contains(QLatin1Char(' ')))
                ++cells[cell];
    // At least as often, not exactly: the same text can also appear on page 1 or in another
    // column.
    for (const auto& [cell, count] : cells)
        EXPECT_GE(words[cell], count) << cell.toStdString();
}

// Letter is wider and shorter than A4, so both edges of the printable area are tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintPaper,
    ::testing::Values(PaperCase{"A4LargeFixedRate", QPageSize::A4, false},
                      PaperCase{"LetterLargeFixedRate", QPageSize::Letter, false},
                      PaperCase{"A4LongestAmounts", QPageSize::A4, true},
                      PaperCase{"LetterLongestAmounts", QPageSize::Letter, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Searching the PDF finds the words as they are written: no ligatures.
TEST(PrintPdf, TextsAreFoundAsWritten)
{
    DetailInputs reference = euroInterest();
    reference.tab = 2;
    // tassoInt 2 prints the reference-rate caption, which holds "Ufficiale".
    reference.tassoInt = 2;
    DetailInputs inverse = euroInterest();
    inverse.tab = 3;
    inverse.capFinale = QStringLiteral("1.100,00");
    DetailInputs revaluation = euroInterest();
    revaluation.tab = 0;
    // Each word holds "ffi", "fi" or "ff", letter pairs a font may draw as one ligature glyph that
    // a text search would then miss.
    const std::pair<DetailInputs, QString> cases[] = {
        {reference, QStringLiteral("Ufficiale")},
        {inverse, QStringLiteral("finale")},
        {revaluation, QStringLiteral("Coeff.rival.")},
    };
    for (const auto& [in, word] : cases) {
        SCOPED_TRACE(word.toStdString());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("dettaglio.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, pdf);
        // A revaluation takes its own six-column list; the other details take one ordinary row.
        const DetailList list =
            in.tab == 0 ? detail::revaluationList(in) : rowsList(1);
        ASSERT_EQ(detail::printDetail(printer, in, list), detail::PrintOutcome::Printed);
        const QStringList pages = pdfPages(pdf);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages[0].contains(word)) << pages[0].toStdString();
    }
}

// First row printed on each page of the PDF.
std::vector<QString> firstRowOfEachPage(const QString& pdf)
{
    std::vector<QString> firsts;
    const QRegularExpression rowId(QStringLiteral("\\bR\\d{4}\\b"));
    for (const QString& page : pdfPages(pdf)) {
        const QRegularExpressionMatch m = rowId.match(page);
        // A page without rows gets an empty string, keeping one entry per page.
        firsts.push_back(m.hasMatch() ? m.captured(0) : QString());
    }
    return firsts;
}

TEST(PrintPdf, OnlyThePagesChosenInTheChosenOrder)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("dettaglio.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, pdf);
    const PrintGeometry g = detail::measureGeometry(printer);
    // Exactly four pages: a full first page and three full later pages.
    const DetailList list = rowsList(g.firstPageRows() + 3 * g.laterPageRows());
    ASSERT_EQ(detail::pageCount(printer, euroInterest(), list), 4);
    // The ids that start pages 2 and 3: page 2 begins right after the first page's last row.
    const QString page2 = QStringLiteral("R%1").arg(g.firstPageRows() + 1, 4, 10, QLatin1Char('0'));
    const QString page3 =
        QStringLiteral("R%1").arg(g.firstPageRows() + g.laterPageRows() + 1, 4, 10, QLatin1Char('0'));

    // No ranges means every page.
    printer.setPageRanges(QPageRanges());
    printer.setPageOrder(QPrinter::LastPageFirst);
    ASSERT_EQ(detail::printDetail(printer, euroInterest(), list), detail::PrintOutcome::Printed);
    std::vector<QString> firsts = firstRowOfEachPage(pdf);
    ASSERT_EQ(firsts.size(), 4u);
    // Reversed: the third page out is page 2 and the last one out is page 1.
    EXPECT_EQ(firsts[2], page2);
    EXPECT_EQ(firsts[3], QStringLiteral("R0001"));

    // Pages 2 to 3, counted from 1.
    printer.setFromTo(2, 3);
    printer.setPageOrder(QPrinter::FirstPageFirst);
    // Each job rewrites the same PDF, so the checks read only the latest job.
    ASSERT_EQ(detail::printDetail(printer, euroInterest(), list), detail::PrintOutcome::Printed);
    EXPECT_EQ(firstRowOfEachPage(pdf), (std::vector<QString>{page2, page3}));
    // Page 1 was not printed, so its Parametri block is absent.
    EXPECT_FALSE(pdfPages(pdf).join(QString()).contains(QStringLiteral("Parametri")));

    printer.setPageOrder(QPrinter::LastPageFirst);
    ASSERT_EQ(detail::printDetail(printer, euroInterest(), list), detail::PrintOutcome::Printed);
    EXPECT_EQ(firstRowOfEachPage(pdf), (std::vector<QString>{page3, page2}));

    printer.setFromTo(7, 9);
    // Pages 7 to 9 of a four-page detail hold nothing, so printDetail reports that instead of
    // printing.
    EXPECT_EQ(detail::printDetail(printer, euroInterest(), list),
              detail::PrintOutcome::NoPageInRange);
}

// ---------------------------------------------------------------------------
// A PDF job that fails leaves no partial file and an existing file whole.

QByteArray readAll(const QString& path)
{
    // Gives an empty array when the file cannot be opened, for example when it does not exist.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using detailtest::FullDisk;

TEST(PrintPdf, AJobThatFailsLeavesNoPartialFileAndTheOldOneWhole)
{
    enum class Failure { DiskFull, TargetIsAFolder, MissingFolder };
    struct Case {
        const char* name;
        Failure failure;
        QString why; // "%1": the folder
    };
    const Case cases[] = {
        {"disk full", Failure::DiskFull, "il disco è pieno"},
        {"target is a folder", Failure::TargetIsAFolder, "%1/dettaglio.pdf è una cartella"},
        {"missing folder", Failure::MissingFolder, "la cartella %1/manca non esiste"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QString target = dir.filePath(QStringLiteral("dettaglio.pdf"));
        // Content for the disk-full case, which must be kept byte for byte.
        const QByteArray old("%PDF-1.4 la stampa di ieri");
        switch (c.failure) {
        // Only the disk-full case starts with an existing file to protect.
        case Failure::DiskFull: {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(old);
            break;
        }
        case Failure::TargetIsAFolder:
            // mkpath makes the target a folder that has a folder inside it.
            ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dettaglio.pdf/dentro")));
            break;
        case Failure::MissingFolder:
            // The target lies in a folder that does not exist.
            target = dir.filePath(QStringLiteral("manca/dettaglio.pdf"));
            break;
        }
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, target);
        detail::PrintOutcome outcome;
        QString why;
        {
            // The limit lasts only for the inner block, so the checks below read and list files
            // without it.
            std::unique_ptr<FullDisk> full;
            if (c.failure == Failure::DiskFull)
                full = std::make_unique<FullDisk>(8 * 1024);
            // 200 rows, enough for the job to exceed the 8 KiB the limit allows.
            outcome = detail::printDetail(printer, euroInterest(), rowsList(200), &why);
        }
        EXPECT_EQ(outcome, detail::PrintOutcome::Failed);
        // %1 stands for the temporary folder's path, so "%1/manca" becomes that folder's manca.
        EXPECT_EQ(why, c.why.contains(QStringLiteral("%1")) ? c.why.arg(dir.path()) : c.why);
        // printFailureMessage wraps the reason in the sentence shown to the user.
        EXPECT_EQ(detail::printFailureMessage(why),
                  QStringLiteral("Non riesco a stampare il dettaglio: ") + why + QStringLiteral("."));
        // The printer still names the target; the job does not leave it pointing elsewhere.
        EXPECT_EQ(printer.outputFileName(), target);
        if (c.failure == Failure::DiskFull) {
            EXPECT_EQ(readAll(target), old);
        }
        // Nothing half-written is left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.failure == Failure::DiskFull ? QStringList{QStringLiteral("dettaglio.pdf")}
                                                 : QStringList());
    }
}

TEST(PrintPdf, AWholeJobReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dettaglio.pdf"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 200000 bytes, far more than a five-row PDF, so any old bytes left behind would show.
        f.write(QByteArray(200000, 'x'));
    }
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, target);
    ASSERT_EQ(detail::printDetail(printer, euroInterest(), rowsList(5)),
              detail::PrintOutcome::Printed);
    const QByteArray bytes = readAll(target);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // trimmed, so a line break after %%EOF is accepted.
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    // No run of the old x bytes remains: the file was replaced whole, not just overwritten at its
    // start.
    EXPECT_FALSE(bytes.contains("xxxx"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("dettaglio.pdf")});
    EXPECT_TRUE(pdfPages(target).join(QString()).contains(QStringLiteral("R0005")));
}

// ---------------------------------------------------------------------------
// Folders that refuse new files, links and files that may not be written.

bool isWholePdfWith(const QString& path, const QString& word)
{
    const QByteArray bytes = readAll(path);
    // Whole means starting with the PDF header and ending with the %%EOF trailer, with word in the
    // text pdftotext reads back.
    return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF")
        && pdfPages(path).join(QString()).contains(word);
}

QStringList filesIn(const QString& folder)
{
    // System is included so that pipes, sockets and devices are listed too.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    // Gives 0 when stat fails.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The temporary folder of Qt (and of the system) is another while this lives.
class ScopedTempFolder {
public:
    // Saves whether TMPDIR was set and its value, then points TMPDIR at folder.
    explicit ScopedTempFolder(const QString& folder)
        : m_had(qEnvironmentVariableIsSet("TMPDIR")), m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~ScopedTempFolder()
    {
        // A TMPDIR that was unset is unset again, not left empty.
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }
    // Not copyable, since two copies would both restore TMPDIR.
    ScopedTempFolder(const ScopedTempFolder&) = delete;
    ScopedTempFolder& operator=(const ScopedTempFolder&) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The file or folder carries the immutable attribute while this lives: no
// file can be made in such a folder nor such a file written, whoever asks,
// the superuser included (who ignores permissions). False from set() where
// the filesystem or the process cannot set it.
class Immutable {
public:
    // O_RDONLY works on a folder as well as a file, and O_NONBLOCK keeps the open from waiting on
    // a pipe.
    explicit Immutable(const QString& path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK))
    {
        int flags = 0;
        // Reads the current flags and adds the immutable bit, keeping the others.
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            // m_set stays false when the open or either ioctl fails; only a true m_set makes the
            // destructor undo the bit.
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~Immutable()
    {
        int flags = 0;
        // Clears only a bit this object set, through the descriptor it has held open since
        // construction.
        if (m_set && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        // The descriptor is closed even when setting the flag failed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;
    bool set() const { return m_set; }

private:
    int m_fd = -1;
    bool m_set = false;
};

// A writable PDF in a folder where no new file can be made: no temporary file
// beside it, so the file itself is written, checked, and reported when it
// ends short; a new file there is refused with the folder named.
TEST(PrintPdf, AFolderThatRefusesNewFilesStillTakesAWritableFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dettaglio.pdf"));
    writeFile(target, QByteArray(200000, 'x'));
    // Declared after dir, so it is destroyed first and the folder is writable again before
    // QTemporaryDir removes it.
    Immutable folder(dir.path());
    // The bit needs a filesystem that supports it and a process allowed to set it; without them
    // the test is skipped.
    if (!folder.set())
        GTEST_SKIP() << "this filesystem cannot make a folder refuse new files";

    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, target);
    QString why;
    // No temporary file can be made in the folder, so the job is written into the existing file
    // itself.
    ASSERT_EQ(detail::printDetail(printer, euroInterest(), rowsList(5), &why),
              detail::PrintOutcome::Printed)
        << why.toStdString();
    EXPECT_TRUE(isWholePdfWith(target, QStringLiteral("R0005")));
    // Nothing but the target is in the folder.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("dettaglio.pdf")});
    EXPECT_EQ(printer.outputFileName(), target);

    {
        // 200 rows under an 8 KiB limit make the write into the file end short.
        FullDisk full(8 * 1024);
        EXPECT_EQ(detail::printDetail(printer, euroInterest(), rowsList(200), &why),
                  detail::PrintOutcome::Failed);
    }
    EXPECT_EQ(why, QStringLiteral("il disco è pieno"));
    // The job that failed left the file as the last one printed it.
    EXPECT_TRUE(isWholePdfWith(target, QStringLiteral("R0005")));

    // The same printer, now aimed at a file that does not exist yet in the same folder.
    toPdf(printer, dir.filePath(QStringLiteral("nuovo.pdf")));
    EXPECT_EQ(detail::printDetail(printer, euroInterest(), rowsList(5), &why),
              detail::PrintOutcome::Failed);
    // The reason names the folder, not the file.
    EXPECT_EQ(why, QStringLiteral("nella cartella ") + dir.path()
                       + QStringLiteral(" non si possono creare file"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("dettaglio.pdf")});
}

// Printing to a link writes the file it leads to, wherever that lies, and the
// link stays a link: a link to a file, a link with a path relative to its
// folder, a chain of two links, and a link to a file not made yet.
TEST(PrintPdf, ALinkIsPrintedThroughToItsFileAndStaysALink)
{
    // realExists tells whether the linked file exists before the print, relative whether the link
    // holds a path relative to its own folder, and chain whether it leads through a second link.
    struct Case {
        const char* name;
        bool realExists;
        bool relative;
        bool chain;
    };
    const Case cases[] = {
        {"link to a file", true, false, false},
        {"relative link", true, true, false},
        {"chain of links", true, false, true},
        {"link to a file not made yet", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("archivio")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("lavoro")));
        // The real file lives in archivio and the link in lavoro, two different folders.
        const QString real = dir.filePath(QStringLiteral("archivio/real.pdf"));
        if (c.realExists)
            writeFile(real, QByteArray("%PDF-1.4 la stampa di ieri"));
        const QString link = dir.filePath(QStringLiteral("lavoro/link.pdf"));
        // In a chain, link.pdf leads to tramite.pdf, which leads to real.pdf.
        const QString firstHop = c.chain ? dir.filePath(QStringLiteral("lavoro/tramite.pdf")) : real;
        if (c.chain) {
            ASSERT_TRUE(QFile::link(real, firstHop));
        }
        // "../archivio/real.pdf" is resolved from lavoro, the link's own folder, so it reaches
        // real.pdf as well.
        ASSERT_TRUE(QFile::link(c.relative ? QStringLiteral("../archivio/real.pdf") : firstHop,
                                link));

        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, link);
        QString why;
        ASSERT_EQ(detail::printDetail(printer, euroInterest(), rowsList(5), &why),
                  detail::PrintOutcome::Printed)
            << why.toStdString();
        // The link was not replaced by a regular file.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        // The link still leads to real.pdf.
        EXPECT_EQ(QFileInfo(link).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
        EXPECT_TRUE(isWholePdfWith(real, QStringLiteral("R0005")));
        // Nothing but real.pdf in archivio: no temporary file is left beside the file written.
        EXPECT_EQ(filesIn(dir.filePath(QStringLiteral("archivio"))),
                  QStringList{QStringLiteral("real.pdf")});
        EXPECT_EQ(printer.outputFileName(), link);
    }
}

// A file that may not be written is refused and left as it was: one without
// write permission (which the superuser would write, so that case runs for
// other users only) and one that nobody may write.
TEST(PrintPdf, AFileThatMayNotBeWrittenIsRefused)
{
    enum class Protection { NoWritePermission, Immutable };
    // Counts the cases that actually ran, so the test is skipped when none could.
    int tried = 0;
    for (Protection protection : {Protection::NoWritePermission, Protection::Immutable}) {
        SCOPED_TRACE(protection == Protection::Immutable ? "immutable" : "mode 0444");
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("dettaglio.pdf"));
        const QByteArray old("%PDF-1.4 la stampa di ieri");
        writeFile(target, old);
        std::unique_ptr<Immutable> immutable;
        if (protection == Protection::NoWritePermission) {
            // The superuser would write a mode 0444 file anyway, so this case is skipped for it.
            if (::geteuid() == 0)
                continue;
            // Mode 0444: readable by everyone, writable by no one.
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                              | QFileDevice::ReadOther);
        } else {
            // Declared after dir within the loop body, so the flag is cleared before the folder is
            // removed at the end of each pass.
            immutable = std::make_unique<Immutable>(target);
            if (!immutable->set())
                continue;
        }
        ++tried;
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, target);
        QString why;
        EXPECT_EQ(detail::printDetail(printer, euroInterest(), rowsList(5), &why),
                  detail::PrintOutcome::Failed);
        EXPECT_EQ(why, QStringLiteral("il file ") + target + QStringLiteral(" non si può scrivere"));
        // Not one byte of the file changed.
        EXPECT_EQ(readAll(target), old);
        EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("dettaglio.pdf")});
    }
    if (tried == 0)
        GTEST_SKIP() << "the superuser on a filesystem without the immutable attribute";
}

// A file with a second name, or another user's, is written in place: a new
// file renamed over it would part the names or take it from its owner.
TEST(PrintPdf, AFileWithAnotherNameOrOwnerIsWrittenInPlace)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dettaglio.pdf"));
    const QString otherName = dir.filePath(QStringLiteral("copia.pdf"));
    writeFile(target, QByteArray("%PDF-1.4 la stampa di ieri"));
    // A hard link: copia.pdf is a second name for the same inode.
    ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                     QFile::encodeName(otherName).constData()),
              0);
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, target);
    ASSERT_EQ(detail::printDetail(printer, euroInterest(), rowsList(5)),
              detail::PrintOutcome::Printed);
    // The new content is seen through the other name, so the file was written in place, not
    // replaced by a new one.
    EXPECT_TRUE(isWholePdfWith(otherName, QStringLiteral("R0005")));

    // Only the superuser can give a file away.
    ASSERT_TRUE(QFile::remove(otherName));
    // Without the superuser, or where chown fails, the ownership part is not run and the test ends
    // here, passing.
    if (::geteuid() != 0 || ::chown(QFile::encodeName(target).constData(), 65534, 65534) != 0)
        return;
    // 7 rows, so this job's content differs from the first job's.
    ASSERT_EQ(detail::printDetail(printer, euroInterest(), rowsList(7)),
              detail::PrintOutcome::Printed);
    EXPECT_TRUE(isWholePdfWith(target, QStringLiteral("R0007")));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // The file keeps owner 65534; a file newly created by the superuser would belong to the
    // superuser instead.
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("dettaglio.pdf")});
}

// A file with a second name must be written in place. When the job cannot
// be written whole (the disk fills up part way), the file keeps its bytes,
// its inode and both its names, and nothing is left in the temporary folder.
TEST(PrintPdf, AFileWrittenInPlaceKeepsItsBytesWhenTheJobFails)
{
    QTemporaryDir dir;
    // A folder of its own for temporary files, so anything left in it can be seen.
    QTemporaryDir temp;
    // Declared after temp, so TMPDIR is restored before temp is removed.
    ScopedTempFolder tempFolder(temp.path());
    const QString target = dir.filePath(QStringLiteral("dettaglio.pdf"));
    const QString otherName = dir.filePath(QStringLiteral("copia.pdf"));
    // 1040 bytes: the 9 bytes of "%PDF-1.4 " plus 1031.
    const QByteArray old = "%PDF-1.4 " + QByteArray(1031, 'v');
    writeFile(target, old);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                     QFile::encodeName(otherName).constData()),
              0);
    // The inode the file must keep through the failure.
    const ino_t inode = inodeOf(target);

    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, target);
    QString why;
    detail::PrintOutcome outcome;
    {
        // 4 KiB: less than a 200-row PDF, but more than the old 1040 bytes.
        FullDisk full(4 * 1024);
        outcome = detail::printDetail(printer, euroInterest(), rowsList(200), &why);
    }
    EXPECT_EQ(outcome, detail::PrintOutcome::Failed);
    EXPECT_EQ(why, QStringLiteral("il disco è pieno"));
    EXPECT_EQ(readAll(target), old);
    EXPECT_EQ(inodeOf(target), inode);
    EXPECT_EQ(inodeOf(otherName), inode);
    EXPECT_EQ(filesIn(dir.path()),
              (QStringList{QStringLiteral("copia.pdf"), QStringLiteral("dettaglio.pdf")}));
    // No temporary copy is left in TMPDIR.
    EXPECT_EQ(filesIn(temp.path()), QStringList());

    // With room again the same file takes the whole job, under both names.
    QPrinter again(QPrinter::HighResolution);
    // A new printer aimed at the same target, this time with no limit.
    toPdf(again, target);
    ASSERT_EQ(detail::printDetail(again, euroInterest(), rowsList(200), &why),
              detail::PrintOutcome::Printed)
        << why.toStdString();
    // R0200, the last row, is read through the other name, so the file was written in place again.
    EXPECT_TRUE(isWholePdfWith(otherName, QStringLiteral("R0200")));
    EXPECT_EQ(inodeOf(target), inode);
    EXPECT_EQ(filesIn(temp.path()), QStringList());
}

// The write into the file itself stops part way (the disk fills up after the
// PDF was made): the old content is written back, on the same inode, and the
// error says why. A file the write would have created is not left behind.
TEST(PrintPdf, AWriteIntoTheFileItselfThatStopsShortPutsTheOldBytesBack)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dettaglio.pdf"));
    const QString otherName = dir.filePath(QStringLiteral("copia.pdf"));
    // The same 1040-byte file, with a second name.
    const QByteArray old = "%PDF-1.4 " + QByteArray(1031, 'v');
    writeFile(target, old);
    ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                     QFile::encodeName(otherName).constData()),
              0);
    const ino_t inode = inodeOf(target);
    // 20009 bytes, well over the 4 KiB limit.
    const QByteArray pdf = "%PDF-1.4 " + QByteArray(20000, 'n');
    // A file that does not exist yet.
    const QString created = dir.filePath(QStringLiteral("nuovo.pdf"));

    bool written = true;
    bool createdWritten = true;
    int error = 0;
    int createdError = 0;
    {
        FullDisk full(4 * 1024);
        // overwriteFile writes the bytes into the existing file itself, and stores the errno of
        // any failure in error.
        written = plat::overwriteFile(target, pdf, &error);
        createdWritten = plat::overwriteFile(created, pdf, &createdError);
    }
    EXPECT_FALSE(written);
    // EFBIG is the errno for a write beyond the allowed file size, which is how FullDisk makes the
    // writes fail.
    EXPECT_EQ(error, EFBIG);
    // whyNotWritable turns the errno for this path into the reason shown to the user.
    EXPECT_EQ(plat::whyNotWritable(target, error), QStringLiteral("il disco è pieno"));
    EXPECT_EQ(readAll(target), old);
    EXPECT_EQ(inodeOf(target), inode);
    EXPECT_EQ(inodeOf(otherName), inode);
    // The new file fails the same way and is not left behind.
    EXPECT_FALSE(createdWritten);
    EXPECT_EQ(createdError, EFBIG);
    EXPECT_EQ(filesIn(dir.path()),
              (QStringList{QStringLiteral("copia.pdf"), QStringLiteral("dettaglio.pdf")}));

    // Without the limit the same call succeeds: the new bytes are seen through both names, on the
    // same inode.
    ASSERT_TRUE(plat::overwriteFile(target, pdf, &error));
    EXPECT_EQ(readAll(otherName), pdf);
    EXPECT_EQ(inodeOf(target), inode);
}

// The reason given is what really failed: a file where a folder should be, a
// folder that is missing, a pipe or a device that takes no document. Printing
// to /dev/null is tried by other users only: the superuser's job must not
// come near the system's own device.
TEST(PrintPdf, TheReasonIsWhatReallyFailed)
{
    QTemporaryDir dir;
    const QString afile = dir.filePath(QStringLiteral("afile"));
    writeFile(afile, QByteArray("contenuto"));
    const QString pipe = dir.filePath(QStringLiteral("coda"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString pipeLink = dir.filePath(QStringLiteral("verso la coda.pdf"));
    // A symbolic link to the pipe, with a name ending in .pdf.
    ASSERT_TRUE(QFile::link(pipe, pipeLink));
    const bool superuser = ::geteuid() == 0;
    const struct {
        const char* name;
        QString target;
        QString why;
        bool asSuperuser;
    } cases[] = {
        {"under a file", afile + QStringLiteral("/y.pdf"),
         afile + QStringLiteral(" è un file, non una cartella"), true},
        {"further under a file", afile + QStringLiteral("/sotto/y.pdf"),
         afile + QStringLiteral(" è un file, non una cartella"), true},
        {"missing folders", dir.filePath(QStringLiteral("manca/ancora/y.pdf")),
         QStringLiteral("la cartella ") + dir.filePath(QStringLiteral("manca/ancora"))
             + QStringLiteral(" non esiste"),
         true},
        {"a pipe", pipe, pipe + QStringLiteral(" non è un file ordinario"), true},
        {"a link to a pipe", pipeLink, pipe + QStringLiteral(" non è un file ordinario"), true},
        {"a device", QStringLiteral("/dev/null"), QStringLiteral("/dev/null non è un file ordinario"),
         false},
    };
    // asSuperuser false marks a case skipped when running as superuser.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (superuser && !c.asSuperuser)
            continue;
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, c.target);
        QString why;
        EXPECT_EQ(detail::printDetail(printer, euroInterest(), rowsList(5), &why),
                  detail::PrintOutcome::Failed);
        // A link to a pipe gets a reason that names the pipe it leads to, not the link. A missing
        // folder is named as the target's own folder, manca/ancora, even though manca is missing
        // too.
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(printer.outputFileName(), c.target);
    }
    // The file in the way of the path was not touched.
    EXPECT_EQ(readAll(afile), QByteArray("contenuto"));
    struct stat st {};
    // lstat looks at the pipe itself; it is still a pipe.
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(pipeLink).isSymLink());
    // Only the three entries made above remain: nothing was created beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("afile"), QStringLiteral("coda"),
                           QStringLiteral("verso la coda.pdf")}));
}

} // namespace
