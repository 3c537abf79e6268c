#include "tables/VisualIndiciCV.h"

#include "engine/IstatLookup.h"
#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"
#include "tables/AggiornIndIstat.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The first cost-of-living year that continues the scala-mobile series.
constexpr int primoAnnoCostoVita = engine::kUltimoAnnoScalaMobile + 1;

bool serieValida(const QString& serie)
{
    return serie == QLatin1String("CV") || serie == QLatin1String("SM");
}

// The distinct years that the select read, in date order; texts that name no
// year (engine::annoIndice) follow, as stored. They are listed so that the
// user sees what the file holds, but no month of theirs is the latest.
QStringList anniInOrdine(plat::RecordSet& rs)
{
    QStringList anni;
    for (; !rs.eof(); rs.moveNext()) {
        anni.append(rs.field(1).text());
        plat::services().yield();
    }
    tabelle::ordinaPerData(anni, engine::annoIndice);
    return anni;
}

QStringList rigaCoefficiente(const plat::RecordSet& rs)
{
    const QString data = tabelle::dataDaArchivio(rs.field(2).text());
    return {data, data, plat::format(plat::val(rs.field(1).text()), "#.0000")};
}

// Thirteen columns share the grid's width: the year takes what four digits
// need, the months the rest. The font shrinks until an index such as
// "888,88" fits its column whole.
void adattaColonneGriglia(QTableWidget* griglia)
{
    const int larghezza = griglia->width() - 2 * griglia->frameWidth()
        - griglia->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, griglia);
    QFont carattere = griglia->font();
    int colonnaAnno = 0;
    int colonnaMese = 0;
    for (int prova = 0; prova < 8; ++prova) {
        const QFontMetrics metrica(carattere);
        colonnaAnno = metrica.horizontalAdvance(QStringLiteral("8888")) + 8;
        colonnaMese = (larghezza - colonnaAnno) / 12;
        if (metrica.horizontalAdvance(QStringLiteral("888,88")) + 8 <= colonnaMese)
            break;
        carattere.setPointSizeF(carattere.pointSizeF() * 0.93);
    }
    griglia->setFont(carattere);
    QHeaderView* intestazione = griglia->horizontalHeader();
    intestazione->setMinimumSectionSize(1);
    intestazione->setSectionResizeMode(QHeaderView::Fixed);
    intestazione->resizeSection(0, colonnaAnno);
    for (int mese = 1; mese <= 12; ++mese)
        intestazione->resizeSection(mese, colonnaMese);
    griglia->verticalHeader()->setDefaultSectionSize(QFontMetrics(carattere).height() + 4);
}

} // namespace

VisualIndiciCV* VisualIndiciCV::instance()
{
    static QPointer<VisualIndiciCV> aperta;
    return tabelle::istanzaUnica(aperta, [] { return new VisualIndiciCV(Window1::existing()); });
}

VisualIndiciCV::VisualIndiciCV(QWidget* parent) : FinestraTabella(parent)
{
    Layout();
    CreateControls();
    ListBox1_Open();
    pbAggiorna_Open();
    StaticText1_Open();
    StaticText3_Open();
    // The grid's files first: when several cannot be read they are named in
    // the order the window shows them.
    Event_Open();
    ListBox2_Open();
}

void VisualIndiciCV::Layout()
{
    impostaFinestra(QStringLiteral("VisualIndiciCV"),
                    QStringLiteral("Visualizzazione indici"), 660, 484);
}

