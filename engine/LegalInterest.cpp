/*
 * Works out simple legal interest over a rate-period table by cutting the span into pieces, one
 * per table row it touches. The span starts the day after the start date and is clipped to the
 * table's first rate. Each piece runs from its start to the earlier of the row's last day and the
 * end date, and earns capital × rate × days / divisore. When a piece stops at its row's end, the
 * next piece starts at the next row's first day. calcInteressiLegali runs the same loop over the
 * global TabIntLegali.
 */
#include "engine/LegalInterest.h"

#include "engine/cDateCount.h"
#include "platform/Format.h"
#include "platform/Services.h"

namespace Module1 {

namespace {

// Used to move a date forward by one day.
constexpr double kSecondiGiorno = 86400.0;

// Gives the parsed date in one cell, or nullopt when the row is too short or the text is not a
// date; riga must be a valid row.
std::optional<plat::Date> cella(const StringTable& tabella, std::size_t riga, qsizetype colonna)
{
    const QStringList& r = tabella[riga];
    return colonna < r.size() ? plat::Date::parse(r.at(colonna)) : std::nullopt;
}

} // namespace

InteressiLegali calcolaInteressiLegali(const StringTable& tabella, const QString& dataDecorrenza,
                                       const QString& dataScadenza, const QString& capitale,
                                       std::int32_t divisore)
{
    InteressiLegali out;
    // Date::parse gives the day at midnight, as the day counts need.
    auto primoGiorno = plat::Date::parse(dataDecorrenza);
    const auto fine = plat::Date::parse(dataScadenza);
    // A bad date or an empty table gives zero interest and sets neither notice.
    if (!primoGiorno || !fine || tabella.empty())
        return out;
    // Interest starts on the day after decorrenza.
    primoGiorno->setTotalSeconds(primoGiorno->totalSeconds() + kSecondiGiorno);

    // A piece never runs past its row's last day, nor so past the last row's.
    if (const auto ultimoGiorno = cella(tabella, tabella.size() - 1, 1); ultimoGiorno && *fine > *ultimoGiorno)
        out.tassiFinoAl = *ultimoGiorno;

    plat::Date inizioPezzo = *primoGiorno;
    // Days before the table's first rate have no legal rate: they earn
    // nothing, and the covered rest of the span is still counted.
    if (const auto primoTasso = cella(tabella, 0, 0); primoTasso && inizioPezzo < *primoTasso) {
        out.tassiDal = *primoTasso;
        // When every rate starts after the end date, no day earns anything: the result is zero,
        // with tassiDal set.
        if (*primoTasso > *fine)
            return out;
        inizioPezzo = *primoTasso;
    }
    plat::Date finePezzo = *fine;

    for (std::size_t i = 0; i < tabella.size(); ++i) {
        const auto a = cella(tabella, i, 0);
        const auto b = cella(tabella, i, 1);
        if (a && b && *a <= inizioPezzo && inizioPezzo <= *b) {
            if (finePezzo > *b)
                finePezzo = *b;
            cDateCount conta;
            conta.startDate = inizioPezzo;
            conta.endDate = finePezzo;
            // The +1 counts both ends of the piece. Example: from 02/01 to 10/01 is 8 days apart,
            // so 9 days are charged.
            const std::int32_t giorni = conta.TotalDays() + 1;
            const QString tasso = tabella[i].size() > 2 ? tabella[i].at(2) : QString();
            // Example with divisore 36500: 1000 × 5 × 9 / 36500 ≈ 1.2329.
            const double x = ((plat::cdbl(capitale) * plat::cdbl(tasso)) * static_cast<double>(giorni))
                / static_cast<double>(divisore);
            out.interessi += plat::Currency::fromDouble(x);
            // Only a piece cut short by its row's end moves the start on. A piece that reached the
            // end date leaves inizioPezzo as it is, so no later row can match it again.
            if (i + 1 < tabella.size() && finePezzo != *fine) {
                if (const auto prossimo = cella(tabella, i + 1, 0))
                    inizioPezzo = *prossimo;
            }
            // The next piece is again capped first by the end date.
            finePezzo = *fine;
        }
        plat::services().yield();
    }
    return out;
}

plat::Currency calcInteressiLegali(const QString& dataDecorrenza, const QString& dataScadenza,
                                   const QString& capitale, std::int32_t divisore)
{
    return calcolaInteressiLegali(TabIntLegali, dataDecorrenza, dataScadenza, capitale, divisore)
        .interessi;
}

} // namespace Module1
