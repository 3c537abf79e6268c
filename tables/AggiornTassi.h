#pragma once

#include "mainwindow/FormControls.h"
#include "tables/Tabelle.h"

class QLabel;
class QPushButton;

// Appends one rate, with the day from which it applies, to the rate table
// named by Module1::tipoTassi. It proposes the first day of the month after
// the last rate the viewer listed, refuses a start date that does not follow
// every stored one, asks for confirmation and writes the row in one
// transaction. It closes only once the row is in the file (or on "Annulla").
class AggiornTassi : public tabelle::FinestraTabella {
    Q_OBJECT

public:
    // The open editor, or a new one.
    static AggiornTassi* instance();

    explicit AggiornTassi(QWidget* parent = nullptr);

    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText2() const { return m_staticText2; }
    TextField* efTassoPerc() const { return m_efTassoPerc; }
    QLabel* StaticText3() const { return m_staticText3; }
    QLabel* StaticText4() const { return m_staticText4; }
    TextField* efDecorr() const { return m_efDecorr; }
    QPushButton* pbOK() const { return m_pbOK; }
    QPushButton* pbAnnulla() const { return m_pbAnnulla; }

    void StaticText1_Open();
    void efTassoPerc_Open();
    void efTassoPerc_LostFocus();
    void efDecorr_Open();
    void pbOK_Action();
    void pbAnnulla_Action();
    void Event_Open();

private:
    void Layout();
    void CreateControls();

    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    TextField* m_efTassoPerc = nullptr;
    QLabel* m_staticText3 = nullptr;
    QLabel* m_staticText4 = nullptr;
    TextField* m_efDecorr = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbAnnulla = nullptr;
};
