#include "detail/DetailPrint.h"

#include "engine/Interest.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace detail {
namespace {

constexpr double lirePerEuro = 1936.27;

struct Page1Texts {
    QString title;
    QString lines[4];
};

Page1Texts titleAndParameters(const DetailInputs& in)
{
    const QString year = in.annoCivile ? QStringLiteral("365 giorni (anno civile)")
                                       : QStringLiteral("360 giorni (anno commerciale)");
    // Tested in the order of the group; each selected button adds its text.
    QString anatocismo;
    if (in.anatoNoCalc)
        anatocismo += QStringLiteral("non calcolato");
    if (in.anatoCalc3)
        anatocismo += QStringLiteral("ricapitalizzazione su base trimestrale");
    if (in.anatoCalc6)
        anatocismo += QStringLiteral("ricapitalizzazione su base semestrale");
    if (in.anatoCalc12)
        anatocismo += QStringLiteral("ricapitalizzazione su base annuale");
    QString mDanno;
    if (in.mDannoNoCalc)
        mDanno += QStringLiteral("non calcolato");
    if (in.mDannoCalc)
        mDanno += QStringLiteral("calcolato sulla base dell'indice ISTAT del costo della vita");
    if (in.mDannoCalcSM)
        mDanno += QStringLiteral("calcolato sulla base dell'indice ISTAT della scala mobile");

    Page1Texts t;
    switch (in.tab) {
    case 0: {
        QString indice = in.indiceCV   ? QStringLiteral("indice del costo della vita")
                         : in.indiceSM ? QStringLiteral("indice della scala mobile")
                                       : QStringLiteral("indice del valore della moneta");
        t.title = QStringLiteral("Rivalutazione secondo indici ISTAT");
        t.lines[0] = QStringLiteral("Indice utilizzato: ") + indice;
        t.lines[1] = QStringLiteral("Interesse legale: ")
                     + (in.intLegNo ? QStringLiteral("non calcolato")
                                    : QStringLiteral("calcolato sul capitale interamente rivalutato"));
        break;
    }
    case 1:
        t.title = QStringLiteral("Calcolo dell'interesse legale");
        t.lines[0] = QStringLiteral("Durata dell'anno: ") + year;
        t.lines[1] = QStringLiteral("Anatocismo: ") + anatocismo;
        t.lines[2] = QStringLiteral("Maggior danno: ") + mDanno;
        break;
    case 2: {
        QString tasso;
        switch (in.tassoInt) {
        case 0: tasso = QStringLiteral("Tasso fisso"); break;
        case 1: tasso = QStringLiteral("Prime Rate interbancario"); break;
        case 2:
            tasso = QStringLiteral("Tasso Ufficiale di Riferimento (ex Tasso Ufficiale di sconto)");
            break;
        default: break;
        }
        t.title = QStringLiteral("Calcolo dell'interesse convenzionale");
        t.lines[0] = QStringLiteral("Durata dell'anno: ") + year;
        t.lines[1] = QStringLiteral("Anatocismo: ") + anatocismo;
        t.lines[2] = QStringLiteral("Maggior danno: ") + mDanno;
        t.lines[3] = QStringLiteral("Tasso utilizzato: ") + tasso;
        break;
    }
    case 3:
        t.title = QStringLiteral(
            "Calcolo inverso - calcolo del tasso di interesse dati gli importi iniziale e finale");
        t.lines[0] = QStringLiteral("Durata dell'anno: ") + year;
        t.lines[1] = QStringLiteral("Anatocismo: ")
                     + (in.anatoNoCalc1 ? QStringLiteral("non calcolato") : QString());
        break;
    default:
        break;
    }
    return t;
}

// One amount in both currencies: the chosen currency's column shows the
// main window's text, the other the figure converted at 1936.27 Lire per Euro.
struct BothCurrencies {
    QString euro;
    QString lire;
};

// plat::format shows a negative revaluation's minus sign with either pattern.
BothCurrencies inBothCurrencies(const DetailInputs& in, const QString& text)
{
    const double value = plat::cdbl(text);
    if (in.euro())
        return {text, plat::format(value * lirePerEuro, engine::formatoImporto(engine::Valuta::Lire))};
    return {plat::format(value / lirePerEuro, engine::formatoImporto(engine::Valuta::Euro)), text};
}

struct ResultLine {
    QString caption;
    QString euro;
    QString lire;
};

std::vector<ResultLine> results(const DetailInputs& in)
{
    switch (in.tab) {
    case 0: {
        const BothCurrencies riv = inBothCurrencies(in, in.stRivalut1);
        const BothCurrencies leg = inBothCurrencies(in, in.stIntLeg1);
        const BothCurrencies tot = inBothCurrencies(in, in.stTotComp);
        return {{QStringLiteral("Rivalutazione"), riv.euro, riv.lire},
                {QStringLiteral("Interesse legale"), leg.euro, leg.lire},
                {QStringLiteral("Totale"), tot.euro, tot.lire}};
    }
    case 1:
    case 2: {
        const BothCurrencies inter = inBothCurrencies(in, in.stTotInter);
        const BothCurrencies md = inBothCurrencies(in, in.stMDanno);
        const BothCurrencies tot = inBothCurrencies(in, in.stTotComp);
        return {{QStringLiteral("Interesse"), inter.euro, inter.lire},
                {QStringLiteral("Maggior danno"), md.euro, md.lire},
                {QStringLiteral("Totale"), tot.euro, tot.lire}};
    }
    case 3: {
        const BothCurrencies fin = inBothCurrencies(in, in.capFinale);
        return {{QStringLiteral("Capitale finale"), fin.euro, fin.lire},
                {},
                {QStringLiteral("Tasso di interesse"), in.stTassoMed, QString()}};
    }
    default:
        return {};
    }
}

} // namespace

