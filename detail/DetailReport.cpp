/*
 * Builds the parts of the detail report that need no window. The two layouts give the column
 * headings that every list starts from. descriptionLines turns the main window's tab and options
 * into the two lines above the list. revaluationList and inverseRow build the single row of tabs 0
 * and 3 from the main window's texts and figures. detailText joins any list into the tab-delimited
 * text used for the clipboard and export.
 */
#include "detail/DetailReport.h"

#include "engine/Interest.h"
#include "engine/Request.h"
#include "engine/cDateCount.h"
#include "platform/Currency.h"
#include "platform/Format.h"

// Eight headings and no rows: the interest tabs fill it, and callers return it as it is when there
// is nothing to list.
DetailList interestDetailLayout()
{
    DetailList list;
    list.headings = {QStringLiteral("Da"),         QStringLiteral("A"),
                     QStringLiteral("Capitale"),   QStringLiteral("Tasso"),
                     QStringLiteral("Giorni"),     QStringLiteral("Anatocismo"),
                     QStringLiteral("Int.periodo"), QStringLiteral("Int.accum.")};
    return list;
}

// Six headings, in the same order as the cells revaluationList pushes.
DetailList revaluationDetailLayout()
{
    DetailList list;
    list.headings = {QStringLiteral("Importo"),      QStringLiteral("Decorrenza"),
                     QStringLiteral("Scadenza"),     QStringLiteral("Coeff.rival."),
                     QStringLiteral("Rivalutazione"), QStringLiteral("Interessi")};
    return list;
}

namespace detail {
namespace {

QString yearText(bool civile)
{
    return civile ? QStringLiteral("Anno civile (365 giorni)")
                  : QStringLiteral("Anno commerciale (360 giorni)");
}

} // namespace

// A text the request parser rejects gives a default-constructed date rather than failing.
plat::Date typedDate(const QString& dayMonthYear)
{
    return engine::dataRichiesta(dayMonthYear).value_or(plat::Date{});
}

// Tab 0 is revaluation, 1 legal interest, 2 conventional interest, 3 the inverse calculation; any
// other tab leaves both lines empty.
DescriptionLines descriptionLines(const DetailInputs& in)
{
    DescriptionLines lines;
    switch (in.tab) {
    case 0:
        lines.riga1 = QStringLiteral("Rivalutazione ");
        if (in.intLegCalc)
            lines.riga1 += QStringLiteral(" + interesse legale sul capitale interamente rivalutato");
        lines.riga2 = QStringLiteral("Indice ISTAT ");
        if (in.indiceCV)
            lines.riga2 += QStringLiteral("costo della vita");
        else if (in.indiceSM)
            lines.riga2 += QStringLiteral("scala mobile");
        else
            lines.riga2 += QStringLiteral("valore della moneta");
        if (in.rivParz)
            lines.riga2 += QStringLiteral("; Calcolo della rivalutazione al ") + in.rivParzText
                           + QStringLiteral("% dell'indice ISTAT");
        break;
    case 1:
    case 2:
        // A rate kind other than 0, 1 or 2 leaves riga1 as "Interesse convenzionale " with nothing
        // after it.
        if (in.tab == 1) {
            lines.riga1 = QStringLiteral("Tasso di interesse legale");
        } else {
            lines.riga1 = QStringLiteral("Interesse convenzionale ");
            switch (in.tassoInt) {
            case 0: lines.riga1 += QStringLiteral("con tasso fisso"); break;
            case 1: lines.riga1 += QStringLiteral("con tasso pari al Prime Rate interbancario"); break;
            case 2:
                lines.riga1 += QStringLiteral(
                    "con tasso pari al Tasso Ufficiale di Riferimento (ex T.U.S.)");
                break;
            default: break;
            }
        }
        // One group of radio buttons: the selected one's text stands.
        if (in.anatoNoCalc)
            lines.riga2 = QStringLiteral("Non calcolare l'anatocismo; ");
        // With no button set, riga2 holds only the year text.
        if (in.anatoCalc3)
            lines.riga2 = QStringLiteral("Capitalizzazione trimestrale; ");
        if (in.anatoCalc6)
            lines.riga2 = QStringLiteral("Capitalizzazione semestrale; ");
        if (in.anatoCalc12)
            lines.riga2 = QStringLiteral("Capitalizzazione annuale; ");
        lines.riga2 += yearText(in.annoCivile);
        break;
    case 3:
        lines.riga1 = QStringLiteral("Calcolo inverso - Stima del tasso medio");
        // The inverse tab has only the no-capitalisation option; otherwise riga2 is just the year
        // basis.
        if (in.anatoNoCalc1)
            lines.riga2 = QStringLiteral("Non calcolare l'anatocismo; ");
        lines.riga2 += yearText(in.annoCivile);
        break;
    default:
        break;
    }
    return lines;
}

DetailList revaluationList(const DetailInputs& in)
{
    DetailList list = revaluationDetailLayout();
    list.rows.push_back({in.capitale, in.dataDecor, in.dataScad, in.stCoeff, in.stRivalut1,
                         in.stIntLeg1});
    return list;
}

// Returns cells in the same order as the eight interest headings; the capitalisation cell is
// always a zero amount.
QStringList inverseRow(const DetailInputs& in)
{
    const engine::Valuta valuta = engine::valutaDaIndice(in.valuta);
    plat::Date da = typedDate(in.dataDecor);
    // The row starts one day after the typed start date.
    da.setTotalSeconds(da.totalSeconds() + 86400);
    const plat::Date a = typedDate(in.dataScad);

    cDateCount count;
    count.startDate = da;
    count.endDate = a;
    // The count is made inclusive, so a row from a day to the same day shows 1.
    const std::int32_t giorni = count.TotalDays() + 1;

    const plat::Currency interesse =
        plat::Currency::fromDouble(plat::cdbl(in.capFinale) - plat::cdbl(in.capitale));
    // The interest is the final capital less the starting one, both read as numbers from the main
    // window's texts.
    const QString periodo = engine::testoImporto(interesse, valuta);
    // The running sum of a one-row list: the interest as it is shown.
    const plat::Currency accumulato = plat::Currency() + plat::Currency::fromDouble(plat::cdbl(periodo));

    return {engine::testoData(da),
            engine::testoData(a),
            in.capitale,
            in.stTassoMed,
            QString::number(giorni),
            engine::testoImporto(plat::Currency(), valuta),
            periodo,
            engine::testoImporto(accumulato, valuta)};
}

// An empty list still gives its heading line; a list without headings starts with an empty line.
QString detailText(const DetailList& list)
{
    QStringList lines;
    // One line per row plus the heading line, so the list never grows while it is filled.
    lines.reserve(static_cast<qsizetype>(list.rows.size()) + 1);
    lines.append(list.headings.join(QLatin1Char('\t')));
    for (const QStringList& row : list.rows)
        lines.append(row.join(QLatin1Char('\t')));
    return lines.join(QLatin1Char('\n'));
}

} // namespace detail
