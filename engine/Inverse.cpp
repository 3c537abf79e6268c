/*
 * Solves final = capital × (1 + rate × days / divisor) for the rate, giving nullopt when no finite
 * rate exists, and formats it as percentage text.
 */
#include "engine/Inverse.h"

#include "platform/Format.h"

#include <cmath>

namespace engine {

std::optional<double> tassoMedio(double capitale, double capitaleFinale, int giorni, int divisore)
{
    if (capitale == 0 || giorni <= 0)
        return std::nullopt;
    double q = capitaleFinale - capitale;
    q = q / static_cast<double>(giorni);
    q = q * static_cast<double>(divisore);
    q = q / capitale;
    if (!std::isfinite(q))
        return std::nullopt;
    return q;
}

QString testoTassoMedio(double tasso) { return plat::format(tasso, "###,###.00") + QStringLiteral(" %"); }

} // namespace engine
