/*
 * Shared helpers for the table editors: a dialog base that records when it has been closed,
 * builders that place lists, labels, buttons and fields at fixed coordinates, parsing and
 * formatting of typed numbers and dates, the month counter kept in Module1, and the steps of a
 * write to a table file. A write goes apriArchivio (or leggiTabella), then iniziaScrittura, then
 * scriviRiga; each step tells the user of its own failure, so a caller that gets false only
 * returns, after rolling back if it leaves between the last two steps.
 */
#include "tables/Tabelle.h"

#include "engine/Module1.h"
#include "engine/RatePeriods.h"
#include "mainwindow/FormControls.h"
#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace tabelle {

void FinestraTabella::done(int result)
{
    // The flag is set before QDialog takes the result, whatever that result is.
    m_chiusa = true;
    QDialog::done(result);
}

void FinestraTabella::closeEvent(QCloseEvent* event)
{
    // A window closed before it was ever shown does not pass through done().
    QDialog::closeEvent(event);
    // An ignored close event leaves the window open, so only an accepted one marks it closed.
    if (event->isAccepted())
        m_chiusa = true;
}

void FinestraTabella::impostaFinestra(const QString& nome, const QString& titolo, int larghezza,
                                      int altezza)
{
    setObjectName(nome);
    setWindowTitle(titolo);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(larghezza, altezza);
    setSizeGripEnabled(false);
    // A closed editor is deleted, so a QPointer kept on it becomes null and the next request
    // builds a new window.
    setAttribute(Qt::WA_DeleteOnClose);
}

QTableWidget* creaLista(QWidget* genitore, const QString& nome, const QStringList& intestazioni,
                        int x, int y, int larghezza, int altezza)
{
    auto* lista = new QTableWidget(0, static_cast<int>(intestazioni.size()), genitore);
    lista->setObjectName(nome);
    lista->setGeometry(x, y, larghezza, altezza);
    lista->setHorizontalHeaderLabels(intestazioni);
    lista->verticalHeader()->hide();
    lista->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lista->horizontalHeader()->setSectionsClickable(false);
    lista->horizontalHeader()->setSectionsMovable(false);
    lista->setSortingEnabled(false);
    lista->setShowGrid(true);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setDragEnabled(false);
    lista->setTabKeyNavigation(false);
    lista->setWordWrap(false);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows are as tall as one line of text plus 4 pixels.
    lista->verticalHeader()->setDefaultSectionSize(lista->fontMetrics().height() + 4);
    return lista;
}

int aggiungiRiga(QTableWidget* lista, const QStringList& celle)
{
    const int riga = lista->rowCount();
    lista->insertRow(riga);
    // Cells beyond the column count are dropped; fewer cells than columns leave the rest empty.
    for (int c = 0; c < celle.size() && c < lista->columnCount(); ++c)
        impostaCella(lista, riga, c, celle.at(c));
    return riga;
}

void impostaCella(QTableWidget* lista, int riga, int colonna, const QString& testo,
                  bool allineaADestra)
{
    auto* item = new QTableWidgetItem(testo);
    // Without Qt::ItemIsEditable the cell can be selected but never edited.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (allineaADestra)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lista->setItem(riga, colonna, item);
}

QLabel* creaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, int x, int y,
                      int larghezza, int altezza)
{
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(nome);
    etichetta->setGeometry(x, y, larghezza, altezza);
    return etichetta;
}

QPushButton* creaPulsante(QWidget* genitore, const QString& nome, const QString& testo, int x,
                          int y, int larghezza, int altezza)
{
    auto* pulsante = new QPushButton(testo, genitore);
    pulsante->setObjectName(nome);
    pulsante->setGeometry(x, y, larghezza, altezza);
    // With auto-default off, Enter goes only to the button made default explicitly, such as "OK".
    pulsante->setAutoDefault(false);
    return pulsante;
}

TextField* creaCampo(QWidget* genitore, const QString& nome, int x, int y, int larghezza,
                     int altezza)
{
    auto* campo = new TextField(genitore);
    campo->setObjectName(nome);
    campo->setGeometry(x, y, larghezza, altezza);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return campo;
}

QString dataDaArchivio(const QString& testoArchivio)
{
    const std::optional<plat::Date> data = plat::Date::fromSqlDate(testoArchivio);
    // A text that is not an SQL date is shown as stored.
    return data ? data->dayMonthYear() : testoArchivio;
}

