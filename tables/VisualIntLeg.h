#pragma once

#include "tables/Tabelle.h"

class QPushButton;
class QTableWidget;

// Viewer of one rate table (legal rates, interbank prime rates or official
// reference rates, chosen by Module1::tipoTassi when it opens): rate and
// start date of every stored row, in date order wherever the row lies in the
// file. It leaves the month and year of the latest rate in
// Module1::ultimoMese / ultimoAnno for the rate editor that its "Aggiorna"
// opens.
class VisualIntLeg : public tabelle::FinestraTabella {
    Q_OBJECT

public:
    // The open viewer, or a new one (which reads its table while it is built).
    static VisualIntLeg* instance();

    explicit VisualIntLeg(QWidget* parent = nullptr);

    QTableWidget* ListBox1() const { return m_listBox1; }
    QPushButton* pbOK() const { return m_pbOK; }
    QPushButton* pbAggiorna() const { return m_pbAggiorna; }

    void ListBox1_Open();
    void pbOK_Action();
    void pbAggiorna_Action();
    void Event_Open();

private:
    void Layout();
    void CreateControls();

    QTableWidget* m_listBox1 = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbAggiorna = nullptr;
};
