#pragma once

// Revaluation of a capital by an ISTAT index and the "maggior danno" of art.
// 1224, 2nd paragraph, c.c. Every figure that a later step or the detail
// report reads back from a label is handed on as that label's text, so the
// numbers that enter the next step are exactly those the user sees.

#include "engine/IstatLookup.h"

#include <QString>
#include <optional>
#include <string_view>

namespace engine {

// Pattern of the revaluation coefficient and of the rounded rate.
inline constexpr std::string_view kFormatoCoefficiente = "-###.0000";

// indice1 / indice2 x raccord - 1, exact (not rounded).
double tassoRivalutazione(const IndiciIstat& indici);

// Texts of the revaluation tab before the legal interest.
struct Rivalutazione {
    QString coefficiente;  // stCoeff: 1 + r with "-###.0000", partial revaluation included
    QString rivalutazione; // stRivalut1: C x r rounded to four decimals, in the signed amount format
};

// Revaluation of `capitale` (already rounded by its field). With a
// `percentuale` only that percentage of the index change is applied. The
// amount is computed from the rate rounded to four decimals by text round
// trip, as the coefficient shows it. nullopt when a figure would not be a
// finite number.
std::optional<Rivalutazione> calcolaRivalutazione(double capitale, const IndiciIstat& indici,
                                                  std::optional<double> percentuale,
                                                  std::string_view formatoConSegno);

// The revalued capital, capital plus the revaluation as displayed, as a text
// that plat::cdbl reads back as exactly that number (the hand-over to the
// legal interest).
QString capitaleRivalutato(double capitale, const QString& testoRivalutazione);

// Total of the revaluation tab: capital + displayed revaluation + displayed
// legal interest, in the signed amount format; nullopt when not finite.
std::optional<QString> totaleRivalutazione(double capitale, const QString& testoRivalutazione,
                                           const QString& testoInteresse,
                                           std::string_view formatoConSegno);

// The maggior danno for a capital and the interest as displayed: the
// revaluation of the capital (exact rate, not rounded) less the interest when
// it is the larger, in the signed amount format, else "0". nullopt when the
// revaluation is not a finite number.
std::optional<QString> maggiorDanno(double capitale, double interessi, const IndiciIstat& indici,
                                    std::string_view formatoConSegno);

// The message for a result that is not a finite number.
QString messaggioRisultatoNonValido();

} // namespace engine
