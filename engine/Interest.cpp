#include "engine/Interest.h"

#include "engine/cDateCount.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kSecondsPerDay = 86400.0;

plat::Date giornoDopo(plat::Date d)
{
    d.setTotalSeconds(d.totalSeconds() + kSecondsPerDay);
    return d;
}

// Days of a sub-period, both ends included.
int giorniTra(const plat::Date& da, const plat::Date& a)
{
    cDateCount count;
    count.startDate = da;
    count.endDate = a;
    return count.TotalDays() + 1;
}

// The last day of the quarter, half-year or year (counted from January) that
// holds d. February is never such a month, so leap years cannot move it.
plat::Date dataCapitalizzazione(const plat::Date& d, int periodo)
{
    const double p = periodo;
    const int mese = static_cast<int>(std::floor((d.month() + p - 1.0) / p) * p);
    const int giorno = (mese == 6 || mese == 9) ? 30 : 31;
    return plat::Date::fromYmd(d.year(), mese, giorno);
}

// An amount as the user sees it: written with the amount format and read
// back; only that figure counts from here on.
plat::Currency arrotondaImporto(plat::Currency importo, std::string_view pattern)
{
    return plat::Currency::fromDouble(arrotondaTesto(importo.toDouble(), pattern));
}

// One sub-period from da to a at the given rate, reckoned on the capital plus
// the interest capitalised so far (anatocismo). The exact quotient goes into
// the currency type first and is then rounded through the amount format.
SottoPeriodo sottoPeriodo(const plat::Date& da, const plat::Date& a, const QString& tasso, double valoreTasso,
                          plat::Currency anatocismo, const RichiestaInteressi& richiesta, std::string_view pattern)
{
    SottoPeriodo sp;
    sp.da = da;
    sp.a = a;
    sp.tasso = tasso;
    sp.valoreTasso = valoreTasso;
    sp.giorni = giorniTra(da, a);
    sp.anatocismo = anatocismo;
    const double base = richiesta.capitale + anatocismo.toDouble();
    const double q = ((base * valoreTasso) * static_cast<double>(sp.giorni)) / static_cast<double>(richiesta.divisore);
    sp.intPeriodo = arrotondaImporto(plat::Currency::fromDouble(q), pattern);
    return sp;
}

// The amounts left the currency type's range: nothing computed may be shown.
void capacitaSuperata(RisultatoInteressi& out)
{
    out.sottoPeriodi.clear();
    out.totale = plat::Currency();
    out.superamentoCapacita = true;
}

// How many sub-periods a span can give at most, so the list is allocated once:
// one per capitalisation period it touches, plus one per rate change.
std::size_t stimaSottoPeriodi(const plat::Date& da, const plat::Date& a, int periodo, std::size_t righe)
{
    if (a < da)
        return 0;
    const long mesi = (static_cast<long>(a.year()) - da.year()) * 12 + (a.month() - da.month()) + 1;
    const std::size_t perCapitalizzazione = periodo > 0 ? static_cast<std::size_t>(mesi / periodo + 2) : 1;
    return perCapitalizzazione + righe;
}

} // namespace

std::string_view formatoImporto(Valuta v) { return v == Valuta::Euro ? "###,###.00" : "###,###"; }

std::string_view formatoImportoConSegno(Valuta v) { return v == Valuta::Euro ? "-###,###.00" : "-###,###"; }

double arrotondaTesto(double value, std::string_view pattern) { return plat::cdbl(plat::format(value, pattern)); }

QString testoImporto(plat::Currency amount, Valuta v) { return plat::format(amount.toDouble(), formatoImporto(v)); }

QString testoData(const plat::Date& d) { return d.dayMonthYear(); }

