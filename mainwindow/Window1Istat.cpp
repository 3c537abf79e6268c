// ISTAT index look-ups, maggior danno and revaluation: the window's side.
// The figures are worked out in engine/ (IstatLookup, Revaluation,
// LegalInterest); this file reads the controls, shows the messages and
// writes the labels.
#include "mainwindow/Window1.h"

#include "engine/Interest.h"
#include "engine/IstatLookup.h"
#include "engine/LegalInterest.h"
#include "engine/Module1.h"
#include "engine/Request.h"
#include "engine/Revaluation.h"
#include "platform/Currency.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <QLabel>

namespace {

void scrivi(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

std::string_view formatoConSegno(const Window1& w)
{
    return engine::formatoImportoConSegno(engine::valutaDaIndice(w.listIndex(QStringLiteral("pmValuta"))));
}

// Runs one look-up for the dates typed in the window and shows what it has to
// say. The three values change only when the look-up produced all of them.
bool carica(Window1& w, engine::SerieIstat serie)
{
    auto& services = plat::services();
    const auto decorrenza = engine::dataRichiesta(w.text(QStringLiteral("efDataDecor")));
    const auto scadenza = engine::dataRichiesta(w.text(QStringLiteral("efDataScad")));
    if (!decorrenza || !scadenza || !(*decorrenza < *scadenza)) {
        services.message(engine::messaggioDate());
        return false;
    }
    const engine::EsitoIstat esito = engine::caricaIndici(serie, *decorrenza, *scadenza);
    for (const QString& avviso : esito.avvisi)
        services.message(avviso);
    if (!esito.ok()) {
        if (esito.beep)
            services.beep();
        services.message(esito.errore);
        return false;
    }
    w.indice1 = esito.indici->indice1;
    w.indice2 = esito.indici->indice2;
    w.raccord = esito.indici->raccord;
    return true;
}

} // namespace

bool Window1::CaricaIstat() { return carica(*this, engine::SerieIstat::CostoVita); }
bool Window1::CaricaIstatSM() { return carica(*this, engine::SerieIstat::ScalaMobile); }
bool Window1::CaricaIstatVM() { return carica(*this, engine::SerieIstat::ValoreMoneta); }

std::optional<QString> Window1::CalcMaggiorDanno(double capitale, double interessi)
{
    const int v = tabValue();
    if (isChecked(QStringLiteral("rbMDannoNoCalc"), v))
        return QStringLiteral("0");
    const bool caricato = isChecked(QStringLiteral("rbMDannoCalc"), v)
        ? CaricaIstat()
        : CaricaIstatSM();
    if (!caricato)
        return std::nullopt;
    const auto testoDanno =
        engine::maggiorDanno(capitale, interessi, {indice1, indice2, raccord}, formatoConSegno(*this));
    if (!testoDanno)
        plat::services().message(engine::messaggioRisultatoNonValido());
    return testoDanno;
}

bool Window1::CalcRivalutazione()
{
    auto& services = plat::services();
    const std::string_view formato = formatoConSegno(*this);
    const double capitale = plat::cdbl(text(QStringLiteral("efCapitale")));

    bool caricato = false;
    if (isChecked(QStringLiteral("rbIndiceCV")))
        caricato = CaricaIstat();
    else if (isChecked(QStringLiteral("rbIndiceSM")))
        caricato = CaricaIstatSM();
    else
        caricato = CaricaIstatVM();
    if (!caricato)
        return false;

    std::optional<double> percentuale;
    if (isChecked(QStringLiteral("cbRivParz")))
        percentuale = plat::cdbl(text(QStringLiteral("efRivParz")));
    const auto rivalutazione =
        engine::calcolaRivalutazione(capitale, {indice1, indice2, raccord}, percentuale, formato);
    if (!rivalutazione) {
        services.message(engine::messaggioRisultatoNonValido());
        return false;
    }

    // With "Non calcolato" the label keeps the "0" its radio button wrote,
    // and the total reads it back from there.
    const bool conInteresse = isChecked(QStringLiteral("rbIntLegCalc"));
    QString interesse = text(QStringLiteral("stIntLeg1"));
    if (conInteresse) {
        // Read for this request, as the other tabs read their tables: the
        // rates kept since start-up would hide a rate stored meanwhile and a
        // file that can no longer be read (0,00 without a word). Rates that
        // cannot be read stop the request, as on the interest tabs: neither
        // the legal interest nor the total it enters can be shown.
        const std::optional<StringTable> tassi = LeggiTabellaTassi(QStringLiteral("TassoLeg"));
        if (!tassi)
            return false;
        Module1::InteressiLegali legali;
        try {
            legali = Module1::calcolaInteressiLegali(
                *tassi, text(QStringLiteral("efDataDecor")),
                text(QStringLiteral("efDataScad")),
                engine::capitaleRivalutato(capitale, rivalutazione->rivalutazione), 36500);
        } catch (const plat::CurrencyOverflow&) {
            services.message(engine::messaggioSuperamentoCapacita());
            return false;
        }
        if (legali.tassiDal)
            services.message(engine::messaggioTassiDal(QStringLiteral("TassoLeg"), *legali.tassiDal));
        if (legali.tassiFinoAl)
            services.message(engine::messaggioTassiFinoAl(QStringLiteral("TassoLeg"), *legali.tassiFinoAl));
        interesse = plat::format(legali.interessi.toDouble(), formato);
    }

    const auto totale = engine::totaleRivalutazione(capitale, rivalutazione->rivalutazione, interesse, formato);
    if (!totale) {
        services.message(engine::messaggioRisultatoNonValido());
        return false;
    }

    // Everything is worked out: only now does the tab change, all at once.
    scrivi(ctl<QLabel>(QStringLiteral("stCoeff")), rivalutazione->coefficiente);
    scrivi(ctl<QLabel>(QStringLiteral("stRivalut1")), rivalutazione->rivalutazione);
    if (conInteresse)
        scrivi(ctl<QLabel>(QStringLiteral("stIntLeg1")), interesse);
    scrivi(member<QLabel>(QStringLiteral("stTotComp"), 0), *totale);
    return true;
}
