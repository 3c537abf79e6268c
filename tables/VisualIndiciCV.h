#pragma once

#include "tables/Tabelle.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;

namespace plat {
class Database;
}

// Viewer of one monthly ISTAT index series (Module1::tipoIndici "CV", cost of
// living, or "SM", scala mobile, followed by the cost-of-living years from
// 1998) as a grid of years by months, with the series' linking coefficients;
// years and coefficients in date order wherever their rows lie in the files.
// In cost-of-living mode its "Aggiorna" opens the index editor, handing it
// the month after the latest index listed.
class VisualIndiciCV : public tabelle::FinestraTabella {
    Q_OBJECT

public:
    // The open viewer, or a new one (which reads its tables while it is built).
    static VisualIndiciCV* instance();

    explicit VisualIndiciCV(QWidget* parent = nullptr);

    QTableWidget* ListBox1() const { return m_listBox1; }
    QPushButton* pbOK() const { return m_pbOK; }
    QPushButton* pbAggiorna() const { return m_pbAggiorna; }
    QTableWidget* ListBox2() const { return m_listBox2; }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLabel* StaticText3() const { return m_staticText3; }

    // True once the grid holds an index of the series' own table: only then
    // is the month after it known to the index editor.
    bool indiceElencato() const { return m_indiceElencato; }

    void ListBox1_Open();
    void pbOK_Action();
    void pbAggiorna_Open();
    void pbAggiorna_Action();
    void ListBox2_Open();
    // Orders two rows of the coefficient list by the date ("dd/mm/yyyy") in
    // their cell of `colonna`: -1, 0 or 1. Rows of the same date compare
    // equal, so the stable sort keeps them in stored order; a row without a
    // date follows the dated ones.
    static int ListBox2_CompareRows(const QStringList& riga1, const QStringList& riga2,
                                    int colonna);
    void StaticText1_Open();
    void StaticText3_Open();
    void Event_Open();

private:
    void Layout();
    void CreateControls();
    // Adds a grid row for the year and fills its months from the table.
    void aggiungiAnno(plat::Database& db, const QString& tabella, const QString& anno);

    QTableWidget* m_listBox1 = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbAggiorna = nullptr;
    QTableWidget* m_listBox2 = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QLabel* m_staticText3 = nullptr;
    bool m_indiceElencato = false;
};
