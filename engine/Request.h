#pragma once

// The input tests and the day count of the calculation request ("Calcolo").

#include "platform/Date.h"

#include <QString>
#include <optional>

namespace engine {

// A typed date of the request: the text must parse as day/month/year, and
// its first two characters (the day) may not read above 31 nor the two from
// the fourth (the month) above 12. nullopt when the test fails; otherwise the
// date at midnight.
std::optional<plat::Date> dataRichiesta(const QString& testo);

// Whole days from the start date to the end date: the "Giorni di ritardo"
// and the span of the inverse calculation.
int giorniDiRitardo(const plat::Date& decorrenza, const plat::Date& scadenza);

// The two input errors that stop a request.
QString messaggioCapitale();     // Inserire l'importo nella casella "Capitale"
QString messaggioDate();         // Errore nella verifica delle date
// "Calcolo inverso" with a final capital that reads 0: no rate to show.
QString messaggioCapitaleFinale(); // Inserire l'importo nella casella "Capitale finale"

} // namespace engine
