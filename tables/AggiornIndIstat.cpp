#include "tables/AggiornIndIstat.h"

#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <QLabel>
#include <QPushButton>

#include <memory>
#include <optional>

namespace {

// The month after the last listed index, once December has been turned into
// month 0 of the next year: 1-12 of a real year.
bool meseSuccessivoPossibile()
{
    return Module1::ultimoMese >= 0 && Module1::ultimoMese <= 11 && Module1::ultimoAnno >= 1;
}

// A month as year * 12 + (month - 1), so that the next month is one more.
QString nomeDelMese(int chiave)
{
    return tabelle::nomeMese(chiave % 12 + 1) + QStringLiteral(" ") + plat::str(chiave / 12);
}

// The coefficients of Racc_CV that apply from that day, as the viewer shows
// them ("1,2140"), read through db (connected to "Racc_CV.rsd"); nullopt when
// the table cannot be read.
std::optional<QStringList> coefficientiDelGiorno(plat::Database& db, const plat::Date& giorno)
{
    const std::unique_ptr<plat::RecordSet> rs =
        db.select(QStringLiteral("select * from Racc_CV"));
    if (!rs)
        return std::nullopt;
    QStringList trovati;
    for (; !rs->eof(); rs->moveNext()) {
        if (rs->field(2).date() == giorno)
            trovati.append(plat::format(plat::val(rs->field(1).text()), "#.0000"));
        plat::services().yield();
    }
    return trovati;
}

// The same, through a connection of its own that is let go before any
// question: empty when there is none or the file cannot be read.
QStringList coefficientiDelGiorno(const plat::Date& giorno)
{
    plat::Database db;
    db.setFile(QStringLiteral("Racc_CV.rsd"));
    if (!db.connect())
        return {};
    return coefficientiDelGiorno(db, giorno).value_or(QStringList());
}

// What `ora` holds beyond `prima`, each coefficient counted as often as it
// is stored.
QStringList inPiu(QStringList ora, const QStringList& prima)
{
    for (const QString& c : prima)
        ora.removeOne(c);
    return ora;
}

bool valoreValido(const QString& testo)
{
    return tabelle::testoNumerico(testo) && plat::cdbl(testo) != 0.0;
}

} // namespace

AggiornIndIstat* AggiornIndIstat::instance(bool meseNoto)
{
    static QPointer<AggiornIndIstat> aperta;
    return tabelle::istanzaUnica(
        aperta, [meseNoto] { return new AggiornIndIstat(meseNoto, Window1::existing()); });
}

AggiornIndIstat::AggiornIndIstat(bool meseNoto, QWidget* parent)
    : FinestraTabella(parent), m_meseNoto(meseNoto)
{
    Layout();
    CreateControls();
    StaticText3_Open();
    efDecorCR_Open();
    Event_Open();
}

void AggiornIndIstat::Layout()
{
    impostaFinestra(QStringLiteral("AggiornIndIstat"),
                    QStringLiteral("Aggiornamento Indici Istat"), 410, 353);
}