void VisualIndiciCV::CreateControls()
{
    m_listBox1 = tabelle::creaLista(
        this, QStringLiteral("ListBox1"),
        QStringLiteral(" \tGen\tFeb\tMar\tApr\tMag\tGiu\tLug\tAgo\tSet\tOtt\tNov\tDic")
            .split(QLatin1Char('\t')),
        20, 40, 620, 226);
    adattaColonneGriglia(m_listBox1);
    m_pbOK = tabelle::creaPulsante(this, QStringLiteral("pbOK"), QStringLiteral("OK"), 394, 444,
                                   80, 20);
    m_pbOK->setDefault(true);
    m_pbAggiorna = tabelle::creaPulsante(this, QStringLiteral("pbAggiorna"),
                                         QStringLiteral("Aggiorna"), 560, 444, 80, 20);
    m_listBox2 = tabelle::creaLista(this, QStringLiteral("ListBox2"),
                                    {QStringLiteral("Da"), QStringLiteral("A"),
                                     QStringLiteral("Coeff.")},
                                    20, 318, 281, 146);
    m_staticText1 = tabelle::creaEtichetta(this, QStringLiteral("StaticText1"),
                                           QStringLiteral("Indici ISTAT del costo della vita"), 20,
                                           14, 204, 20);
    m_staticText2 = tabelle::creaEtichetta(this, QStringLiteral("StaticText2"),
                                           QStringLiteral("Coefficienti di raccordo"), 20, 289,
                                           154, 20);
    m_staticText3 = tabelle::creaEtichetta(
        this, QStringLiteral("StaticText3"),
        QStringLiteral("NOTA: da gennaio 1998 gli indici della scala mobile sono stati aboliti; a "
                       "partire da tale data si utilizzano gli indici del costo della vita. Il "
                       "coefficiente di raccordo di gennaio 1998 tiene conto del cambio di "
                       "indice."),
        334, 289, 311, 59);
    m_staticText3->setWordWrap(true);
    m_staticText3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont piccolo = m_staticText3->font();
    piccolo.setPointSizeF(piccolo.pointSizeF() * 0.85);
    m_staticText3->setFont(piccolo);
    m_staticText3->setVisible(false);

    setTabOrder(m_listBox1, m_pbOK);
    setTabOrder(m_pbOK, m_pbAggiorna);
    setTabOrder(m_pbAggiorna, m_listBox2);

    connect(m_pbOK, &QPushButton::clicked, this, &VisualIndiciCV::pbOK_Action);
    connect(m_pbAggiorna, &QPushButton::clicked, this, &VisualIndiciCV::pbAggiorna_Action);
}

void VisualIndiciCV::ListBox1_Open() { m_listBox1->setSortingEnabled(false); }

void VisualIndiciCV::pbOK_Action() { close(); }

void VisualIndiciCV::pbAggiorna_Open()
{
    // Only the cost-of-living tables can be extended.
    if (Module1::tipoIndici == QLatin1String("SM"))
        m_pbAggiorna->setEnabled(false);
}

void VisualIndiciCV::pbAggiorna_Action()
{
    close();
    AggiornIndIstat::instance(m_indiceElencato)->show();
}

void VisualIndiciCV::ListBox2_Open()
{
    const QString serie = Module1::tipoIndici;
    if (serieValida(serie)) {
        std::vector<QStringList> righe;
        plat::Database db;
        const std::unique_ptr<plat::RecordSet> rs =
            tabelle::leggiTabella(db, QStringLiteral("Racc_") + serie);
        if (!rs)
            tabelle::segnalaArchivioNonAperto(QStringLiteral("Racc_") + serie);
        if (rs) {
            for (; !rs->eof(); rs->moveNext()) {
                righe.push_back(rigaCoefficiente(*rs));
                plat::services().yield();
            }
            if (serie == QLatin1String("SM")) {
                righe.push_back({QStringLiteral("01/12/1997"), QStringLiteral("01/01/1998"),
                                 plat::format(engine::kRaccordoScalaMobile, "#.0000")});
                // The 1998 change is the fixed link above; the cost-of-living
                // coefficients apply from 1999 on.
                plat::Database dbCV;
                const std::unique_ptr<plat::RecordSet> rsCV =
                    tabelle::leggiTabella(dbCV, QStringLiteral("Racc_CV"));
                if (!rsCV)
                    tabelle::segnalaArchivioNonAperto(QStringLiteral("Racc_CV"));
                for (; rsCV && !rsCV->eof(); rsCV->moveNext()) {
                    if (plat::val(rsCV->field(2).text().left(4)) > primoAnnoCostoVita)
                        righe.push_back(rigaCoefficiente(*rsCV));
                    plat::services().yield();
                }
            }
            std::stable_sort(righe.begin(), righe.end(),
                             [](const QStringList& a, const QStringList& b) {
                                 return ListBox2_CompareRows(a, b, 1) < 0;
                             });
            for (const QStringList& riga : righe) {
                const int r = tabelle::aggiungiRiga(m_listBox2, {riga.at(0), riga.at(1)});
                tabelle::impostaCella(m_listBox2, r, 2, riga.at(2), true);
            }
        }
    }
    m_listBox2->setSortingEnabled(false);
}

