#pragma once

#include "mainwindow/FormControls.h"
#include "tables/Tabelle.h"

class QLabel;
class QPushButton;

// Extends the cost-of-living series by hand: on the tab "Nuovo indice" the
// index of the month after the last one the index viewer listed (a row of
// IndiciCV), on the tab "Nuovo coefficiente di raccordo" a linking
// coefficient with the day from which it applies (a row of Racc_CV). Every
// write is confirmed first and made in one transaction; the dialog closes
// only once the row is in the file (or on "Annulla").
class AggiornIndIstat : public tabelle::FinestraTabella {
    Q_OBJECT

public:
    // The open editor, or a new one. `meseNoto` tells whether the index viewer
    // that opens it listed an index of its own table: only then do
    // Module1::ultimoMese / ultimoAnno name the last stored month, and only
    // then can the next month's index be written.
    static AggiornIndIstat* instance(bool meseNoto);

    explicit AggiornIndIstat(bool meseNoto, QWidget* parent = nullptr);

    TabPanel* TabPanel1() const { return m_tabPanel1; }
    QLabel* StaticText2() const { return m_staticText2; }
    TextField* efCoeffRacc() const { return m_efCoeffRacc; }
    QLabel* StaticText4() const { return m_staticText4; }
    TextField* efDecorCR() const { return m_efDecorCR; }
    QLabel* StaticText3() const { return m_staticText3; }
    TextField* efNuovoIndice() const { return m_efNuovoIndice; }
    QLabel* StaticText1() const { return m_staticText1; }
    QPushButton* pbOK() const { return m_pbOK; }
    QPushButton* pbAnnulla() const { return m_pbAnnulla; }
    QLabel* StaticText5() const { return m_staticText5; }

    void efCoeffRacc_LostFocus();
    void efDecorCR_Open();
    void StaticText3_Open();
    void efNuovoIndice_LostFocus();
    void pbOK_Action();
    void pbAnnulla_Action();
    void Event_Open();

private:
    void Layout();
    void CreateControls();
    void salvaIndice();
    void salvaCoefficiente();

    TabPanel* m_tabPanel1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    TextField* m_efCoeffRacc = nullptr;
    QLabel* m_staticText4 = nullptr;
    TextField* m_efDecorCR = nullptr;
    QLabel* m_staticText3 = nullptr;
    TextField* m_efNuovoIndice = nullptr;
    QLabel* m_staticText1 = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbAnnulla = nullptr;
    QLabel* m_staticText5 = nullptr;
    bool m_meseNoto = false;
};
