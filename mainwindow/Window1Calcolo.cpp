// Calculation request and interest over the rate tables and at a fixed rate.
#include "mainwindow/Window1.h"

void Window1::btCalcolo_Action() {}
void Window1::LeggiTabTassoLeg() {}
void Window1::CalcInteressiAltriTassi() {}
void Window1::CalcInteressiTassoFisso() {}
