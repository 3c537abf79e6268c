#pragma once

// Inverse calculation ("Calcolo inverso"): the average yearly simple-interest
// rate, in percent, that turns the capital into the final capital over the
// span: final = capital x (1 + rate x days / divisor).

#include <QString>
#include <optional>

namespace engine {

// (finale - capitale) / giorni x divisore / capitale, in doubles in that
// order. nullopt when no finite rate exists: a capital of zero (a Lire
// capital below one half reads 0 once reformatted) or no day in the span.
std::optional<double> tassoMedio(double capitale, double capitaleFinale, int giorni, int divisore);

// The rate as the label shows it: "###,###.00" followed by " %". A negative
// rate (a final capital below the capital) keeps its minus sign.
QString testoTassoMedio(double tasso);

} // namespace engine