RisultatoInteressi interessiSuTabellaTassi(const std::vector<PeriodoTasso>& tabella,
                                           const RichiestaInteressi& richiesta)
{
    RisultatoInteressi out;
    const std::string_view pattern = formatoImporto(richiesta.valuta);
    const int periodo = richiesta.periodoCapitalizzazione;
    const bool capitalizzazione = periodo != 0;
    const plat::Date fine = richiesta.dataScadenza;

    plat::Date corrente = giornoDopo(richiesta.dataDecorrenza);
    // Days before the table's first rate have no rate: they earn nothing, but
    // the days the table does cover still count.
    if (!tabella.empty() && tabella.front().valido && corrente < tabella.front().inizio) {
        out.tassiDal = tabella.front().inizio;
        corrente = tabella.front().inizio;
    }

    // Every sub-period ends by the last row's last day (31/12/2999), with or
    // without capitalisation: the later days earn nothing.
    if (!tabella.empty() && tabella.back().valido && fine > tabella.back().fine)
        out.tassiFinoAl = tabella.back().fine;

    out.sottoPeriodi.reserve(stimaSottoPeriodi(corrente, fine, periodo, tabella.size()));

    plat::Currency capitalizzato; // interest already added to the capital
    plat::Currency maturato;      // rounded interest since the last capitalisation
    try {
        const std::size_t righe = tabella.size();
        for (std::size_t i = 0; i < righe; ++i) {
            const PeriodoTasso& riga = tabella[i];
            if (!(corrente > fine) && riga.valido && !(corrente < riga.inizio) && !(corrente > riga.fine)) {
                bool stop = false;
                while (!stop) {
                    bool capitalizza = true;
                    plat::Date a;
                    if (capitalizzazione) {
                        a = dataCapitalizzazione(corrente, periodo);
                        if (a > fine)
                            a = fine;
                        if (a > riga.fine) {
                            // Cut at a rate change: its interest waits for the
                            // next capitalisation date.
                            a = riga.fine;
                            capitalizza = false;
                        }
                    } else {
                        a = fine;
                        if (riga.fine < fine)
                            a = riga.fine;
                    }

                    SottoPeriodo sp = sottoPeriodo(corrente, a, riga.tasso, riga.valore, capitalizzato,
                                                   richiesta, pattern);
                    maturato += sp.intPeriodo;
                    sp.intAccum = maturato;
                    sp.capitalizza = capitalizzazione && capitalizza;
                    if (sp.capitalizza) {
                        capitalizzato += arrotondaImporto(maturato, pattern);
                        maturato = plat::Currency();
                    }
                    out.sottoPeriodi.push_back(std::move(sp));

                    if (capitalizzazione) {
                        stop = a == fine || a == riga.fine;
                        corrente = giornoDopo(a);
                    } else {
                        if (i + 1 < righe && tabella[i + 1].valido)
                            corrente = tabella[i + 1].inizio;
                        // Ending at the period's last day also ends the last
                        // period of the table, so an end date after 31/12/2999
                        // cannot keep the loop going.
                        stop = a == fine || a == riga.fine || corrente > riga.fine;
                    }
                    plat::services().yield();
                }
            }
            plat::services().yield();
        }
        out.totale = capitalizzato + maturato;
    } catch (const plat::CurrencyOverflow&) {
        capacitaSuperata(out);
    }
    return out;
}

RisultatoInteressi interessiSuTabellaTassi(const StringTable& tabella, const RichiestaInteressi& richiesta)
{
    return interessiSuTabellaTassi(periodiTasso(tabella), richiesta);
}