void AggiornIndIstat::CreateControls()
{
    m_tabPanel1 = new TabPanel(this);
    m_tabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    m_tabPanel1->setGeometry(20, 104, 370, 187);
    auto* paginaIndice = new QWidget;
    auto* paginaCoefficiente = new QWidget;
    m_tabPanel1->addTab(paginaIndice, QStringLiteral("Nuovo indice"));
    m_tabPanel1->addTab(paginaCoefficiente, QStringLiteral("Nuovo coefficiente di raccordo"));
    // The controls of a tab are placed in window coordinates; a page starts
    // where the panel will lay it out.
    const QPoint pagina = m_tabPanel1->pos() + m_tabPanel1->pageRect().topLeft();
    const int paginaX = pagina.x();
    const int paginaY = pagina.y();

    m_staticText2 = tabelle::creaEtichetta(paginaCoefficiente, QStringLiteral("StaticText2"),
                                           QStringLiteral("Inserire il coefficiente di raccordo"),
                                           49 - paginaX, 161 - paginaY, 222, 20);
    m_efCoeffRacc = tabelle::creaCampo(paginaCoefficiente, QStringLiteral("efCoeffRacc"),
                                       49 - paginaX, 188 - paginaY, 91, 22);
    m_efCoeffRacc->setValidator(new DecimalValidator(3, 4, m_efCoeffRacc));
    m_staticText4 = tabelle::creaEtichetta(paginaCoefficiente, QStringLiteral("StaticText4"),
                                           QStringLiteral("Inserire la decorrenza corrispondente"),
                                           49 - paginaX, 227 - paginaY, 244, 20);
    m_efDecorCR = tabelle::creaCampo(paginaCoefficiente, QStringLiteral("efDecorCR"),
                                     49 - paginaX, 254 - paginaY, 93, 22);
    m_efDecorCR->makeDateField();
    m_staticText3 = tabelle::creaEtichetta(paginaIndice, QStringLiteral("StaticText3"),
                                           QStringLiteral("Inserire l'indice di"), 48 - paginaX,
                                           176 - paginaY, 298, 20);
    m_efNuovoIndice = tabelle::creaCampo(paginaIndice, QStringLiteral("efNuovoIndice"),
                                         48 - paginaX, 208 - paginaY, 91, 22);
    m_efNuovoIndice->setValidator(new DecimalValidator(3, 2, m_efNuovoIndice));
    m_staticText1 = tabelle::creaEtichetta(
        this, QStringLiteral("StaticText1"),
        QStringLiteral("Aggiornamento dell'Indice del costo della vita"), 20, 14, 370, 20);
    m_staticText1->setAlignment(Qt::AlignCenter);
    m_staticText1->setWordWrap(true);
    m_pbOK = tabelle::creaPulsante(this, QStringLiteral("pbOK"), QStringLiteral("OK"), 20, 307, 80,
                                   20);
    m_pbOK->setDefault(true);
    m_pbAnnulla = tabelle::creaPulsante(this, QStringLiteral("pbAnnulla"),
                                        QStringLiteral("Annulla"), 305, 307, 80, 20);
    m_staticText5 = tabelle::creaEtichetta(
        this, QStringLiteral("StaticText5"),
        QStringLiteral("(Indice dei prezzi al consumo per le famiglie di operai e impiegati)"), 20,
        46, 370, 33);
    m_staticText5->setAlignment(Qt::AlignCenter);
    m_staticText5->setWordWrap(true);
    QFont corsivo = m_staticText5->font();
    corsivo.setItalic(true);
    m_staticText5->setFont(corsivo);

    setTabOrder(m_efNuovoIndice, m_efCoeffRacc);
    setTabOrder(m_efCoeffRacc, m_efDecorCR);
    setTabOrder(m_efDecorCR, m_pbOK);
    setTabOrder(m_pbOK, m_pbAnnulla);

    m_efNuovoIndice->setFocus();

    connect(m_efNuovoIndice, &TextField::lostFocus, this,
            &AggiornIndIstat::efNuovoIndice_LostFocus);
    connect(m_efCoeffRacc, &TextField::lostFocus, this, &AggiornIndIstat::efCoeffRacc_LostFocus);
    connect(m_pbOK, &QPushButton::clicked, this, &AggiornIndIstat::pbOK_Action);
    // Escape reaches QDialog::reject(), which closes the dialog like "Annulla".
    connect(m_pbAnnulla, &QPushButton::clicked, this, &AggiornIndIstat::pbAnnulla_Action);
}

