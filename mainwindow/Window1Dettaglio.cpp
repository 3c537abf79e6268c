// "Dettaglio": runs the request, then opens the detail window.
#include "mainwindow/Window1.h"

#include "detail/Dettaglio.h"
#include "platform/CommandGuard.h"

#include <QPushButton>

void Window1::btDettaglio_Action()
{
    const plat::CommandGuard guard;
    if (!guard.entered())
        return;
    // The detail is built from the labels this request writes, so it always
    // belongs to the inputs on screen.
    eseguiRichiesta();
    if (errImmDati)
        return;
    // Modal without a nested event loop: show() returns at once and the
    // window keeps the main window still until it closes.
    if (Dettaglio* detail = Dettaglio::instance())
        detail->show();
}

bool Window1::_FunzioniDettaglio_Action()
{
    // The menu command pushes the button, exactly as a click would.
    if (auto* button = ctl<QPushButton>(QStringLiteral("btDettaglio")))
        button->click();
    return false;
}