RisultatoInteressi interessiTassoFisso(const QString& tasso, const RichiestaInteressi& richiesta)
{
    RisultatoInteressi out;
    const std::string_view pattern = formatoImporto(richiesta.valuta);
    const int periodo = richiesta.periodoCapitalizzazione;
    const bool capitalizzazione = periodo != 0;
    const plat::Date fine = richiesta.dataScadenza;
    const plat::Date inizioPeriodo = plat::Date::fromYmd(1900, 1, 1);
    const plat::Date finePeriodo = plat::Date::fromYmd(2999, 12, 31);
    const double valoreTasso = plat::cdbl(tasso);

    plat::Date corrente = giornoDopo(richiesta.dataDecorrenza);
    // The days before 01/01/1900 have no rate, as the days before a rate
    // table's first rate: they earn nothing, and the rest of the span is
    // still counted.
    if (corrente < inizioPeriodo) {
        out.tassiDal = inizioPeriodo;
        corrente = inizioPeriodo;
    }
    // With capitalisation the last sub-period ends by 31/12/2999; without it
    // the single sub-period runs to the end date, unless it would start after
    // 31/12/2999 and so is not computed at all.
    if (fine > finePeriodo && (capitalizzazione || corrente > finePeriodo))
        out.tassiFinoAl = finePeriodo;
    out.sottoPeriodi.reserve(stimaSottoPeriodi(corrente, fine, periodo, 0));

    plat::Currency totale; // interest so far, which with capitalisation is also added to the capital
    try {
        if (!(corrente > fine) && !(corrente > finePeriodo)) {
            bool stop = false;
            while (!stop) {
                plat::Date a = fine;
                if (capitalizzazione) {
                    a = dataCapitalizzazione(corrente, periodo);
                    if (a > fine)
                        a = fine;
                }
                SottoPeriodo sp = sottoPeriodo(corrente, a, tasso, valoreTasso, totale, richiesta, pattern);
                sp.intAccum = sp.intPeriodo;
                sp.capitalizza = capitalizzazione;
                totale += sp.intPeriodo;
                out.sottoPeriodi.push_back(std::move(sp));

                stop = a == fine;
                corrente = giornoDopo(a);
                if (corrente > finePeriodo)
                    stop = true;
                plat::services().yield();
            }
        }
        out.totale = totale;
    } catch (const plat::CurrencyOverflow&) {
        capacitaSuperata(out);
    }
    plat::services().yield();
    return out;
}

namespace {
// "dei tassi di interesse legale": how the messages name a rate table.
QString nomeTabellaTassi(const QString& tabella)
{
    if (tabella == QLatin1String("TassoLeg"))
        return QStringLiteral("dei tassi di interesse legale");
    if (tabella == QLatin1String("PRate"))
        return QStringLiteral("dei tassi Prime Rate");
    if (tabella == QLatin1String("TSconto"))
        return QStringLiteral("dei tassi di sconto");
    return tabella;
}
} // namespace

QString messaggioTassiDal(const QString& tabella, const plat::Date& primoGiorno)
{
    return QStringLiteral("La tabella %1 riporta tassi solo dal %2: i giorni precedenti non producono interessi.")
        .arg(nomeTabellaTassi(tabella), testoData(primoGiorno));
}

QString messaggioTabellaVuota(const QString& tabella)
{
    return QStringLiteral("La tabella %1 non contiene alcun tasso: gli interessi risultano pari a zero.")
        .arg(nomeTabellaTassi(tabella));
}

QString messaggioTassiFinoAl(const QString& tabella, const plat::Date& ultimoGiorno)
{
    return QStringLiteral("La tabella %1 riporta tassi solo fino al %2: i giorni successivi non producono "
                          "interessi.")
        .arg(nomeTabellaTassi(tabella), testoData(ultimoGiorno));
}

QString messaggioTassoFissoDal(const plat::Date& primoGiorno)
{
    return QStringLiteral("Il tasso fisso si applica solo dal %1: i giorni precedenti non producono interessi.")
        .arg(testoData(primoGiorno));
}

QString messaggioTassoFissoFinoAl(const plat::Date& ultimoGiorno)
{
    return QStringLiteral("Il tasso fisso si applica solo fino al %1: i giorni successivi non producono "
                          "interessi.")
        .arg(testoData(ultimoGiorno));
}

QString messaggioSuperamentoCapacita()
{
    return QStringLiteral("Gli importi calcolati superano la capacità di calcolo del programma: "
                          "ridurre il capitale, il tasso o la durata del periodo.");
}

} // namespace engine
