#pragma once

// Interest over a dated rate table and at a fixed rate, with optional
// capitalisation ("anatocismo"), as the main window shows it and as the
// detail report lists it row by row.
//
// Both routines return every sub-period they cut, with everything a detail
// row needs, plus the total. The detail report formats its rows from that
// list instead of cutting the span a second time, so its rows add up to the
// main window's figure to the cent.
//
// Rules shared by both routines:
// - Interest runs from the day after the start date ("Data di Decorrenza")
//   through the end date ("Data di Scadenza"); a sub-period from `da` to `a`
//   counts cDateCount::TotalDays() + 1 days.
// - Interest of a sub-period = ((capital + capitalised interest) x rate x
//   days) / divisor, in doubles in that order, then held in plat::Currency;
//   divisor 36500 on the civil year, 36000 on the commercial one.
// - Each sub-period's interest is rounded by text round trip through the
//   amount format ("###,###.00" Euro, "###,###" Lire): formatted, then read
//   back with plat::cdbl. Only that rounded figure is added, so every amount
//   is exactly what the user sees.
// - With capitalisation every 3, 6 or 12 months a sub-period ends at the
//   capitalisation date of its first day (31/03, 30/06, 30/09, 31/12; 30/06,
//   31/12; 31/12) or at the end date, whichever comes first.
//
// How the detail rows map onto a SottoPeriodo (columns "Da", "A",
// "Capitale", "Tasso", "Giorni", "Anatocismo", "Int.periodo", "Int.accum."):
//   Da          testoData(p.da)
//   A           testoData(p.a)
//   Capitale    the capital text of the main window, unchanged
//   Tasso       p.tasso + " %"
//   Giorni      QString::number(p.giorni)
//   Anatocismo  testoImporto(p.anatocismo, valuta)
//   Int.periodo testoImporto(p.intPeriodo, valuta)
//   Int.accum.  testoImporto(p.intAccum, valuta)
// The last row's anatocismo + intAccum always equals `totale`, with or
// without capitalisation.

#include "engine/Module1.h"
#include "engine/RatePeriods.h"
#include "platform/Currency.h"
#include "platform/Date.h"

#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Valuta { Euro, Lire };

// Valuta of the currency pop-up's list index: 0 Euro, any other Lire.
inline Valuta valutaDaIndice(int listIndex) { return listIndex == 0 ? Valuta::Euro : Valuta::Lire; }

// Months between capitalisations chosen by the option buttons of a tab
// (0: none). "Non calcolato" alone decides whether interest is capitalised.
inline int periodoCapitalizzazione(bool nonCalcolato, bool trimestrale, bool semestrale, bool annuale)
{
    if (nonCalcolato)
        return 0;
    return trimestrale ? 3 : semestrale ? 6 : annuale ? 12 : 0;
}

// "###,###.00" (Euro) or "###,###" (Lire): capital fields, interest, detail rows.
std::string_view formatoImporto(Valuta v);
// "-###,###.00" (Euro) or "-###,###" (Lire): the other money labels.
std::string_view formatoImportoConSegno(Valuta v);

// Rounding by text round trip: plat::cdbl(plat::format(value, pattern)).
double arrotondaTesto(double value, std::string_view pattern);

// An amount in the amount format of the currency.
QString testoImporto(plat::Currency amount, Valuta v);
// "dd/mm/yyyy".
QString testoData(const plat::Date& d);

// The inputs of one interest calculation, as values.
struct RichiestaInteressi {
    // The number of the capital text after reformatting (plat::cdbl).
    double capitale = 0;
    // The start date as typed, at midnight: interest runs from the next day.
    plat::Date dataDecorrenza;
    // The end date, at midnight, included.
    plat::Date dataScadenza;
    // 36500 civil year, 36000 commercial year.
    int divisore = 36500;
    // 0 no capitalisation; 3, 6 or 12 months.
    int periodoCapitalizzazione = 0;
    Valuta valuta = Valuta::Euro;
};

// One sub-period: one row of the detail list.
struct SottoPeriodo {
    plat::Date da;                // first day, included
    plat::Date a;                 // last day, included
    QString tasso;                // the rate text as shown ("2,50", or the fixed rate as typed)
    double valoreTasso = 0;       // plat::cdbl(tasso)
    int giorni = 0;               // TotalDays(da, a) + 1
    plat::Currency anatocismo;    // interest capitalised before this row
    plat::Currency intPeriodo;    // this row's interest, as read back from its amount-format text
    plat::Currency intAccum;      // interest accrued since the last capitalisation, this row
                                  // included (before any capitalisation at its end)
    bool capitalizza = false;     // the row ends at a capitalisation date or at the end date with
                                  // capitalisation on: intAccum joins the capitalised interest
};

struct RisultatoInteressi {
    std::vector<SottoPeriodo> sottoPeriodi;
    // Capitalised plus accrued interest: the figure of the interest label.
    plat::Currency totale;
    // The amounts left the range of the currency type. The list and the total
    // are then incomplete and must not be shown: tell the user
    // messaggioSuperamentoCapacita() and stop.
    bool superamentoCapacita = false;
    // Set when the span began before the first rate of the table, or before
    // the fixed rate's period: the days before this date earn nothing (say so
    // with messaggioTassiDal() or messaggioTassoFissoDal()).
    std::optional<plat::Date> tassiDal;
    // Set when the span ran past the last day that earns interest (the end of
    // the table's last rate, or of the fixed rate's period with
    // capitalisation or from a first day after it): the days after this date
    // earn nothing (say so with messaggioTassiFinoAl() or
    // messaggioTassoFissoFinoAl()).
    std::optional<plat::Date> tassiFinoAl;
};

// Interest over a rate-period table (TassoLeg, PRate, TSconto). A sub-period
// ends at the end date, at its rate period's last day (a rate change) and,
// with capitalisation, at its capitalisation date. A sub-period cut by a rate
// change does not capitalise: its interest stays accrued and is capitalised
// with the following ones at the next capitalisation date. An empty table
// gives no sub-period and zero. Days after the last period (31/12/2999) earn
// nothing. Yields once per sub-period and once per table row.
RisultatoInteressi interessiSuTabellaTassi(const std::vector<PeriodoTasso>& tabella,
                                           const RichiestaInteressi& richiesta);
RisultatoInteressi interessiSuTabellaTassi(const StringTable& tabella, const RichiestaInteressi& richiesta);

// Interest at one fixed yearly rate within the single rate period 01/01/1900
// to 31/12/2999. tasso is the text of the rate field (read with plat::cdbl,
// shown as it is). Without capitalisation one sub-period runs to the end
// date; with it every sub-period capitalises. A span that begins before
// 01/01/1900 is counted from that day (tassiDal); a first day after
// 31/12/2999 gives no sub-period and zero. Yields once per sub-period and
// once at the end.
RisultatoInteressi interessiTassoFisso(const QString& tasso, const RichiestaInteressi& richiesta);

// One Italian sentence for each notice.
QString messaggioTassiDal(const QString& tabella, const plat::Date& primoGiorno);
// A rate table that holds no rate at all: every day of the span is before
// its (missing) first rate, so the interest is zero and the user is told why.
QString messaggioTabellaVuota(const QString& tabella);
// The days after the last rate of a table, or after the fixed rate's period,
// earn nothing.
QString messaggioTassiFinoAl(const QString& tabella, const plat::Date& ultimoGiorno);
QString messaggioTassoFissoDal(const plat::Date& primoGiorno);
QString messaggioTassoFissoFinoAl(const plat::Date& ultimoGiorno);
QString messaggioSuperamentoCapacita();

} // namespace engine
