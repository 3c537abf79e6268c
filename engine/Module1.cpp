/*
 * Defines the shared globals; reset() empties every table and text and sets both counters back to
 * zero.
 */
#include "engine/Module1.h"

namespace Module1 {

StringTable TabIntLegali;
QStringList mesi;
QString tipoTassi;
QString tipoIndici;
std::int32_t ultimoMese = 0;
std::int32_t ultimoAnno = 0;

void reset()
{
    TabIntLegali.clear();
    mesi.clear();
    tipoTassi.clear();
    tipoIndici.clear();
    ultimoMese = 0;
    ultimoAnno = 0;
}

} // namespace Module1
