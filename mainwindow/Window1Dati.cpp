// The "Dati" menu: the rate and index table viewers. Each viewer reads the
// table name from Module1 while it is built, so the name is set first.
#include "mainwindow/Window1.h"

#include "engine/Module1.h"
#include "platform/CommandGuard.h"
#include "tables/VisualIndiciCV.h"
#include "tables/VisualIntLeg.h"

namespace {

// A viewer reads its files while it is built, yielding as it goes.
bool mostraTassi(const QString& tabella)
{
    const plat::CommandGuard guard;
    if (!guard.entered())
        return true;
    Module1::tipoTassi = tabella;
    VisualIntLeg::instance()->show();
    return true;
}

bool mostraIndici(const QString& serie)
{
    const plat::CommandGuard guard;
    if (!guard.entered())
        return true;
    Module1::tipoIndici = serie;
    VisualIndiciCV::instance()->show();
    return true;
}

} // namespace

bool Window1::_DatiVisualizzazionetassidiinteresselegale_Action()
{
    return mostraTassi(QStringLiteral("TassoLeg"));
}

bool Window1::_DatiVisualizzazioneindiciISTATcostovita_Action()
{
    return mostraIndici(QStringLiteral("CV"));
}

bool Window1::_DatiVisualizzazioneindiciISTATscalamobile_Action()
{
    return mostraIndici(QStringLiteral("SM"));
}

bool Window1::_DatiVisualizzazionetassiPrimeRate_Action()
{
    return mostraTassi(QStringLiteral("PRate"));
}

bool Window1::_DatiVisualizzazionetassidisconto_Action()
{
    return mostraTassi(QStringLiteral("TSconto"));
}
