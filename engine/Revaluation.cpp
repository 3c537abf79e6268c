/*
 * Works out the revaluation tab's figures from the ISTAT indices. Each later step reads the
 * earlier results back from their displayed texts through cdbl. Any figure that is not finite
 * gives nullopt, and messaggioRisultatoNonValido is the message for it.
 */
#include "engine/Revaluation.h"

#include "engine/Interest.h"
#include "platform/Format.h"

#include <cmath>

namespace engine {

double tassoRivalutazione(const IndiciIstat& indici)
{
    // Example: indici 110 and 100 with raccord 1 give 0.10. An indice2 of zero gives inf or NaN,
    // which the callers catch with isfinite.
    return (indici.indice1 / indici.indice2) * indici.raccord - 1.0;
}

std::optional<Rivalutazione> calcolaRivalutazione(double capitale, const IndiciIstat& indici,
                                                  std::optional<double> percentuale,
                                                  std::string_view formatoConSegno)
{
    double r = tassoRivalutazione(indici);
    // Partial revaluation: 0.10 at 75 percent becomes 0.075.
    if (percentuale)
        r = (r * *percentuale) / 100.0;
    if (!std::isfinite(r))
        return std::nullopt;
    // The amount uses the rate as the coefficient shows it, four decimals.
    const double r4 = arrotondaTesto(r, kFormatoCoefficiente);
    const double importo = capitale * r4;
    if (!std::isfinite(importo))
        return std::nullopt;
    // The coefficient is formatted from the unrounded 1 + r, so both texts show the same four
    // decimals.
    return Rivalutazione{plat::format(1.0 + r, kFormatoCoefficiente),
                         plat::format(importo, formatoConSegno)};
}

QString capitaleRivalutato(double capitale, const QString& testoRivalutazione)
{
    const double k = capitale + plat::cdbl(testoRivalutazione);
    // The shortest text that reads back as k, with the decimal comma: a "."
    // would be taken for a thousands separator.
    QString text = plat::str(k);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

std::optional<QString> totaleRivalutazione(double capitale, const QString& testoRivalutazione,
                                           const QString& testoInteresse,
                                           std::string_view formatoConSegno)
{
    const double totale = (capitale + plat::cdbl(testoRivalutazione)) + plat::cdbl(testoInteresse);
    if (!std::isfinite(totale))
        return std::nullopt;
    return plat::format(totale, formatoConSegno);
}

std::optional<QString> maggiorDanno(double capitale, double interessi, const IndiciIstat& indici,
                                    std::string_view formatoConSegno)
{
    const double r = tassoRivalutazione(indici);
    // Uses the exact rate with no percentage, unlike calcolaRivalutazione.
    const double rivalutazione = capitale * r;
    if (!std::isfinite(rivalutazione) || !std::isfinite(interessi))
        return std::nullopt;
    if (interessi < rivalutazione)
        return plat::format(rivalutazione - interessi, formatoConSegno);
    // Interest equal to or above the revaluation leaves no maggior danno.
    return QStringLiteral("0");
}

QString messaggioRisultatoNonValido()
{
    return QStringLiteral("Il risultato del calcolo non è un numero valido: controllare gli indici ISTAT "
                          "e i dati inseriti.");
}

} // namespace engine
