#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A table of texts indexed (row, column) from 0; a rate-period table has one
// row per stored rate and the columns start date, end date, rate text.
using StringTable = std::vector<QStringList>;

// Process-wide state through which the main window, the engine, the detail
// report and the table windows hand values to each other.
namespace Module1 {

// Legal-rate periods, loaded once when the main window opens (which is when
// the user hears at start-up that TassoLeg cannot be read). The window's
// requests do not use it: they read TassoLeg afresh, as every rate table.
extern StringTable TabIntLegali;
// "Gennaio" .. "Dicembre", filled when the main window opens.
extern QStringList mesi;
// Current rate table: "TassoLeg", "PRate" or "TSconto".
extern QString tipoTassi;
// Index series of the index viewer: "CV" or "SM".
extern QString tipoIndici;
// Month (1-12) and year of the last row a table viewer listed.
extern std::int32_t ultimoMese;
extern std::int32_t ultimoAnno;

// Puts every global back to its start-up value (the program does this once;
// tests do it between cases).
void reset();

} // namespace Module1
