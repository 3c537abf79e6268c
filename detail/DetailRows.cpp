/*
 * Turns the main window's inputs into an engine interest request, runs the fixed-rate or
 * rate-table calculation, and formats each resulting sub-period as one row of the eight-column
 * list. The rows come from the same sub-periods the engine sums, so they match the main window's
 * result.
 */
#include "detail/DetailRows.h"

#include "detail/DetailReport.h"
#include "platform/Format.h"

namespace detail {

engine::RichiestaInteressi interestRequest(const DetailInputs& in)
{
    engine::RichiestaInteressi r;
    r.capitale = plat::cdbl(in.capitale);
    r.dataDecorrenza = typedDate(in.dataDecor);
    r.dataScadenza = typedDate(in.dataScad);
    // The divisor is the day count of the year basis, 365 civil or 360 commercial, times 100.
    r.divisore = in.annoCivile ? 36500 : 36000;
    r.periodoCapitalizzazione =
        engine::periodoCapitalizzazione(in.anatoNoCalc, in.anatoCalc3, in.anatoCalc6, in.anatoCalc12);
    r.valuta = engine::valutaDaIndice(in.valuta);
    return r;
}

// Tab 2 with rate kind 0 gives an empty name: that case is the fixed-rate calculation.
QString rateTableName(const DetailInputs& in)
{
    if (in.tab == 1)
        return QStringLiteral("TassoLeg");
    if (in.tab == 2 && in.tassoInt == 1)
        return QStringLiteral("PRate");
    if (in.tab == 2 && in.tassoInt == 2)
        return QStringLiteral("TSconto");
    return {};
}

// The capital cell repeats the same typed text on every row; the rate gets a " %" suffix.
QStringList interestRow(const engine::SottoPeriodo& p, const QString& capitalText,
                        engine::Valuta valuta)
{
    return {engine::testoData(p.da),
            engine::testoData(p.a),
            capitalText,
            p.tasso + QStringLiteral(" %"),
            QString::number(p.giorni),
            engine::testoImporto(p.anatocismo, valuta),
            engine::testoImporto(p.intPeriodo, valuta),
            engine::testoImporto(p.intAccum, valuta)};
}

DetailList interestList(const engine::RisultatoInteressi& result, const QString& capitalText,
                        engine::Valuta valuta)
{
    DetailList list = interestDetailLayout();
    // On overflow the list keeps its headings and gets no rows.
    if (result.superamentoCapacita)
        return list;
    list.rows.reserve(result.sottoPeriodi.size());
    for (const engine::SottoPeriodo& p : result.sottoPeriodi)
        list.rows.push_back(interestRow(p, capitalText, valuta));
    return list;
}

DetailList fixedRateList(const DetailInputs& in)
{
    // Any tab or rate kind other than the fixed rate gives the headings alone.
    if (in.tab != 2 || in.tassoInt != 0)
        return interestDetailLayout();
    const engine::RichiestaInteressi request = interestRequest(in);
    return interestList(engine::interessiTassoFisso(in.tassoFisso, request), in.capitale,
                        request.valuta);
}

DetailList rateTableList(const DetailInputs& in, const StringTable& table)
{
    // A tab without a rate table, or a table with no rows, gives the headings alone.
    if (rateTableName(in).isEmpty() || table.empty())
        return interestDetailLayout();
    const engine::RichiestaInteressi request = interestRequest(in);
    return interestList(engine::interessiSuTabellaTassi(table, request), in.capitale,
                        request.valuta);
}

} // namespace detail
