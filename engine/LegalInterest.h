#pragma once

// Simple legal interest (no capitalisation) over the legal-rate table, for the
// legal interest on the revalued capital of the revaluation tab.

#include "engine/Module1.h"
#include "platform/Currency.h"
#include "platform/Date.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace Module1 {

struct InteressiLegali {
    plat::Currency interessi;
    // Set when the span began before the table's first rate: the days before
    // this date earn nothing, and the user is to be told so.
    std::optional<plat::Date> tassiDal;
    // Set when the span ran past the table's last rate (31/12/2999): the days
    // after this date earn nothing, and the user is to be told so.
    std::optional<plat::Date> tassiFinoAl;
};

// Interest on `capitale` (a text read with plat::cdbl) from the day after
// `dataDecorrenza` through `dataScadenza` (both "dd/mm/yyyy", start before
// end), each day at the rate of the `tabella` row that holds it (a rate-period
// table: first day, last day, rate text). Each piece's interest
// (capital x rate x days / divisore, in doubles in that order) enters the sum
// at the precision of plat::Currency, not rounded to cents. An empty table
// gives 0. Throws plat::CurrencyOverflow when the sum leaves the currency
// range. Yields once per table row.
InteressiLegali calcolaInteressiLegali(const StringTable& tabella, const QString& dataDecorrenza,
                                       const QString& dataScadenza, const QString& capitale,
                                       std::int32_t divisore);

// The same over TabIntLegali, the legal-rate table loaded when the main window
// opened, so blind to any rate stored since: the revaluation request passes
// a table read for the request to calcolaInteressiLegali() instead.
plat::Currency calcInteressiLegali(const QString& dataDecorrenza, const QString& dataScadenza,
                                   const QString& capitale, std::int32_t divisore);

} // namespace Module1
