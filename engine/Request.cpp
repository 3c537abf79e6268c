#include "engine/Request.h"

#include "engine/cDateCount.h"
#include "platform/Format.h"

namespace engine {

std::optional<plat::Date> dataRichiesta(const QString& testo)
{
    std::optional<plat::Date> d = plat::Date::parse(testo);
    if (!d)
        return std::nullopt;
    // Day and month are read as plain digits as well, so a day above 31 or a
    // month above 12 is refused whatever the date parser makes of it.
    if (plat::val(testo.left(2)) > 31)
        return std::nullopt;
    if (plat::val(testo.mid(3, 2)) > 12)
        return std::nullopt;
    return d;
}

int giorniDiRitardo(const plat::Date& decorrenza, const plat::Date& scadenza)
{
    cDateCount count;
    count.startDate = decorrenza;
    count.endDate = scadenza;
    return count.TotalDays();
}

QString messaggioCapitale()
{
    return QStringLiteral("Inserire l'importo nella casella \"Capitale\"");
}

QString messaggioCapitaleFinale()
{
    return QStringLiteral("Inserire l'importo nella casella \"Capitale finale\"");
}

QString messaggioDate() { return QStringLiteral("Errore nella verifica delle date"); }

} // namespace engine
