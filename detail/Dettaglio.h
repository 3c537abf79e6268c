#pragma once

#include "detail/DetailList.h"

#include <QDialog>
#include <QString>

class DetailListModel;
class QLabel;
class QMenu;
class QPushButton;
class QTreeView;

// The detail window: the main window's current calculation period by period.
// It fills itself once, while it is created, from the main window as the
// calculation request just left it; it can then print the detail, copy it to
// the clipboard and export it as tab-delimited text. Each "Dettaglio" makes a
// new window, which is destroyed when it closes.
class Dettaglio : public QDialog {
    Q_OBJECT

public:
    // The open detail window, or a new one (filled from the main window) when
    // none is open; nullptr when the rows could not be built (the user has
    // been told why).
    static Dettaglio* instance();
    // The open detail window, or nullptr.
    static Dettaglio* existing();

    explicit Dettaglio(QWidget* parent = nullptr);
    ~Dettaglio() override;

    // The list as the row builders left it.
    const DetailList& list() const;
    // The whole list as tab-delimited text (clipboard and export).
    QString detailText() const;

    // Texts of the two items of the list's contextual menu.
    static QString copyItemText();
    static QString exportItemText();

    // ---- Events ----
    void Event_Open();
    void ListBox1_Open();
    // Adds the two commands to the menu about to be shown; true: show it.
    bool ListBox1_ConstructContextualMenu(QMenu& base);
    // Runs the command whose item text was chosen; always true.
    bool ListBox1_ContextualMenuAction(const QString& itemText);
    void btStampa_Action();
    void btChiudi_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void StampaDettaglio();
    void DettaglioCapitalizzatoTassoFisso();
    void DettaglioCapitalizzatoAltroTasso();
    void DettaglioCapitalizzatoIntLegali();
    void DettaglioRival();
    void CaricaIntestazione();

private:
    void buildControls();
    void setList(DetailList list);
    // Rows over the rate table of the tab's calculation, read afresh.
    void dettaglioSuTabellaTassi();
    void copiaDettaglio();
    void esportaDettaglio();
    // Fills the window; Event_Open() catches what it throws.
    void riempi();
    void showContextMenu(const QPoint& globalPos);

    QTreeView* m_listBox = nullptr;
    DetailListModel* m_model = nullptr;
    QPushButton* m_btStampa = nullptr;
    QPushButton* m_btChiudi = nullptr;
    QLabel* m_stRiga1 = nullptr;
    QLabel* m_stRiga2 = nullptr;
    // False when the rows could not be built: such a window never opens.
    bool m_riempita = false;
};
