// ISTAT index look-ups, maggior danno and revaluation.
#include "mainwindow/Window1.h"

bool Window1::CaricaIstat() { return false; }
bool Window1::CaricaIstatSM() { return false; }
bool Window1::CaricaIstatVM() { return false; }
std::optional<QString> Window1::CalcMaggiorDanno(double, double) { return QStringLiteral("0"); }
bool Window1::CalcRivalutazione() { return true; }
