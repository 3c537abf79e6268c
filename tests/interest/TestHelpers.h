/*
 * Shared helpers for the interest tests. Printers let gtest show failing QString and QStringList
 * values as readable text. Builders turn day/month/year literals into dates, requests and rate
 * tables. Converters render a result's sub-periods and totals with the engine's own text
 * functions, so tests compare plain strings. The builders expect every literal to parse, since
 * data() takes value() from the parse result without checking it.
 */
#pragma once

#include "engine/Interest.h"
#include "engine/Module1.h"
#include "platform/Date.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Prints a list as {"a", "b"}: the first item opens with a bare quote, and every later one is
// preceded by a comma.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < l.size(); ++i)
        *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    *os << '}';
}

namespace interesttest {

inline plat::Date data(const char* dayMonthYear) { return plat::Date::parse(QString::fromLatin1(dayMonthYear)).value(); }

// Defaults are capitalisation period 0, Euro and a divisor of 36500. Fields not set here keep
// whatever a fresh RichiestaInteressi holds.
inline engine::RichiestaInteressi richiesta(double capitale, const char* decorrenza, const char* scadenza,
                                            int periodo = 0, engine::Valuta valuta = engine::Valuta::Euro,
                                            int divisore = 36500)
{
    engine::RichiestaInteressi r;
    r.capitale = capitale;
    r.dataDecorrenza = data(decorrenza);
    r.dataScadenza = data(scadenza);
    r.periodoCapitalizzazione = periodo;
    r.valuta = valuta;
    r.divisore = divisore;
    return r;
}

// A detail row as the detail window shows it, for readable comparisons.
struct Riga {
    std::string da, a, tasso;
    int giorni;
    std::string anatocismo, intPeriodo, intAccum;
    // The defaulted equality compares all seven fields, so one differing text fails the whole row.
    // The stream operator prints the row on one line for the failure message.
    friend bool operator==(const Riga&, const Riga&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Riga& r)
    {
        return os << r.da << ".." << r.a << " " << r.tasso << " " << r.giorni << "gg A=" << r.anatocismo
                  << " I=" << r.intPeriodo << " X=" << r.intAccum;
    }
};

// Rows keep the result's sub-period order. Each amount is rendered in currency v, so Lire rows
// show no decimals.
inline std::vector<Riga> righe(const engine::RisultatoInteressi& r, engine::Valuta v = engine::Valuta::Euro)
{
    std::vector<Riga> out;
    for (const engine::SottoPeriodo& p : r.sottoPeriodi)
        out.push_back({engine::testoData(p.da).toStdString(), engine::testoData(p.a).toStdString(),
                       p.tasso.toStdString(), p.giorni, engine::testoImporto(p.anatocismo, v).toStdString(),
                       engine::testoImporto(p.intPeriodo, v).toStdString(),
                       engine::testoImporto(p.intAccum, v).toStdString()});
    return out;
}

inline std::string totale(const engine::RisultatoInteressi& r, engine::Valuta v = engine::Valuta::Euro)
{
    return engine::testoImporto(r.totale, v).toStdString();
}

// The rows a detail window would show must add up to the main window's total:
// the last row's "Anatocismo" plus its "Int.accum.".
inline std::string totaleDalleRighe(const engine::RisultatoInteressi& r, engine::Valuta v = engine::Valuta::Euro)
{
    // With no sub-periods, the expected total is the text of a default-constructed amount.
    if (r.sottoPeriodi.empty())
        return engine::testoImporto(plat::Currency(), v).toStdString();
    const engine::SottoPeriodo& last = r.sottoPeriodi.back();
    return engine::testoImporto(last.anatocismo + last.intAccum, v).toStdString();
}

// A rate-period table from (first day, rate text) pairs, as the builder makes it.
inline StringTable tabella(const std::vector<std::pair<const char*, const char*>>& rates)
{
    // Each new pair closes the previous row on the day before its own first day, and the last row
    // stays open to 31/12/2999. For example, (01/01/2020, 5) then (01/07/2020, 3) gives
    // {01/01/2020, 30/06/2020, 5} and {01/07/2020, 31/12/2999, 3}. Pairs must come in date order,
    // since nothing sorts them.
    StringTable t;
    for (const auto& [from, rate] : rates) {
        if (!t.empty()) {
            plat::Date end = data(from);
            // Steps back one day by subtracting 86400 seconds from the next period's first day.
            end.setTotalSeconds(end.totalSeconds() - 86400.0);
            t.back()[1] = end.dayMonthYear();
        }
        t.push_back({QString::fromLatin1(from), QString(), QString::fromLatin1(rate)});
    }
    if (!t.empty())
        t.back()[1] = QStringLiteral("31/12/2999");
    return t;
}

} // namespace interesttest