int PrintGeometry::firstPageRows() const
{
    return std::max(1, static_cast<int>(std::floor((bottom - firstPageTop) / lineHeight)) + 1);
}

int PrintGeometry::laterPageRows() const
{
    return std::max(1, static_cast<int>(std::floor((bottom - laterPageTop) / lineHeight)) + 1);
}

namespace {

// Widens columns whose texts would overlap: each column starts at its own
// position or just after the widest text of the column before it, whichever
// is further right.
class ColumnFit {
public:
    explicit ColumnFit(const PrintGeometry& g) : m_g(g) {}

    double width(const QString& text, bool bold) const
    {
        return m_g.textWidth && !text.isEmpty() ? m_g.textWidth(text, bold) : 0;
    }
    // Position of a column given its own position and where the texts
    // before it end.
    double place(double ownX, double previousEnd) const
    {
        return m_g.textWidth ? std::max(ownX, previousEnd + PrintGeometry::columnGap) : ownX;
    }

private:
    const PrintGeometry& m_g;
};

} // namespace

std::vector<PrintPage> printPages(const DetailInputs& in, const DetailList& list,
                                  const PrintGeometry& geometry)
{
    std::vector<PrintPage> pages(1);
    PrintPage* page = &pages.back();
    auto draw = [&page](double x, double y, const QString& text, bool bold = false,
                        bool underline = false) {
        if (!text.isEmpty())
            page->push_back({x, y, text, bold, underline});
    };
    const ColumnFit fit(geometry);

    const Page1Texts head = titleAndParameters(in);
    const BothCurrencies capitale = inBothCurrencies(in, in.capitale);
    const std::vector<ResultLine> lines = results(in);

    // The amounts and the results share the Euro and Lire columns.
    const QString hDecor = QStringLiteral("Decorrenza");
    const QString hEuro = QStringLiteral("Importo in Euro");
    const QString hLire = QStringLiteral("Importo in Lire");
    const QString hScad = QStringLiteral("Scadenza");
    double captionsEnd = 0;
    double euroWidth = std::max(fit.width(hEuro, true), fit.width(capitale.euro, false));
    double lireWidth = std::max(fit.width(hLire, true), fit.width(capitale.lire, false));
    for (const ResultLine& line : lines) {
        captionsEnd = std::max(captionsEnd, 25 + fit.width(line.caption, true));
        euroWidth = std::max(euroWidth, fit.width(line.euro, false));
        lireWidth = std::max(lireWidth, fit.width(line.lire, false));
    }
    const double xDecor = 95;
    const double decorEnd =
        xDecor + std::max(fit.width(hDecor, true), fit.width(in.dataDecor, false));
    const double xEuro = fit.place(155, std::max(decorEnd, captionsEnd));
    const double xLire = fit.place(225, xEuro + euroWidth);
    const double xScad = fit.place(295, xLire + lireWidth);

    draw(25, 40, head.title, true);
    draw(25, 60, QStringLiteral("Parametri"), true);
    for (int i = 0; i < 4; ++i)
        draw(25, 80 + 20 * i, head.lines[i]);

    draw(25, 180, QStringLiteral("Importi"), true);
    draw(xDecor, 200, hDecor, true, true);
    draw(xEuro, 200, hEuro, true, true);
    draw(xLire, 200, hLire, true, true);
    draw(xScad, 200, hScad, true, true);
    draw(xDecor, 220, in.dataDecor);
    draw(xEuro, 220, capitale.euro);
    draw(xLire, 220, capitale.lire);
    draw(xScad, 220, in.dataScad);

    draw(25, 260, QStringLiteral("Risultati"), true);
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw(25, 280 + 20 * static_cast<double>(i), lines[i].caption, true);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        draw(xEuro, 280 + 20 * static_cast<double>(i), lines[i].euro);
        draw(xLire, 280 + 20 * static_cast<double>(i), lines[i].lire);
    }

    draw(25, 360, QStringLiteral("Dettagli del calcolo"), true);
    // The printed columns follow the tab; a list that is narrower prints
    // what it has.
    const int columns = std::min(in.tab == 0 ? 6 : 8, list.columnCount());
    std::vector<double> columnX(static_cast<std::size_t>(std::max(columns, 0)));
    double previousEnd = 0;
    for (int c = 0; c < columns; ++c) {
        const double x = fit.place(25 + 60 * c, previousEnd);
        double widest = fit.width(list.headings.at(c), false);
        if (geometry.textWidth) {
            for (const QStringList& row : list.rows)
                if (c < row.size())
                    widest = std::max(widest, fit.width(row.at(c), false));
        }
        columnX[static_cast<std::size_t>(c)] = x;
        previousEnd = x + widest;
    }
    for (int c = 0; c < columns; ++c)
        draw(columnX[static_cast<std::size_t>(c)], 380, list.headings.at(c), false, true);

    const double h = geometry.lineHeight;
    double top = PrintGeometry::firstPageTop;
    int capacity = geometry.firstPageRows();
    int onPage = 0;
    for (std::size_t r = 0; r < list.rows.size(); ++r) {
        if (onPage == capacity) {
            // Only a row still to print starts a page, so none is ever blank.
            pages.emplace_back();
            page = &pages.back();
            top = PrintGeometry::laterPageTop;
            capacity = geometry.laterPageRows();
            onPage = 0;
        }
        const QStringList& row = list.rows[r];
        const double y = top + onPage * h;
        for (int c = 0; c < columns && c < row.size(); ++c)
            draw(columnX[static_cast<std::size_t>(c)], y, row.at(c));
        ++onPage;
    }
    return pages;
}

