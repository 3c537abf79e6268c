#pragma once

#include "platform/Date.h"

#include <QString>
#include <QStringList>
#include <QValidator>

#include <functional>
#include <optional>
#include <string_view>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace plat {
class Database;
class DatabaseRecord;
} // namespace plat

// What the rate and index viewers and editors share: their window frame, the
// look of their lists, and the reading and writing of the texts that the
// database files hold.
namespace tabelle {

// Movable modal, of fixed size, with close and minimise boxes and no zoom box.
// Shown with show(), never exec(), so nothing waits on it.
void impostaFinestra(QDialog* finestra, const QString& nome, const QString& titolo, int larghezza,
                     int altezza);

// A multi-column list with a heading row, grid lines, single-row selection,
// a vertical scroll bar only when needed and no sorting by heading: rows
// stay in the order in which they are added.
QTableWidget* creaLista(QWidget* genitore, const QString& nome, const QStringList& intestazioni,
                        int x, int y, int larghezza, int altezza);
// Appends a row with the given cells; cells beyond the list's columns are ignored.
int aggiungiRiga(QTableWidget* lista, const QStringList& celle);
void impostaCella(QTableWidget* lista, int riga, int colonna, const QString& testo,
                  bool allineaADestra = false);
QString cella(const QTableWidget* lista, int riga, int colonna);

QLabel* creaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, int x, int y,
                      int larghezza, int altezza);
QPushButton* creaPulsante(QWidget* genitore, const QString& nome, const QString& testo, int x,
                          int y, int larghezza, int altezza);
QLineEdit* creaCampo(QWidget* genitore, const QString& nome, int x, int y, int larghezza,
                     int altezza);

// Runs `azione` every time the field loses the keyboard focus (the field's
// LostFocus event).
void allaPerditaDelFuoco(QLineEdit* campo, std::function<void()> azione);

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

// Lines of a confirmation, joined by the platform's line end.
QString righe(const QStringList& linee);

// Connects db to the table's file ("<tabella>.rsd"). When the file cannot be
// opened the user hears a beep and reads "Non riesco ad aprire il database
// <tabella>."; false then.
bool apriArchivio(plat::Database& db, const QString& tabella);
// Appends the row and commits it in one transaction. When either fails the
// file keeps none of it, the user hears a beep and is told that nothing was
// written; false then.
bool scriviRiga(plat::Database& db, const QString& tabella, const plat::DatabaseRecord& riga);

// Accepts what the user may type into a number field: up to `intere` digits,
// a decimal comma and up to `decimali` digits. A typed "." becomes ",", the
// decimal key of many keyboards.
class ValidatoreDecimale : public QValidator {
public:
    ValidatoreDecimale(int intere, int decimali, QObject* genitore = nullptr);
    void setDecimali(int decimali) { m_decimali = decimali; }
    State validate(QString& input, int& pos) const override;

private:
    int m_intere;
    int m_decimali;
};

} // namespace tabelle
