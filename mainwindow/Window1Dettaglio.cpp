// "Dettaglio": runs the request, then opens the detail window.
#include "mainwindow/Window1.h"

void Window1::btDettaglio_Action() {}
bool Window1::_FunzioniDettaglio_Action() { return true; }