QString printFontFamily() { return QStringLiteral("DejaVu Sans"); }

QFont printFont()
{
    QFont font(printFontFamily());
    font.setPointSizeF(printFontPointSize);
    return font;
}

PrintGeometry measureGeometry(QPrinter& printer)
{
    const double scale = printer.resolution() / 72.0;
    const QFontMetricsF plainMetrics(printFont(), &printer);
    PrintGeometry geometry;
    // Whole points, rounded up: rows never touch, whatever the font's size.
    geometry.lineHeight = std::max(1.0, std::ceil(plainMetrics.lineSpacing() / scale));
    // A paper shorter than the layout keeps every row above its lower edge.
    const double printableHeight = printer.pageLayout().paintRectPoints().height();
    geometry.bottom =
        std::min(geometry.bottom, std::floor(printableHeight - plainMetrics.descent() / scale));
    // Widths come from the printer's own metrics, so they match what is drawn.
    QFont bold = printFont();
    bold.setBold(true);
    const QFontMetricsF boldMetrics(bold, &printer);
    geometry.textWidth = [plainMetrics, boldMetrics, scale](const QString& text, bool isBold) {
        return (isBold ? boldMetrics : plainMetrics).horizontalAdvance(text) / scale;
    };
    return geometry;
}

bool printDetail(QPrinter& printer, const DetailInputs& in, const DetailList& list)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scale = printer.resolution() / 72.0;

    QFont font = printFont();
    const std::vector<PrintPage> pages = printPages(in, list, measureGeometry(printer));
    painter.setPen(Qt::black);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            printer.newPage();
        for (const PrintItem& item : pages[p]) {
            font.setBold(item.bold);
            font.setUnderline(item.underline);
            painter.setFont(font);
            painter.drawText(QPointF(item.x * scale, item.y * scale), item.text);
        }
        plat::services().yield();
    }
    return painter.end();
}

} // namespace detail