void AggiornIndIstat::StaticText3_Open()
{
    // Both open handlers start with the advance; the second finds month 0
    // and changes nothing.
    tabelle::avanzaMese();
    if (m_meseNoto && meseSuccessivoPossibile())
        m_staticText3->setText(m_staticText3->text() + QStringLiteral(" ")
                               + tabelle::nomeMese(Module1::ultimoMese + 1) + QStringLiteral(" ")
                               + plat::str(Module1::ultimoAnno));
    else
        m_staticText3->setText(QStringLiteral("Mese del nuovo indice sconosciuto"));
}

void AggiornIndIstat::efDecorCR_Open()
{
    tabelle::avanzaMese();
    // Without a listed index there is no month to propose; the user types the date.
    if (m_meseNoto && meseSuccessivoPossibile())
        m_efDecorCR->setText(tabelle::primoDelMeseSuccessivo());
}

void AggiornIndIstat::efNuovoIndice_LostFocus()
{
    if (tabelle::testoNumerico(m_efNuovoIndice->text()))
        m_efNuovoIndice->setText(plat::format(plat::cdbl(m_efNuovoIndice->text()), "#.00"));
}

void AggiornIndIstat::efCoeffRacc_LostFocus()
{
    if (tabelle::testoNumerico(m_efCoeffRacc->text()))
        m_efCoeffRacc->setText(plat::format(plat::cdbl(m_efCoeffRacc->text()), "#.0000"));
}

void AggiornIndIstat::pbOK_Action()
{
    if (m_tabPanel1->currentIndex() == 0)
        salvaIndice();
    else
        salvaCoefficiente();
}

void AggiornIndIstat::salvaIndice()
{
    const QString testo = m_efNuovoIndice->text();
    if (!valoreValido(testo)) {
        plat::services().message(QStringLiteral("Nessun dato valido inserito"));
        return;
    }
    // Year 0, or a month left by another viewer, would put the index in a
    // period that the series does not continue into.
    if (!m_meseNoto || !meseSuccessivoPossibile()) {
        plat::services().message(
            QStringLiteral("Nessun indice elencato: non è possibile stabilire il mese del nuovo "
                           "indice."));
        return;
    }

    const double indice = plat::cdbl(testo);
    const QString domanda = tabelle::righe({
        QStringLiteral("Indice di ") + tabelle::nomeMese(Module1::ultimoMese + 1)
            + QStringLiteral(" ") + plat::str(Module1::ultimoAnno),
        plat::format(indice, "#.00"),
        QStringLiteral("Confermi?"),
    });
    if (!tabelle::conferma(this, domanda))
        return;

    plat::Database db;
    if (!tabelle::apriArchivio(db, QStringLiteral("IndiciCV"))
        || !tabelle::iniziaScrittura(db, QStringLiteral("IndiciCV")))
        return;
    // The month was taken when the viewer listed the table; another copy of
    // the program, or another tool, may have stored it since. Checked inside
    // the write's transaction, so nothing can store it in between, and read
    // as the viewer read it, so that only a stored month counts as a change.
    const int daScrivere = Module1::ultimoAnno * 12 + Module1::ultimoMese;
    const std::optional<engine::MeseIndice> ultimo =
        tabelle::ultimoMeseRegistrato(db, QStringLiteral("IndiciCV"));
    if (!ultimo || ultimo->progressivo() + 1 != daScrivere) {
        db.rollback();
        plat::services().message(
            QStringLiteral("Nel frattempo l'archivio degli indici è cambiato: ")
            + (ultimo ? QStringLiteral("l'ultimo indice registrato è ora quello di ")
                            + nomeDelMese(ultimo->progressivo())
                      : QStringLiteral("non contiene più alcun indice"))
            + QStringLiteral(". L'indice di ") + nomeDelMese(daScrivere)
            + QStringLiteral(" non è stato registrato: riaprire la tabella degli indici per "
                             "inserire quello del mese che segue l'ultimo."));
        return;
    }
    plat::DatabaseRecord riga;
    riga.column(QStringLiteral("ANNO"), plat::str(Module1::ultimoAnno));
    riga.column(QStringLiteral("MESE"), plat::str(Module1::ultimoMese + 1));
    riga.column(QStringLiteral("INDICE"), tabelle::testoPerArchivio(indice, "#.00"));
    riga.column(QStringLiteral("USER"), QStringLiteral("1"));
    if (!tabelle::scriviRiga(db, QStringLiteral("IndiciCV"), riga))
        return;
    close();
}

