#include "tables/VisualIntLeg.h"

#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "tables/AggiornTassi.h"
#include "tables/TabelleTassi.h"

#include <QPushButton>
#include <QTableWidget>

#include <optional>
#include <vector>

VisualIntLeg* VisualIntLeg::instance()
{
    static QPointer<VisualIntLeg> aperta;
    return tabelle::istanzaUnica(aperta, [] { return new VisualIntLeg(Window1::existing()); });
}

VisualIntLeg::VisualIntLeg(QWidget* parent) : FinestraTabella(parent)
{
    Layout();
    CreateControls();
    ListBox1_Open();
    Event_Open();
}

void VisualIntLeg::Layout()
{
    impostaFinestra(QStringLiteral("VisualIntLeg"),
                    QStringLiteral("Tassi di interesse legale"), 300, 300);
}

void VisualIntLeg::CreateControls()
{
    m_listBox1 = tabelle::creaLista(this, QStringLiteral("ListBox1"),
                                    {QStringLiteral("Tassi %"), QStringLiteral("Decorrenza")}, 24,
                                    14, 256, 228);
    m_pbOK = tabelle::creaPulsante(this, QStringLiteral("pbOK"), QStringLiteral("OK"), 24, 263, 80,
                                   20);
    m_pbOK->setDefault(true);
    m_pbAggiorna = tabelle::creaPulsante(this, QStringLiteral("pbAggiorna"),
                                         QStringLiteral("Aggiorna"), 200, 263, 80, 20);
    setTabOrder(m_listBox1, m_pbOK);
    setTabOrder(m_pbOK, m_pbAggiorna);

    connect(m_pbOK, &QPushButton::clicked, this, &VisualIntLeg::pbOK_Action);
    connect(m_pbAggiorna, &QPushButton::clicked, this, &VisualIntLeg::pbAggiorna_Action);
}

void VisualIntLeg::ListBox1_Open()
{
    // Rows stay in the date order they are listed in: a heading never sorts.
    m_listBox1->setSortingEnabled(false);
}

void VisualIntLeg::pbOK_Action() { close(); }

void VisualIntLeg::pbAggiorna_Action()
{
    close();
    AggiornTassi::instance()->show();
}

void VisualIntLeg::Event_Open()
{
    const std::optional<tabelle::TabellaTassi> tabella =
        tabelle::tabellaTassi(Module1::tipoTassi);
    // Only the three rate tables are ever named in a query.
    if (!tabella)
        return;
    setWindowTitle(tabella->titolo);

    plat::Database db;
    const std::unique_ptr<plat::RecordSet> rs = tabelle::leggiTabella(db, tabella->nome);
    // A file that is missing, damaged or held by another program is said to
    // be so: an empty list alone would read as a table without rates.
    if (!rs) {
        tabelle::segnalaArchivioNonAperto(tabella->nome);
        return;
    }

    struct RigaTasso {
        QString tasso;
        QString decorrenza;
        std::optional<plat::Date> data;
    };
    std::vector<RigaTasso> righe;
    for (; !rs->eof(); rs->moveNext()) {
        const QString decorrenza = rs->field(2).text();
        righe.push_back({rs->field(1).text(), decorrenza, plat::Date::fromSqlDate(decorrenza)});
        plat::services().yield();
    }
    tabelle::ordinaPerData(righe, [](const RigaTasso& r) { return r.data; });

    // Every stored row is listed, a rate of 0 included: official rates of
    // 0,00 % exist, and every calculation uses such a row as a 0 % period.
    // The last dated row is the latest rate: the editor proposes the month
    // after it.
    for (const RigaTasso& r : righe) {
        const int riga = tabelle::aggiungiRiga(m_listBox1, {});
        tabelle::impostaCella(m_listBox1, riga, 0,
                              plat::format(plat::val(r.tasso), tabella->patternTasso), true);
        tabelle::impostaCella(m_listBox1, riga, 1, tabelle::dataDaArchivio(r.decorrenza));
        if (r.data) {
            Module1::ultimoMese = r.data->month();
            Module1::ultimoAnno = r.data->year();
        }
    }
}
