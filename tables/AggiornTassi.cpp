#include "tables/AggiornTassi.h"

#include "engine/Module1.h"
#include "mainwindow/FormControls.h"
#include "mainwindow/Window1.h"
#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "tables/TabelleTassi.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The latest start date stored in the table, or nullopt when it holds none.
// Every reader pairs a rate with the next stored row, so a new rate must
// start after all of them.
std::optional<plat::Date> ultimaDecorrenza(plat::RecordSet& rs)
{
    std::optional<plat::Date> ultima;
    while (!rs.eof()) {
        const std::optional<plat::Date> data = rs.field(2).date();
        if (data && (!ultima || *data > *ultima))
            ultima = data;
        rs.moveNext();
        plat::services().yield();
    }
    return ultima;
}

// True when the new start date follows every stored one; otherwise the user
// is told the latest one, once the write transaction (if any) has let the
// file go: other programs are not kept waiting behind the message.
bool segueUltimaDecorrenza(const plat::Date& decorrenza, plat::RecordSet& rs,
                           plat::Database* scrittura = nullptr)
{
    const std::optional<plat::Date> ultima = ultimaDecorrenza(rs);
    if (!ultima || decorrenza > *ultima)
        return true;
    if (scrittura)
        scrittura->rollback();
    plat::services().message(
        QStringLiteral("La decorrenza deve essere successiva a quella dell'ultimo tasso "
                       "registrato (")
        + ultima->dayMonthYear() + QStringLiteral(")."));
    return false;
}

} // namespace

AggiornTassi* AggiornTassi::instance()
{
    static QPointer<AggiornTassi> aperta;
    return tabelle::istanzaUnica(aperta, [] { return new AggiornTassi(Window1::existing()); });
}

AggiornTassi::AggiornTassi(QWidget* parent) : FinestraTabella(parent)
{
    Layout();
    CreateControls();
    StaticText1_Open();
    efTassoPerc_Open();
    efDecorr_Open();
    Event_Open();
}

void AggiornTassi::Layout()
{
    impostaFinestra(QStringLiteral("AggiornTassi"),
                    QStringLiteral("Aggiornamento tassi"), 300, 300);
}

void AggiornTassi::CreateControls()
{
    m_staticText1 = tabelle::creaEtichetta(this, QStringLiteral("StaticText1"), QString(), 20, 14,
                                           260, 20);
    m_staticText1->setAlignment(Qt::AlignCenter);
    m_staticText2 = tabelle::creaEtichetta(this, QStringLiteral("StaticText2"),
                                           QStringLiteral("Inserire il nuovo tasso percentuale"),
                                           20, 112, 222, 20);
    m_efTassoPerc = tabelle::creaCampo(this, QStringLiteral("efTassoPerc"), 20, 138, 91, 22);
    m_efTassoPerc->setValidator(new DecimalValidator(3, 2, m_efTassoPerc));
    m_staticText3 = tabelle::creaEtichetta(this, QStringLiteral("StaticText3"),
                                           QStringLiteral("%"), 117, 139, 15, 20);
    m_staticText4 = tabelle::creaEtichetta(this, QStringLiteral("StaticText4"),
                                           QStringLiteral("Inserire la decorrenza corrispondente"),
                                           20, 185, 244, 20);
    m_efDecorr = tabelle::creaCampo(this, QStringLiteral("efDecorr"), 20, 211, 93, 22);
    m_efDecorr->makeDateField();
    m_pbOK = tabelle::creaPulsante(this, QStringLiteral("pbOK"), QStringLiteral("OK"), 20, 260, 80,
                                   20);
    m_pbOK->setDefault(true);
    m_pbAnnulla = tabelle::creaPulsante(this, QStringLiteral("pbAnnulla"),
                                        QStringLiteral("Annulla"), 200, 260, 80, 20);
    setTabOrder(m_efTassoPerc, m_efDecorr);
    setTabOrder(m_efDecorr, m_pbOK);
    setTabOrder(m_pbOK, m_pbAnnulla);

    connect(m_efTassoPerc, &TextField::lostFocus, this, &AggiornTassi::efTassoPerc_LostFocus);
    connect(m_pbOK, &QPushButton::clicked, this, &AggiornTassi::pbOK_Action);
    // Escape reaches QDialog::reject(), which closes the dialog like "Annulla".
    connect(m_pbAnnulla, &QPushButton::clicked, this, &AggiornTassi::pbAnnulla_Action);
}

