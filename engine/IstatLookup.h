#pragma once

#include "platform/Date.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace plat {
class Database;
}

// Look-ups of the ISTAT indices behind revaluation and "maggior danno": the
// index of the end date's month (or year), the index of the start date's, and
// the linking factor that brings the older base to the newer one. The
// revaluation coefficient is indice1 / indice2 x raccord.
//
// A missing index is replaced by the one that the series' fallback chooses,
// with a notice for the user. Whatever cannot be worked out from the series'
// own files (a file that cannot be opened or read, no index at all for a date,
// a linking coefficient that is not a positive number) ends the look-up with
// a failure instead: no figure may be computed from another series' values or
// from a placeholder.
namespace engine {

// The scala-mobile series ends with 1997; from January 1998 it goes on with
// the cost-of-living index, joined to it by this fixed link factor.
inline constexpr int kUltimoAnnoScalaMobile = 1997;
inline constexpr double kRaccordoScalaMobile = 2.3411;

enum class SerieIstat {
    CostoVita,     // IndiciCV with Racc_CV
    ScalaMobile,   // IndiciSM up to 1997, then IndiciCV; Racc_SM and fixed link factors
    ValoreMoneta,  // IndiciVM, yearly, no linking factor
};

struct IndiciIstat {
    double indice1 = 0.0; // end date (Data di Scadenza)
    double indice2 = 0.0; // start date (Data di Decorrenza)
    double raccord = 1.0; // linking factor between the two
};

struct EsitoIstat {
    // The three values, or nullopt when the request must stop.
    std::optional<IndiciIstat> indici;
    // Notices about replaced indices, in the order the user is to see them;
    // they come before the failure message when both are present.
    QStringList avvisi;
    // Why the look-up stopped (empty when it did not), and whether a beep
    // announces it (a database that cannot be opened).
    QString errore;
    bool beep = false;

    bool ok() const { return indici.has_value(); }
};

// A month of a monthly index table (IndiciCV, IndiciSM).
struct MeseIndice {
    int anno = 0;
    int mese = 0;
    // The months in date order: the next month is one more.
    int progressivo() const { return anno * 12 + mese - 1; }
};

// How every reader of the index tables (the look-ups, the index viewer, the
// index editor) takes a stored ANNO and MESE. The look-ups ask for the
// unpadded digits that the editor writes (ANNO '2013', MESE '3'), so only
// those texts name a year from 1 to 9999 and a month from 1 to 12. Whatever
// else a database tool may have left ("2027a", " 2027", "2027.0", "09", "13")
// names none: its row is no month of the series, found by no look-up, and it
// neither ends the series nor advances it.
std::optional<int> annoIndice(const QString& anno);
std::optional<int> meseIndice(const QString& mese);
// The month of a row: its year and its month both named, or nullopt.
std::optional<MeseIndice> meseDellaSerie(const QString& anno, const QString& mese);
// The months of a monthly index table read through db (connected to its
// file), in stored order, leaving out the rows that name none; nullopt when
// the table cannot be read. table is one of the program's own table names.
std::optional<std::vector<MeseIndice>> mesiDellaSerie(plat::Database& db, const QString& table);

// The message of a database that cannot be opened or read.
QString messaggioIndiciNonAperti();

// Looks up the indices of the chosen series for the start date `decorrenza`
// and the end date `scadenza` (start before end). Notices name the months by
// Module1::mesi.
EsitoIstat caricaIndici(SerieIstat serie, const plat::Date& decorrenza, const plat::Date& scadenza);

inline EsitoIstat caricaIstat(const plat::Date& decorrenza, const plat::Date& scadenza)
{
    return caricaIndici(SerieIstat::CostoVita, decorrenza, scadenza);
}
inline EsitoIstat caricaIstatSM(const plat::Date& decorrenza, const plat::Date& scadenza)
{
    return caricaIndici(SerieIstat::ScalaMobile, decorrenza, scadenza);
}
inline EsitoIstat caricaIstatVM(const plat::Date& decorrenza, const plat::Date& scadenza)
{
    return caricaIndici(SerieIstat::ValoreMoneta, decorrenza, scadenza);
}

} // namespace engine
