// Calculation request and interest over the rate tables and at a fixed rate.
//
// The arithmetic lives in engine/ (Interest, RatePeriods, Inverse, Request);
// this file reads the main window's controls, calls it and writes the result
// labels. A request works out everything its tab shows before it writes the
// first label, so a request that stops leaves every label as it was.
#include "mainwindow/Window1.h"

#include "engine/Interest.h"
#include "engine/Inverse.h"
#include "engine/Module1.h"
#include "engine/RatePeriods.h"
#include "engine/Request.h"
#include "platform/CommandGuard.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <QLabel>

namespace {

void scriviMembro(const Window1& w, const QString& set, int v, const QString& text)
{
    if (auto* label = w.member<QLabel>(set, v))
        label->setText(text);
}

engine::Valuta valuta(const Window1& w) { return engine::valutaDaIndice(w.listIndex(QStringLiteral("pmValuta"))); }

int divisore(const Window1& w, int v) { return w.isChecked(QStringLiteral("rbDurataAnnoCiv"), v) ? 36500 : 36000; }

// The inputs of the interest routines on tab v. The request has already
// tested both dates and reformatted the capital.
engine::RichiestaInteressi richiestaInteressi(const Window1& w, int v)
{
    engine::RichiestaInteressi r;
    r.valuta = valuta(w);
    r.divisore = divisore(w, v);
    r.periodoCapitalizzazione = engine::periodoCapitalizzazione(
        w.isChecked(QStringLiteral("rbAnatoNoCalc"), v), w.isChecked(QStringLiteral("rbAnatoCalc3"), v),
        w.isChecked(QStringLiteral("rbAnatoCalc6"), v), w.isChecked(QStringLiteral("rbAnatoCalc12"), v));
    r.dataDecorrenza = engine::dataRichiesta(w.text(QStringLiteral("efDataDecor"))).value_or(plat::Date());
    r.dataScadenza = engine::dataRichiesta(w.text(QStringLiteral("efDataScad"))).value_or(plat::Date());
    r.capitale = plat::cdbl(w.text(QStringLiteral("efCapitale")));
    return r;
}

// The text of the interest label, or nullopt when the amounts left the range
// of the currency type (the user has been told; the request must stop).
std::optional<QString> testoInteressi(const engine::RisultatoInteressi& r, engine::Valuta v)
{
    if (r.superamentoCapacita) {
        plat::services().message(engine::messaggioSuperamentoCapacita());
        return std::nullopt;
    }
    return engine::testoImporto(r.totale, v);
}

// A rate table the calculation cannot read: a beep, then one sentence.
void avvisaDatabaseNonAperto(const QString& tabella)
{
    plat::services().beep();
    plat::services().message(engine::messaggioDatabaseNonAperto(tabella));
}

// The rate table of tab v (1: legal rates; 2: the table chosen in
// pmTassoInt), named in Module1::tipoTassi; nullopt when it cannot be read
// (the user has been told).
std::optional<StringTable> leggiTassiDelTab(const Window1& w, int v)
{
    if (v == 1) {
        Module1::tipoTassi = QStringLiteral("TassoLeg");
    } else if (v == 2) {
        const int kind = w.listIndex(QStringLiteral("pmTassoInt"));
        if (kind == 1)
            Module1::tipoTassi = QStringLiteral("PRate");
        else if (kind == 2)
            Module1::tipoTassi = QStringLiteral("TSconto");
    }
    return w.LeggiTabellaTassi(Module1::tipoTassi);
}

// Interest over the rate table of tab v. A table that cannot be read stops
// the request: a zero worked out over no rates would read as a result.
std::optional<QString> calcolaAltriTassi(Window1& w, int v)
{
    const std::optional<StringTable> tassi = leggiTassiDelTab(w, v);
    if (!tassi)
        return std::nullopt;
    const engine::RichiestaInteressi richiesta = richiestaInteressi(w, v);
    const engine::RisultatoInteressi r = engine::interessiSuTabellaTassi(*tassi, richiesta);
    if (!r.superamentoCapacita && r.tassiDal)
        plat::services().message(engine::messaggioTassiDal(Module1::tipoTassi, *r.tassiDal));
    if (!r.superamentoCapacita && r.tassiFinoAl)
        plat::services().message(engine::messaggioTassiFinoAl(Module1::tipoTassi, *r.tassiFinoAl));
    return testoInteressi(r, richiesta.valuta);
}

std::optional<QString> calcolaTassoFisso(Window1& w)
{
    const engine::RichiestaInteressi richiesta = richiestaInteressi(w, 2);
    const engine::RisultatoInteressi r =
        engine::interessiTassoFisso(w.text(QStringLiteral("efTassoFisso")), richiesta);
    if (!r.superamentoCapacita && r.tassiDal)
        plat::services().message(engine::messaggioTassoFissoDal(*r.tassiDal));
    if (!r.superamentoCapacita && r.tassiFinoAl)
        plat::services().message(engine::messaggioTassoFissoFinoAl(*r.tassiFinoAl));
    return testoInteressi(r, richiesta.valuta);
}

} // namespace

