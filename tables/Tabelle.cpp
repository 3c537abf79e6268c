#include "tables/Tabelle.h"

#include "engine/Module1.h"
#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace tabelle {

namespace {

class FiltroPerditaFuoco : public QObject {
public:
    FiltroPerditaFuoco(QObject* campo, std::function<void()> azione)
        : QObject(campo), m_azione(std::move(azione))
    {
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut && m_azione)
            m_azione();
        return QObject::eventFilter(oggetto, evento);
    }

private:
    std::function<void()> m_azione;
};

} // namespace

void impostaFinestra(QDialog* finestra, const QString& nome, const QString& titolo, int larghezza,
                     int altezza)
{
    finestra->setObjectName(nome);
    finestra->setWindowTitle(titolo);
    finestra->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    finestra->setWindowModality(Qt::ApplicationModal);
    finestra->setFixedSize(larghezza, altezza);
    finestra->setSizeGripEnabled(false);
    // A closed table window is gone: the next command builds a new one that
    // reads its files again.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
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
    lista->verticalHeader()->setDefaultSectionSize(lista->fontMetrics().height() + 4);
    return lista;
}

int aggiungiRiga(QTableWidget* lista, const QStringList& celle)
{
    const int riga = lista->rowCount();
    lista->insertRow(riga);
    for (int c = 0; c < celle.size() && c < lista->columnCount(); ++c)
        impostaCella(lista, riga, c, celle.at(c));
    return riga;
}

void impostaCella(QTableWidget* lista, int riga, int colonna, const QString& testo,
                  bool allineaADestra)
{
    auto* item = new QTableWidgetItem(testo);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (allineaADestra)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lista->setItem(riga, colonna, item);
}

QString cella(const QTableWidget* lista, int riga, int colonna)
{
    const QTableWidgetItem* item = lista->item(riga, colonna);
    return item ? item->text() : QString();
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
    pulsante->setAutoDefault(false);
    return pulsante;
}

QLineEdit* creaCampo(QWidget* genitore, const QString& nome, int x, int y, int larghezza,
                     int altezza)
{
    auto* campo = new QLineEdit(genitore);
    campo->setObjectName(nome);
    campo->setGeometry(x, y, larghezza, altezza);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return campo;
}

void allaPerditaDelFuoco(QLineEdit* campo, std::function<void()> azione)
{
    campo->installEventFilter(new FiltroPerditaFuoco(campo, std::move(azione)));
}

QString dataDaArchivio(const QString& testoArchivio)
{
    const std::optional<plat::Date> data = plat::Date::fromSqlDate(testoArchivio);
    return data ? data->dayMonthYear() : testoArchivio;
}

bool testoNumerico(const QString& testo)
{
    static const QRegularExpression numero(QStringLiteral("^(\\d+(,\\d*)?|,\\d+)$"));
    return numero.match(testo.trimmed()).hasMatch();
}

QString testoPerArchivio(double valore, std::string_view pattern)
{
    return plat::format(valore, pattern).replace(QLatin1Char(','), QLatin1Char('.'));
}

std::optional<plat::Date> leggiDataDigitata(const QString& testo)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const QString t = testo.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    std::optional<plat::Date> data = plat::Date::parse(t);
    if (!data || data->year() < 1 || data->month() < 1 || data->month() > 12 || data->day() < 1
        || data->day() > 31)
        return std::nullopt;
    return data;
}

QString dataPerConferma(const plat::Date& data)
{
    return QStringLiteral("%1 %2 %3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(nomeMese(data.month()))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString nomeMese(int mese) { return Module1::mesi.value(mese - 1); }

QString righe(const QStringList& linee) { return linee.join(QLatin1Char('\n')); }

bool apriArchivio(plat::Database& db, const QString& tabella)
{
    db.setFile(tabella + QStringLiteral(".rsd"));
    if (db.connect())
        return true;
    plat::services().beep();
    plat::services().message(QStringLiteral("Non riesco ad aprire il database ") + tabella
                             + QStringLiteral("."));
    return false;
}

bool scriviRiga(plat::Database& db, const QString& tabella, const plat::DatabaseRecord& riga)
{
    // commit() reports a failed insert as well, and the row is then dropped.
    const bool inserita = db.insertRecord(tabella, riga);
    if (db.commit() && inserita)
        return true;
    plat::services().beep();
    plat::services().message(QStringLiteral("Non riesco a scrivere nel database ") + tabella
                             + QStringLiteral(": il dato non è stato registrato."));
    return false;
}

ValidatoreDecimale::ValidatoreDecimale(int intere, int decimali, QObject* genitore)
    : QValidator(genitore), m_intere(intere), m_decimali(decimali)
{
}

QValidator::State ValidatoreDecimale::validate(QString& input, int& /*pos*/) const
{
    input.replace(QLatin1Char('.'), QLatin1Char(','));
    const QRegularExpression forma(
        QStringLiteral("^\\d{0,%1}(,\\d{0,%2})?$").arg(m_intere).arg(m_decimali));
    if (!forma.match(input).hasMatch())
        return Invalid;
    return testoNumerico(input) ? Acceptable : Intermediate;
}

} // namespace tabelle
