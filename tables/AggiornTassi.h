#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tabelle {
class ValidatoreDecimale;
}

// Appends one rate, with the day from which it applies, to the rate table
// named by Module1::tipoTassi. It proposes the first day of the month after
// the last rate the viewer listed, refuses a start date that does not follow
// every stored one, asks for confirmation and writes the row in one
// transaction. It closes only once the row is in the file (or on "Annulla").
class AggiornTassi : public QDialog {
    Q_OBJECT

public:
    // The open editor, or a new one.
    static AggiornTassi* instance();

    explicit AggiornTassi(QWidget* parent = nullptr);
    ~AggiornTassi() override;

    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* StaticText2() const { return m_staticText2; }
    QLineEdit* efTassoPerc() const { return m_efTassoPerc; }
    QLabel* StaticText3() const { return m_staticText3; }
    QLabel* StaticText4() const { return m_staticText4; }
    QLineEdit* efDecorr() const { return m_efDecorr; }
    QPushButton* pbOK() const { return m_pbOK; }
    QPushButton* pbAnnulla() const { return m_pbAnnulla; }

    void StaticText1_Open();
    void efTassoPerc_Open();
    void efTassoPerc_LostFocus();
    void efDecorr_Open();
    void pbOK_Action();
    void pbAnnulla_Action();
    void Event_Open();

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Layout();
    void CreateControls();

    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QLineEdit* m_efTassoPerc = nullptr;
    QLabel* m_staticText3 = nullptr;
    QLabel* m_staticText4 = nullptr;
    QLineEdit* m_efDecorr = nullptr;
    QPushButton* m_pbOK = nullptr;
    QPushButton* m_pbAnnulla = nullptr;
    tabelle::ValidatoreDecimale* m_validatore = nullptr;
    bool m_chiusa = false;
};