void Window1::btCalcolo_Action()
{
    // A request yields and shows message boxes; whatever their event loops
    // deliver must not start a second one inside it.
    const plat::CommandGuard guard;
    if (guard.entered())
        eseguiRichiesta();
}

void Window1::eseguiRichiesta()
{
    errImmDati = false;
    plat::UserServices& services = plat::services();

    // The capital is tested as typed, before it is reformatted.
    if (plat::cdbl(text(QStringLiteral("efCapitale"))) == 0) {
        services.message(engine::messaggioCapitale());
        errImmDati = true;
        return;
    }
    FormattaCapitale();

    const std::optional<plat::Date> decorrenza = engine::dataRichiesta(text(QStringLiteral("efDataDecor")));
    const std::optional<plat::Date> scadenza = engine::dataRichiesta(text(QStringLiteral("efDataScad")));
    if (!decorrenza || !scadenza || !(*decorrenza < *scadenza)) {
        services.message(engine::messaggioDate());
        errImmDati = true;
        return;
    }

    const engine::Valuta val = valuta(*this);
    const std::string_view formatoConSegno = engine::formatoImportoConSegno(val);
    const int giorni = engine::giorniDiRitardo(*decorrenza, *scadenza);
    const int v = tabValue();

    if (v == 1 || v == 2) {
        const std::optional<QString> interessi = (v == 2 && listIndex(QStringLiteral("pmTassoInt")) == 0)
            ? calcolaTassoFisso(*this)
            : calcolaAltriTassi(*this, v);
        if (!interessi) {
            errImmDati = true;
            return;
        }
        // Every later figure uses the amounts as displayed.
        const double capitale = plat::cdbl(text(QStringLiteral("efCapitale")));
        const double interesse = plat::cdbl(*interessi);
        const std::optional<QString> maggiorDanno = CalcMaggiorDanno(capitale, interesse);
        if (!maggiorDanno) {
            errImmDati = true;
            return;
        }
        const double totale = (capitale + interesse) + plat::cdbl(*maggiorDanno);

        scriviMembro(*this, QStringLiteral("stGGRitardo"), v, plat::str(giorni));
        scriviMembro(*this, QStringLiteral("stTotInter"), v, *interessi);
        scriviMembro(*this, QStringLiteral("stMDanno"), v, *maggiorDanno);
        scriviMembro(*this, QStringLiteral("stTotComp"), v, plat::format(totale, formatoConSegno));
    } else if (v == 0) {
        if (!CalcRivalutazione())
            errImmDati = true;
    } else if (v == 3) {
        const double capitale = plat::cdbl(text(QStringLiteral("efCapitale")));
        const double finale = plat::cdbl(text(QStringLiteral("efCapFinale")));
        // A Lire capital below one half passes the test above and reads 0
        // once reformatted: no rate can be worked out from it.
        const std::optional<double> tasso = engine::tassoMedio(capitale, finale, giorni, divisore(*this, 3));
        if (!tasso) {
            services.message(engine::messaggioCapitale());
            errImmDati = true;
            return;
        }
        // An empty final capital reads 0 and would give a rate of -divisor /
        // days percent ("-99,73 %" over a year), shown as if it were a result:
        // ask for it, as for the capital. It is read reformatted, so a Lire
        // amount below one half counts as 0 too.
        if (finale == 0) {
            services.message(engine::messaggioCapitaleFinale());
            errImmDati = true;
            return;
        }
        if (auto* label = ctl<QLabel>(QStringLiteral("stTassoMed")))
            label->setText(engine::testoTassoMedio(*tasso));
    }
}

std::optional<StringTable> Window1::LeggiTabellaTassi(const QString& tabella) const
{
    engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(tabella);
    if (letta.esito != engine::EsitoLettura::Letta) {
        avvisaDatabaseNonAperto(tabella);
        return std::nullopt;
    }
    if (letta.righe.empty())
        plat::services().message(engine::messaggioTabellaVuota(tabella));
    return std::move(letta.righe);
}

void Window1::LeggiTabTassoLeg()
{
    const QString tabella = QStringLiteral("TassoLeg");
    engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(tabella);
    // A table that cannot be read leaves the legal rates as they were.
    if (letta.esito == engine::EsitoLettura::Letta)
        Module1::TabIntLegali = std::move(letta.righe);
    else
        avvisaDatabaseNonAperto(tabella);
}

void Window1::CalcInteressiAltriTassi()
{
    const int v = tabValue();
    // Only the two interest tabs have an interest label.
    if (v != 1 && v != 2)
        return;
    if (const std::optional<QString> t = calcolaAltriTassi(*this, v))
        scriviMembro(*this, QStringLiteral("stTotInter"), v, *t);
    else
        errImmDati = true;
}

void Window1::CalcInteressiTassoFisso()
{
    if (tabValue() != 2)
        return;
    if (const std::optional<QString> t = calcolaTassoFisso(*this))
        scriviMembro(*this, QStringLiteral("stTotInter"), 2, *t);
    else
        errImmDati = true;
}
