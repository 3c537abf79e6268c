#pragma once

#include "detail/DetailInputs.h"
#include "detail/DetailList.h"
#include "engine/Interest.h"

#include <QString>
#include <QStringList>
#include <vector>

// The interest rows of the detail list, formatted from the very sub-periods
// the engine computed the main window's interest from: the span is cut once,
// in the engine, so the rows add up to the figure the main window shows.
namespace detail {

// The interest request of the current tab as the detail window reads it from
// the main window: capital, dates, year basis, capitalisation and currency.
engine::RichiestaInteressi interestRequest(const DetailInputs& in);

// The rate table the tab's calculation reads: "TassoLeg" on tab 1, "PRate" or
// "TSconto" on tab 2 with rate kind 1 or 2; empty otherwise.
QString rateTableName(const DetailInputs& in);

// One row of eight texts: "Da", "A", "Capitale", "Tasso", "Giorni",
// "Anatocismo", "Int.periodo", "Int.accum.".
QStringList interestRow(const engine::SottoPeriodo& p, const QString& capitalText,
                        engine::Valuta valuta);

// The eight-column list of every sub-period of a result, in order. A result
// whose amounts overflowed gives no row.
DetailList interestList(const engine::RisultatoInteressi& result, const QString& capitalText,
                        engine::Valuta valuta);

// The fixed-rate detail of tab 2 (rate kind 0).
DetailList fixedRateList(const DetailInputs& in);
// The detail over a rate-period table already read (tab 1, tab 2 with rate
// kind 1 or 2). An empty table gives an empty list.
DetailList rateTableList(const DetailInputs& in, const StringTable& table);

} // namespace detail