int VisualIndiciCV::ListBox2_CompareRows(const QStringList& riga1, const QStringList& riga2,
                                         int colonna)
{
    const std::optional<plat::Date> data1 = plat::Date::parse(riga1.value(colonna));
    const std::optional<plat::Date> data2 = plat::Date::parse(riga2.value(colonna));
    // A row without a date follows the dated ones.
    if (!data1 || !data2)
        return data1 ? -1 : (data2 ? 1 : 0);
    if (*data1 < *data2)
        return -1;
    if (*data2 < *data1)
        return 1;
    return 0;
}

void VisualIndiciCV::StaticText1_Open()
{
    if (Module1::tipoIndici == QLatin1String("CV"))
        m_staticText1->setText(QStringLiteral("Indici ISTAT del costo della vita"));
    else if (Module1::tipoIndici == QLatin1String("SM"))
        m_staticText1->setText(QStringLiteral("Indici ISTAT scala mobile"));
}

void VisualIndiciCV::StaticText3_Open()
{
    if (Module1::tipoIndici == QLatin1String("SM"))
        m_staticText3->setVisible(true);
}

void VisualIndiciCV::aggiungiAnno(plat::Database& db, const QString& tabella, const QString& anno)
{
    const int riga = tabelle::aggiungiRiga(m_listBox1, {anno});
    std::unique_ptr<plat::RecordSet> rs = db.select(
        QStringLiteral("select MESE,INDICE from ") + tabella + QStringLiteral(" where ANNO=?"),
        {anno});
    for (; rs && !rs->eof(); rs->moveNext()) {
        // A text that names no month 1-12 ("13", "x", "09") has no column of
        // its own, and no look-up finds its index: such a row is left out.
        // The months stand in their own columns whatever order they are
        // stored in.
        if (const std::optional<int> mese = engine::meseIndice(rs->field(1).text()))
            tabelle::impostaCella(m_listBox1, riga, *mese,
                                  plat::format(plat::val(rs->field(2).text()), "#.00"), true);
        plat::services().yield();
    }
}

void VisualIndiciCV::Event_Open()
{
    const QString serie = Module1::tipoIndici;
    if (!serieValida(serie))
        return;

    const QString tabella = QStringLiteral("Indici") + serie;
    plat::Database db;
    db.setFile(tabella + QStringLiteral(".rsd"));
    std::unique_ptr<plat::RecordSet> anni;
    if (db.connect())
        anni = db.select(QStringLiteral("select distinct ANNO from ") + tabella);
    // A file that is missing, damaged or held by another program is said to
    // be so: an empty grid alone would read as a table without indices.
    if (!anni)
        tabelle::segnalaArchivioNonAperto(tabella);
    for (const QString& anno : anni ? anniInOrdine(*anni) : QStringList()) {
        aggiungiAnno(db, tabella, anno);
        plat::services().yield();
    }
    // The month handed to the editor is the latest listed index of the
    // series' own table, read as the editor reads it again when it writes the
    // next one: a row that names no month neither is nor hides the latest.
    if (anni) {
        if (const std::optional<engine::MeseIndice> ultimo =
                tabelle::ultimoMeseRegistrato(db, tabella)) {
            Module1::ultimoAnno = ultimo->anno;
            Module1::ultimoMese = ultimo->mese;
            m_indiceElencato = true;
        }
    }

    if (serie != QLatin1String("SM"))
        return;
    // After the scala-mobile years, the cost-of-living years that continue the
    // series; they are not the scala-mobile table's own, so the editor's month
    // does not come from them.
    plat::Database dbCV;
    dbCV.setFile(QStringLiteral("IndiciCV.rsd"));
    std::unique_ptr<plat::RecordSet> anniCV;
    if (dbCV.connect())
        anniCV = dbCV.select(QStringLiteral("select distinct ANNO from IndiciCV"));
    if (!anniCV)
        tabelle::segnalaArchivioNonAperto(QStringLiteral("IndiciCV"));
    for (const QString& anno : anniCV ? anniInOrdine(*anniCV) : QStringList()) {
        if (const std::optional<int> numero = engine::annoIndice(anno);
            numero && *numero >= primoAnnoCostoVita)
            aggiungiAnno(dbCV, QStringLiteral("IndiciCV"), anno);
        plat::services().yield();
    }
}
