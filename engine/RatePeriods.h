#pragma once

// Rate-period tables.
//
// A dated rate table (TassoLeg legal rates, PRate prime rates, TSconto
// reference rates) stores one record per rate change: TASSO, the yearly rate
// in percent as text with a decimal point, and DECORRENZA, the first day it
// applies. The interest routines need, for every day, the rate of that day,
// so the records are turned into closed periods in the order of their first
// days, wherever they lie in the file:
//
//   column 0  first day            "dd/mm/yyyy"
//   column 1  last day             the day before the next record's first day,
//                                  "31/12/2999" on the last row
//   column 2  rate                 TASSO with its first "." turned into ","
//                                  (read with plat::cdbl)
//
// Every table of this kind is built by costruisciTabellaTassi(); the legal-
// rate table of the whole program (Module1::TabIntLegali), the table of each
// interest calculation and the detail report's tables all come from it.

#include "engine/Module1.h"
#include "platform/Date.h"

#include <QString>
#include <vector>

namespace plat {
class RecordSet;
}

namespace engine {

// The fixed end of the last rate period.
inline constexpr const char* kFineUltimoPeriodo = "31/12/2999";

// Builds the rate-period table from the record set of "select * from <table>"
// (field 1 TASSO, field 2 DECORRENZA). One row per record in the order of
// DECORRENZA (of two records on the same day the one stored later holds: the
// other ends before it begins), each row as many columns as the set has
// fields (at least three). A record whose DECORRENZA is not a date gives no
// row, so a damaged record cannot cut a period short or shift the others.
// Yields once per record.
StringTable costruisciTabellaTassi(plat::RecordSet& records);

enum class EsitoLettura {
    Letta,            // the table was read whole (it may have no rows)
    DatabaseNonAperto // the table could not be read: beep and messaggioDatabaseNonAperto()
};

struct TabellaTassiLetta {
    EsitoLettura esito = EsitoLettura::DatabaseNonAperto;
    StringTable righe; // empty unless Letta
};

// Opens "<tabella>.rsd" by its bare name (through plat::DataPaths), reads it
// whole with "select * from <tabella>" and builds its rate-period table.
// A table that cannot be read is DatabaseNonAperto, whatever the cause: a
// file that cannot be opened, a select that fails (no such table), a table
// without TASSO and DECORRENZA as its first two columns, or a read error on
// any row (a damaged page). Only a table read whole is Letta, so an empty
// table and one that could not be read are never taken for each other. The
// caller tells the user; nothing is shown here. tabella must be one of the
// program's own table names.
TabellaTassiLetta leggiTabellaTassi(const QString& tabella);

// "Non riesco ad aprire il database <tabella>."
QString messaggioDatabaseNonAperto(const QString& tabella);

// One row of a rate-period table with its dates parsed.
struct PeriodoTasso {
    plat::Date inizio;
    plat::Date fine;
    QString tasso;       // the row's rate text, shown as it is
    double valore = 0;   // plat::cdbl(tasso)
    bool valido = false; // both dates parsed; an invalid row holds no day
};

// Parses the dates and rates of a rate-period table once, so the interest
// loops compare date values, never texts.
std::vector<PeriodoTasso> periodiTasso(const StringTable& tabella);

} // namespace engine
