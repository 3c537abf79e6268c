// The "Dati" menu: the rate and index table viewers.
#include "mainwindow/Window1.h"

bool Window1::_DatiVisualizzazionetassidiinteresselegale_Action() { return true; }
bool Window1::_DatiVisualizzazioneindiciISTATcostovita_Action() { return true; }
bool Window1::_DatiVisualizzazioneindiciISTATscalamobile_Action() { return true; }
bool Window1::_DatiVisualizzazionetassiPrimeRate_Action() { return true; }
bool Window1::_DatiVisualizzazionetassidisconto_Action() { return true; }
