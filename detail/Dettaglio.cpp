#include "detail/Dettaglio.h"

#include "detail/DetailExport.h"
#include "detail/DetailListModel.h"
#include "detail/DetailPrint.h"
#include "detail/DetailReport.h"
#include "detail/DetailRows.h"
#include "detail/MainWindowInputs.h"
#include "engine/Interest.h"
#include "engine/Module1.h"
#include "engine/RatePeriods.h"
#include "mainwindow/Window1.h"
#include "platform/Currency.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>

namespace {
Dettaglio* g_instance = nullptr;
constexpr int kColumnWidth = 80;
} // namespace

Dettaglio* Dettaglio::instance()
{
    if (g_instance)
        return g_instance;
    // Recorded only once whole: a window that could not be filled is never
    // the open one, and nothing keeps a pointer to it.
    auto* made = new Dettaglio(Window1::existing());
    if (!made->m_riempita) {
        delete made;
        return nullptr;
    }
    g_instance = made;
    return g_instance;
}

Dettaglio* Dettaglio::existing() { return g_instance; }

Dettaglio::Dettaglio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dettaglio"));
    setWindowTitle(QStringLiteral("Dettaglio"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // Movable modal: the main window cannot change while the detail is open,
    // so printing reads the same values the rows were built from.
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(604, 408);
    // A closed window is on its way out: the next "Dettaglio" gets a new one.
    connect(this, &QDialog::finished, this, [this] {
        if (g_instance == this)
            g_instance = nullptr;
    });

    buildControls();
    Event_Open();
}

Dettaglio::~Dettaglio()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void Dettaglio::buildControls()
{
    m_model = new DetailListModel(this);

    m_listBox = new QTreeView(this);
    m_listBox->setObjectName(QStringLiteral("ListBox1"));
    m_listBox->setGeometry(20, 65, 564, 284);
    m_listBox->setModel(m_model);
    m_listBox->setRootIsDecorated(false);
    m_listBox->setItemsExpandable(false);
    m_listBox->setUniformRowHeights(true);
    m_listBox->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listBox->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listBox->setDragEnabled(false);
    m_listBox->setAllColumnsShowFocus(true);
    m_listBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listBox->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listBox->header()->setStretchLastSection(false);
    m_listBox->header()->setSectionResizeMode(QHeaderView::Interactive);
    m_listBox->header()->setDefaultSectionSize(kColumnWidth);
    // The two commands open wherever the list is clicked: its rows, its
    // heading row and its scroll bars (instead of Qt's own scroll menu).
    const auto offerMenu = [this](QWidget* source, QWidget* mapFrom) {
        source->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(source, &QWidget::customContextMenuRequested, this,
                [this, mapFrom](const QPoint& pos) { showContextMenu(mapFrom->mapToGlobal(pos)); });
    };
    offerMenu(m_listBox, m_listBox->viewport());
    offerMenu(m_listBox->header(), m_listBox->header()->viewport());
    offerMenu(m_listBox->verticalScrollBar(), m_listBox->verticalScrollBar());
    offerMenu(m_listBox->horizontalScrollBar(), m_listBox->horizontalScrollBar());
    // The copy key copies what the menu's copy does: the list's own would put
    // only its current cell on the clipboard.
    m_listBox->installEventFilter(this);
    ListBox1_Open();

    m_btStampa = new QPushButton(QStringLiteral("Stampa"), this);
    m_btStampa->setObjectName(QStringLiteral("btStampa"));
    m_btStampa->setGeometry(20, 368, 80, 20);
    m_btStampa->setAutoDefault(false);
    connect(m_btStampa, &QPushButton::clicked, this, &Dettaglio::btStampa_Action);

    m_btChiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    m_btChiudi->setObjectName(QStringLiteral("btChiudi"));
    m_btChiudi->setGeometry(504, 368, 80, 20);
    m_btChiudi->setDefault(true);
    connect(m_btChiudi, &QPushButton::clicked, this, &Dettaglio::btChiudi_Action);

    m_stRiga1 = new QLabel(this);
    m_stRiga1->setObjectName(QStringLiteral("stRiga1"));
    m_stRiga1->setGeometry(20, 14, 564, 16);
    m_stRiga2 = new QLabel(this);
    m_stRiga2->setObjectName(QStringLiteral("stRiga2"));
    m_stRiga2->setGeometry(20, 37, 564, 16);

    setTabOrder(m_listBox, m_btStampa);
    setTabOrder(m_btStampa, m_btChiudi);
}

void Dettaglio::ListBox1_Open()
{
    // The rows keep the order they were built in: a heading never sorts.
    m_listBox->setSortingEnabled(false);
    m_listBox->header()->setSortIndicatorShown(false);
    m_listBox->header()->setSectionsClickable(false);
}

const DetailList& Dettaglio::list() const { return m_model->list(); }

QString Dettaglio::detailText() const { return detail::detailText(list()); }

void Dettaglio::setList(DetailList list)
{
    m_model->setList(std::move(list));
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_listBox->header()->resizeSection(c, kColumnWidth);
}

// ---------------------------------------------------------------------------
// Filling the window

void Dettaglio::Event_Open()
{
    m_riempita = false;
    try {
        riempi();
    } catch (const plat::CurrencyOverflow&) {
        // A final capital of 10^15 or more leaves the currency's range in the
        // inverse row: the user is told, and no window opens.
        plat::services().message(engine::messaggioSuperamentoCapacita());
        return;
    }
    m_riempita = true;
}

void Dettaglio::riempi()
{
    CaricaIntestazione();
    const DetailInputs in = readDetailInputs(*Window1::instance());
    switch (in.tab) {
    case 0:
        DettaglioRival();
        break;
    case 1:
        DettaglioCapitalizzatoIntLegali();
        break;
    case 2:
        if (in.tassoInt == 0)
            DettaglioCapitalizzatoTassoFisso();
        else if (in.tassoInt == 1 || in.tassoInt == 2)
            DettaglioCapitalizzatoAltroTasso();
        break;
    case 3: {
        DetailList list = interestDetailLayout();
        list.rows.push_back(detail::inverseRow(in));
        setList(std::move(list));
        break;
    }
    default:
        break;
    }
}

void Dettaglio::CaricaIntestazione()
{
    const detail::DescriptionLines lines =
        detail::descriptionLines(readDetailInputs(*Window1::instance()));
    m_stRiga1->setText(lines.riga1);
    m_stRiga2->setText(lines.riga2);
}

void Dettaglio::DettaglioRival()
{
    setList(detail::revaluationList(readDetailInputs(*Window1::instance())));
    m_listBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Dettaglio::DettaglioCapitalizzatoTassoFisso()
{
    setList(detail::fixedRateList(readDetailInputs(*Window1::instance())));
}

void Dettaglio::DettaglioCapitalizzatoAltroTasso() { dettaglioSuTabellaTassi(); }

void Dettaglio::DettaglioCapitalizzatoIntLegali() { dettaglioSuTabellaTassi(); }

void Dettaglio::dettaglioSuTabellaTassi()
{
    const DetailInputs in = readDetailInputs(*Window1::instance());
    const QString table = detail::rateTableName(in);
    if (table.isEmpty())
        return;
    Module1::tipoTassi = table;
    const engine::TabellaTassiLetta letta = engine::leggiTabellaTassi(table);
    if (letta.esito == engine::EsitoLettura::DatabaseNonAperto) {
        plat::services().beep();
        plat::services().message(engine::messaggioDatabaseNonAperto(table));
        return;
    }
    setList(detail::rateTableList(in, letta.righe));
}

// ---------------------------------------------------------------------------
// Buttons

void Dettaglio::btStampa_Action() { StampaDettaglio(); }

void Dettaglio::btChiudi_Action() { close(); }

void Dettaglio::StampaDettaglio()
{
    QPrinter printer(QPrinter::HighResolution);
    const DetailInputs in = readDetailInputs(*Window1::instance());
    const QPointer<Dettaglio> self(this);
    // Any page the detail can have on the paper the user chooses in the
    // dialog must be there to choose.
    const bool accepted = plat::services().printDialog(printer, detail::mostPages(list()));
    // The window may have been closed and deleted while the dialog ran.
    if (!accepted || !self)
        return;
    QString why;
    switch (detail::printDetail(printer, in, list(), &why)) {
    case detail::PrintOutcome::Printed:
        break;
    case detail::PrintOutcome::NoPageInRange:
        plat::services().message(
            QStringLiteral("Nessuna delle pagine scelte fa parte del dettaglio: le sue pagine vanno "
                           "da 1 a ")
            + QString::number(detail::pageCount(printer, in, list())) + QStringLiteral("."));
        break;
    case detail::PrintOutcome::Failed:
        plat::services().message(detail::printFailureMessage(why));
        break;
    }
}

// ---------------------------------------------------------------------------
// Contextual menu: copy and export

QString Dettaglio::copyItemText() { return QStringLiteral("Copia il dettaglio negli appunti"); }

QString Dettaglio::exportItemText()
{
    return QStringLiteral("Esporta come file delimitato da tabulazioni");
}

bool Dettaglio::ListBox1_ConstructContextualMenu(QMenu& base)
{
    base.addAction(copyItemText());
    base.addAction(exportItemText());
    return true;
}

bool Dettaglio::ListBox1_ContextualMenuAction(const QString& itemText)
{
    if (itemText == copyItemText())
        copiaDettaglio();
    else if (itemText == exportItemText())
        esportaDettaglio();
    return true;
}

void Dettaglio::showContextMenu(const QPoint& globalPos)
{
    // A close request (the taskbar, the desktop at logout) can delete this
    // window inside the menu's loop, and the menu with it: the menu is on the
    // heap, and both are checked before anything else is touched.
    const QPointer<Dettaglio> self(this);
    const QPointer<QMenu> menu = new QMenu(this);
    QString chosenText;
    if (ListBox1_ConstructContextualMenu(*menu)) {
        QAction* chosen = menu->exec(globalPos);
        if (menu && chosen)
            chosenText = chosen->text();
    }
    delete menu;
    if (self && !chosenText.isEmpty())
        ListBox1_ContextualMenuAction(chosenText);
}

bool Dettaglio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listBox) {
        const auto isCopy = [event] {
            return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy);
        };
        // Claimed before any shortcut of the program's menus can take it.
        if (event->type() == QEvent::ShortcutOverride && isCopy()) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress && isCopy()) {
            copiaDettaglio();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Dettaglio::copiaDettaglio()
{
    plat::services().setClipboardText(detailText());
    plat::services().message(QStringLiteral("Il dettaglio è stato copiato negli appunti"));
}

void Dettaglio::esportaDettaglio()
{
    const QPointer<Dettaglio> self(this);
    const QString chosen = plat::services().saveFileName(
        detail::exportFolder(), detail::exportSuggestedName(), detail::exportFilter());
    // The window may have been closed and deleted while the dialog ran.
    if (chosen.isEmpty() || !self)
        return;
    const QString path = detail::withExportExtension(chosen);
    // The save dialog asks nothing about an existing file: only here is it
    // known which file is written, the name as typed or with ".txt" added,
    // and that one alone is asked about. A folder is left to the write to
    // refuse.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isDir()
        && !plat::services().askYesNo(
            QStringLiteral("Messaggio"),
            QStringLiteral("Il file ") + QFileInfo(path).fileName()
                + QStringLiteral(" esiste già: vuoi sostituirlo?")))
        return;
    if (!self)
        return;
    const QString error = detail::writeDetailFile(path, detailText());
    if (!error.isEmpty())
        plat::services().message(error);
}