bool testoNumerico(const QString& testo)
{
    // Accepts digits with an optional decimal comma: "12", "12,", "12,5" and ",5" pass; a sign, a
    // dot, an empty or blank text fail. Spaces around the number are ignored.
    static const QRegularExpression numero(QStringLiteral("^(\\d+(,\\d*)?|,\\d+)$"));
    return numero.match(testo.trimmed()).hasMatch();
}

QString testoPerArchivio(double valore, std::string_view pattern)
{
    // The archive keeps a dot where the formatted text has a comma: "1,2140" is stored as
    // "1.2140".
    return plat::format(valore, pattern).replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<plat::Date> leggiDataDigitata(const QString& testo)
{
    // Exactly two, two and four digits, so "1/2/2024" is refused rather than guessed.
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const QString t = testo.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    // Date::parse refuses a day the calendar lacks and year 0000.
    return plat::Date::parse(t);
}

QString dataPerConferma(const plat::Date& data)
{
    // Day and year are zero-padded: day 5 gives "05", year 987 gives "0987".
    return QStringLiteral("%1 %2 %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(nomeMese(data.month()))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

// Months 1-12 map to entries 0-11 of Module1::mesi; any other number gives an empty string.
QString nomeMese(int mese) { return Module1::mesi.value(mese - 1); }

bool conferma(const QWidget* editor, const QString& domanda)
{
    // The question is modal and the editor can be closed while it is open; a yes then counts as
    // no, so the caller never writes from a window that is gone.
    const QPointer<const QWidget> ancoraAperto(editor);
    const bool si = plat::services().askYesNo(QStringLiteral("Messaggio"), domanda);
    return si && ancoraAperto;
}

QString righe(const QStringList& linee) { return linee.join(QLatin1Char('\n')); }

void avanzaMese()
{
    // Only month 12 wraps, to month 0 of the next year, so ultimoMese + 1 is January; a second
    // call finds 0 and changes nothing.
    if (Module1::ultimoMese == 12) {
        Module1::ultimoMese = 0;
        ++Module1::ultimoAnno;
    }
}

QString primoDelMeseSuccessivo()
{
    // ultimoMese 0 gives "01", 11 gives "12": right(2) drops the extra leading zero.
    const QString mese = (QStringLiteral("0") + plat::str(Module1::ultimoMese + 1)).right(2);
    return QStringLiteral("01/") + mese + QStringLiteral("/") + plat::str(Module1::ultimoAnno);
}

std::optional<engine::MeseIndice> ultimoMeseRegistrato(plat::Database& db, const QString& tabella)
{
    std::optional<engine::MeseIndice> ultimo;
    // A series that cannot be read counts as empty, so the result is nullopt as when no month is
    // stored.
    for (const engine::MeseIndice& mese :
         engine::mesiDellaSerie(db, tabella).value_or(std::vector<engine::MeseIndice>{}))
        if (!ultimo || mese.progressivo() > ultimo->progressivo())
            ultimo = mese;
    return ultimo;
}

std::unique_ptr<plat::RecordSet> leggiTabella(plat::Database& db, const QString& tabella)
{
    db.setFile(tabella + QStringLiteral(".rsd"));
    // Null when the file cannot be connected or when the select returns none.
    if (!db.connect())
        return nullptr;
    return db.select(QStringLiteral("select * from ") + tabella);
}

bool apriArchivio(plat::Database& db, const QString& tabella)
{
    db.setFile(tabella + QStringLiteral(".rsd"));
    if (db.connect())
        return true;
    // The user is told here; callers only return on false.
    segnalaArchivioNonAperto(tabella);
    return false;
}

void segnalaArchivioNonAperto(const QString& tabella)
{
    plat::services().beep();
    plat::services().message(engine::messaggioDatabaseNonAperto(tabella));
}

namespace {
void segnalaScritturaNonRiuscita(const QString& tabella)
{
    plat::services().beep();
    plat::services().message(QStringLiteral("Non riesco a scrivere nel database ") + tabella
                             + QStringLiteral(": il dato non è stato registrato."));
}
} // namespace

bool iniziaScrittura(plat::Database& db, const QString& tabella)
{
    if (db.beginTransaction())
        return true;
    segnalaScritturaNonRiuscita(tabella);
    return false;
}

bool scriviRiga(plat::Database& db, const QString& tabella, const plat::DatabaseRecord& riga)
{
    // commit() reports a failed insert as well, and the row is then dropped.
    const bool inserita = db.insertRecord(tabella, riga);
    // commit() comes first in the condition so that it runs, and ends the transaction, even when
    // the insert failed.
    if (db.commit() && inserita)
        return true;
    segnalaScritturaNonRiuscita(tabella);
    return false;
}

} // namespace tabelle