void AggiornIndIstat::salvaCoefficiente()
{
    const QString testo = m_efCoeffRacc->text();
    if (!valoreValido(testo)) {
        plat::services().message(QStringLiteral("Nessun dato valido inserito"));
        return;
    }
    const std::optional<plat::Date> decorrenza = tabelle::leggiDataDigitata(m_efDecorCR->text());
    if (!decorrenza) {
        plat::services().message(QStringLiteral("Data errata"));
        return;
    }

    // Every revaluation across a date multiplies all the coefficients stored
    // for it: a second one for the same day is asked about first. A file that
    // cannot be read here is reported when it is written.
    const QStringList registrati = coefficientiDelGiorno(*decorrenza);
    if (!registrati.isEmpty()
        && !tabelle::conferma(
            this,
            QStringLiteral("Dal ") + decorrenza->dayMonthYear()
                + (registrati.size() == 1 ? QStringLiteral(" vale già il coefficiente di raccordo ")
                                          : QStringLiteral(" valgono già i coefficienti di raccordo "))
                + registrati.join(QStringLiteral(" e "))
                + QStringLiteral(": vuoi registrarne un altro con la stessa decorrenza?")))
        return;

    const double coefficiente = plat::cdbl(testo);
    const QString domanda = tabelle::righe({
        QStringLiteral("Coefficiente di raccordo ") + plat::format(coefficiente, "#.0000"),
        QStringLiteral("Decorrenza: ") + tabelle::dataPerConferma(*decorrenza),
        QStringLiteral("Confermi?"),
    });
    if (!tabelle::conferma(this, domanda))
        return;

    plat::Database db;
    if (!tabelle::apriArchivio(db, QStringLiteral("Racc_CV"))
        || !tabelle::iniziaScrittura(db, QStringLiteral("Racc_CV")))
        return;
    // Another copy of the program, or another tool, may have stored a
    // coefficient of the same day while the questions were open. Looked for
    // again inside the write's transaction, so nothing can store one in
    // between; the user is told only once the file has been let go.
    const std::optional<QStringList> ora = coefficientiDelGiorno(db, *decorrenza);
    if (!ora) {
        db.rollback();
        tabelle::segnalaArchivioNonAperto(QStringLiteral("Racc_CV"));
        return;
    }
    if (const QStringList comparsi = inPiu(*ora, registrati); !comparsi.isEmpty()) {
        db.rollback();
        plat::services().message(
            (comparsi.size() == 1
                 ? QStringLiteral("Nel frattempo è stato registrato il coefficiente di raccordo ")
                 : QStringLiteral("Nel frattempo sono stati registrati i coefficienti di "
                                  "raccordo "))
            + comparsi.join(QStringLiteral(" e ")) + QStringLiteral(" dal ")
            + decorrenza->dayMonthYear() + QStringLiteral(": il coefficiente ")
            + plat::format(coefficiente, "#.0000") + QStringLiteral(" non è stato registrato."));
        return;
    }
    plat::DatabaseRecord riga;
    riga.column(QStringLiteral("COEFFICIEN"), tabelle::testoPerArchivio(coefficiente, "#.0000"));
    riga.column(QStringLiteral("DATA"), decorrenza->sqlDate());
    riga.column(QStringLiteral("USER"), QStringLiteral("1"));
    if (!tabelle::scriviRiga(db, QStringLiteral("Racc_CV"), riga))
        return;
    close();
}

void AggiornIndIstat::pbAnnulla_Action() { close(); }

void AggiornIndIstat::Event_Open() {}
