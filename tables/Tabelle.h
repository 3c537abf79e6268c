#pragma once

#include "engine/IstatLookup.h"
#include "platform/Date.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;
class TextField;

namespace plat {
class Database;
class DatabaseRecord;
class RecordSet;
} // namespace plat

// What the rate and index viewers and editors share: their window frame, the
// look of their lists, and the reading and writing of the texts that the
// database files hold.
namespace tabelle {

// A table window. It has at most one instance, and a closed one is gone: Qt
// deletes it later, and the next command builds a new one that reads its
// files again.
class FinestraTabella : public QDialog {
    Q_OBJECT

public:
    // True from the moment it closes, before Qt deletes it.
    bool chiusa() const { return m_chiusa; }
    void done(int result) override;

protected:
    using QDialog::QDialog;
    // Movable modal, of fixed size, with close and minimise boxes and no zoom
    // box. Shown with show(), never exec(), so nothing waits on it.
    void impostaFinestra(const QString& nome, const QString& titolo, int larghezza, int altezza);
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_chiusa = false;
};

// The single-instance accessor of a table window: the open window kept in
// `aperta`, or a new one made by `crea` when none is open.
template <class T, class Crea> T* istanzaUnica(QPointer<T>& aperta, Crea crea)
{
    if (!aperta || aperta->chiusa())
        aperta = crea();
    return aperta;
}

// A multi-column list with a heading row, grid lines, single-row selection,
// a vertical scroll bar only when needed and no sorting by heading: rows
// stay in the order in which they are added.
QTableWidget* creaLista(QWidget* genitore, const QString& nome, const QStringList& intestazioni,
                        int x, int y, int larghezza, int altezza);
// Appends a row with the given cells; cells beyond the list's columns are ignored.
int aggiungiRiga(QTableWidget* lista, const QStringList& celle);
void impostaCella(QTableWidget* lista, int riga, int colonna, const QString& testo,
                  bool allineaADestra = false);

QLabel* creaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, int x, int y,
                      int larghezza, int altezza);
QPushButton* creaPulsante(QWidget* genitore, const QString& nome, const QString& testo, int x,
                          int y, int larghezza, int altezza);
// A right-aligned text field with the LostFocus event of the main window's fields.
TextField* creaCampo(QWidget* genitore, const QString& nome, int x, int y, int larghezza,
                     int altezza);

// Puts rows read from a table in date order. A database tool that corrects a
// row deletes it and inserts it again, at the end of the file, so the stored
// order says nothing about the dates. `data` gives a row's date (any value
// that grows with it), or nullopt when the row holds none: such rows follow
// the dated ones. Rows of one date, and rows without one, keep their stored
// order.
template <class Righe, class Data> void ordinaPerData(Righe& righe, Data data)
{
    std::stable_sort(righe.begin(), righe.end(), [&data](const auto& a, const auto& b) {
        const auto da = data(a);
        const auto db = data(b);
        return da && (!db || *da < *db);
    });
}

// A stored "yyyy-mm-dd" text shown as "dd/mm/yyyy"; a text that holds no
// date is shown as it is.
QString dataDaArchivio(const QString& testoArchivio);

// A typed number: digits with at most one decimal comma and at least one
// digit ("2", "2,5", ",5", "0"). Empty texts and anything else are no number.
bool testoNumerico(const QString& testo);

// The text a number is stored as: formatted by the pattern, then every ","
// turned into ".", so the files always hold a decimal point.
QString testoPerArchivio(double valore, std::string_view pattern);

// A typed "dd/mm/yyyy" date: refused when the text is not a complete date of
// the calendar (day and month of two digits, a four-digit year from 1).
std::optional<plat::Date> leggiDataDigitata(const QString& testo);

// "dd <month name> yyyy" for the confirmations.
QString dataPerConferma(const plat::Date& data);

// Name of month 1-12 from Module1::mesi; empty when there is none.
QString nomeMese(int mese);

// Asks "Messaggio" with the question's lines. The question's own loop can
// close and delete the editor that asks (a close request from the desktop):
// true only when the user answered Yes and the editor is still there.
bool conferma(const QWidget* editor, const QString& domanda);

// Lines of a confirmation, joined by the platform's line end.
QString righe(const QStringList& linee);

// What an editor does first when it opens: the month after December is month
// 0 of the next year, so that Module1::ultimoMese + 1 is always the next
// month. The change stays after the editor closes.
void avanzaMese();
// "01/mm/yyyy", the first day of the month after Module1::ultimoMese of
// Module1::ultimoAnno (once avanzaMese() has run).
QString primoDelMeseSuccessivo();

// The latest month of a monthly index table ("IndiciCV", "IndiciSM") read
// through db, which is connected to its file: by number, among the rows whose
// ANNO and MESE name a month (engine::meseDellaSerie), wherever they lie in
// the file. The viewer takes it as the last month it listed, the editor checks
// it again inside its write, so both read the rows alike. nullopt when no row
// names a month, or when the table cannot be read.
std::optional<engine::MeseIndice> ultimoMeseRegistrato(plat::Database& db, const QString& tabella);

// Connects db to the table's file ("<tabella>.rsd") and reads it whole with
// "select * from <tabella>"; nullptr when the file cannot be opened or read.
// Nothing is shown. tabella is one of the program's own table names, never a
// typed text: it becomes part of the query's own text.
std::unique_ptr<plat::RecordSet> leggiTabella(plat::Database& db, const QString& tabella);

// Connects db to the table's file ("<tabella>.rsd"). When the file cannot be
// opened the user is told (segnalaArchivioNonAperto); false then.
bool apriArchivio(plat::Database& db, const QString& tabella);
// A beep and "Non riesco ad aprire il database <tabella>.".
void segnalaArchivioNonAperto(const QString& tabella);
// Starts the write transaction in which the editor checks the file again and
// appends its row (plat::Database::beginTransaction). When the file cannot be
// written the user hears a beep and is told that nothing was written; false
// then.
bool iniziaScrittura(plat::Database& db, const QString& tabella);
// Appends the row and commits it in one transaction. When either fails the
// file keeps none of it, the user hears a beep and is told that nothing was
// written; false then.
bool scriviRiga(plat::Database& db, const QString& tabella, const plat::DatabaseRecord& riga);

} // namespace tabelle
