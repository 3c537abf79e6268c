#include "tables/TabelleTassi.h"

namespace tabelle {

std::optional<TabellaTassi> tabellaTassi(const QString& nome)
{
    if (nome == QLatin1String("TassoLeg"))
        return TabellaTassi{nome, QStringLiteral("Tassi di interesse legale"), "#.00", 2};
    if (nome == QLatin1String("PRate"))
        // The prime rate moves in eighths of a point: three decimals.
        return TabellaTassi{nome, QStringLiteral("Prime Rate Interbancario"), "#.000", 3};
    if (nome == QLatin1String("TSconto"))
        return TabellaTassi{nome, QStringLiteral("Tasso Ufficiale di Riferimento (ex TUS)"), "#.00",
                            2};
    return std::nullopt;
}

} // namespace tabelle