void AggiornTassi::StaticText1_Open()
{
    if (const auto tabella = tabelle::tabellaTassi(Module1::tipoTassi))
        m_staticText1->setText(tabella->titolo);
}

void AggiornTassi::efTassoPerc_Open()
{
    const auto tabella = tabelle::tabellaTassi(Module1::tipoTassi);
    if (tabella && tabella->decimali != 2)
        m_efTassoPerc->setValidator(new DecimalValidator(3, tabella->decimali, m_efTassoPerc));
}

void AggiornTassi::efDecorr_Open()
{
    tabelle::avanzaMese();
    m_efDecorr->setText(tabelle::primoDelMeseSuccessivo());
}

void AggiornTassi::efTassoPerc_LostFocus()
{
    // An empty or unfinished rate stays as typed, so that "OK" can refuse it
    // instead of storing it as 0 %.
    const QString testo = m_efTassoPerc->text();
    if (!tabelle::testoNumerico(testo))
        return;
    const auto tabella = tabelle::tabellaTassi(Module1::tipoTassi);
    const std::string_view pattern = tabella ? tabella->patternTasso : "#.00";
    m_efTassoPerc->setText(plat::format(plat::cdbl(testo), pattern));
}

void AggiornTassi::pbOK_Action()
{
    const QString testoTasso = m_efTassoPerc->text();
    if (!tabelle::testoNumerico(testoTasso)) {
        plat::services().message(QStringLiteral("Inserire un tasso valido (per esempio 2,50)."));
        return;
    }
    const std::optional<plat::Date> decorrenza = tabelle::leggiDataDigitata(m_efDecorr->text());
    if (!decorrenza) {
        plat::services().message(QStringLiteral("Data errata!"));
        return;
    }

    // The stored rows are read before asking: the new rate must start after
    // every one of them. Only the three rate tables are ever named in a query.
    const std::optional<tabelle::TabellaTassi> tabella = tabelle::tabellaTassi(Module1::tipoTassi);
    plat::Database db;
    std::unique_ptr<plat::RecordSet> rs;
    if (tabella)
        rs = tabelle::leggiTabella(db, tabella->nome);
    if (!rs) {
        tabelle::segnalaArchivioNonAperto(Module1::tipoTassi);
        return;
    }
    if (!segueUltimaDecorrenza(*decorrenza, *rs))
        return;

    const double tasso = plat::cdbl(testoTasso);
    const QString domanda = tabelle::righe({
        QStringLiteral("Tasso:") + plat::format(tasso, "#.000") + QStringLiteral(" %"),
        QStringLiteral("Decorrenza: ") + tabelle::dataPerConferma(*decorrenza),
        QStringLiteral("Confermi?"),
    });
    if (!tabelle::conferma(this, domanda))
        return;

    // Another copy of the program may have stored a rate while the question
    // was open: the dates are checked again inside the write's transaction.
    if (!tabelle::iniziaScrittura(db, tabella->nome))
        return;
    rs = db.select(QStringLiteral("select * from ") + tabella->nome);
    if (!rs) {
        db.rollback();
        tabelle::segnalaArchivioNonAperto(tabella->nome);
        return;
    }
    if (!segueUltimaDecorrenza(*decorrenza, *rs, &db))
        return;

    plat::DatabaseRecord riga;
    riga.column(QStringLiteral("TASSO"), tabelle::testoPerArchivio(tasso, tabella->patternTasso));
    riga.column(QStringLiteral("DECORRENZA"), decorrenza->sqlDate());
    riga.column(QStringLiteral("USER"), QStringLiteral("1"));
    // Every calculation reads its rate table afresh: nothing to reload.
    if (!tabelle::scriviRiga(db, tabella->nome, riga))
        return;
    close();
}

void AggiornTassi::pbAnnulla_Action() { close(); }

void AggiornTassi::Event_Open() {}
