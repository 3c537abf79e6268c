#pragma once

#include "engine/Module1.h"

#include <QMainWindow>
#include <QString>

#include <optional>

class QTabWidget;

// The main window: the four-tab input form on which every calculation is
// requested, and the hub that the engine glue and the detail window read.
// Every control carries its name as Qt object name; a member of a control set
// is named "<set>_<index>", the index being the tab value it stands on.
class Window1 : public QMainWindow {
    Q_OBJECT

public:
    // The open main window, or a new one when none is open.
    static Window1* instance();
    // The open main window, or nullptr.
    static Window1* existing();

    explicit Window1(QWidget* parent = nullptr);
    ~Window1() override;

    // A single control by name, or nullptr. Only the form is searched: the
    // modal windows opened over the main window are its children too, and
    // reuse names such as "TabPanel1".
    template <class T> T* ctl(const QString& name) const
    {
        const QWidget* form = centralWidget();
        return form ? form->findChild<T*>(name) : nullptr;
    }
    // Member `index` of a control set, or nullptr when the set has no such member.
    template <class T> T* member(const QString& set, int index) const
    {
        return ctl<T>(set + QLatin1Char('_') + QString::number(index));
    }
    // What the calculation, the index look-ups and the detail report read of
    // the form, at the moment they need it. A control the window lacks (a set
    // without that member) reads as empty, unchecked or list index 0.
    QString text(const QString& name) const;            // text field or label
    QString text(const QString& set, int index) const;  // label of a set
    bool isChecked(const QString& name) const;           // option or check box
    bool isChecked(const QString& set, int index) const;
    int listIndex(const QString& name) const;            // pop-up menu
    // Value of TabPanel1: 0 Rivalutazione, 1 Interessi Legali,
    // 2 Interessi convenzionali, 3 Calcolo inverso.
    int tabValue() const;

    // Filled by the index look-ups: index at the end date, at the start date,
    // and the linking factor.
    double indice1 = 0.0;
    double indice2 = 0.0;
    double raccord = 0.0;
    // True when the last calculation request stopped on an input error.
    bool errImmDati = false;

    // ---- Window and control events (Window1.cpp) ----
    void Event_Open();
    // Closing the main window ends the program with status 0.
    void Event_Close();
    void efDataDecor_Open();
    void efDataScad_Open();
    void efDataScad_LostFocus();
    void efCapitale_LostFocus();
    void pmValuta_Change();
    void rbMDannoCalc_Action();
    void rbMDannoNoCalc_Action();
    void rbMDannoCalcSM_Action();
    void efCapFinale_LostFocus();
    void rbIntLegCalc_Action();
    void rbIntLegNo_Action();
    void cbRivParz_Action();
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void pmTassoInt_Change();
    void UpDownArrows2_Down();
    void UpDownArrows2_Up();
    // Rewrites the capital (and on "Calcolo inverso" the final capital) in
    // the amount format of the chosen currency.
    void FormattaCapitale();

    // ---- Menu handlers (Window1.cpp; the "Dati" ones in Window1Dati.cpp,
    //      "Dettaglio" in Window1Dettaglio.cpp). True when handled. ----
    bool _FunzioniCalcolo_Action();
    bool _FunzioniDettaglio_Action();
    bool _ArchivioChiudi_Action();
    bool _DatiVisualizzazionetassidiinteresselegale_Action();
    bool _DatiVisualizzazioneindiciISTATcostovita_Action();
    bool _DatiVisualizzazioneindiciISTATscalamobile_Action();
    bool _DatiVisualizzazionetassiPrimeRate_Action();
    bool _DatiVisualizzazionetassidisconto_Action();
    // Binds the eight handlers above to their menu items by name.
    void AddMenuHandlers();

    // ---- "Dettaglio" (Window1Dettaglio.cpp) ----
    void btDettaglio_Action();

    // ---- Calculation request and interest (Window1Calcolo.cpp) ----
    void btCalcolo_Action();
    // Fills Module1::TabIntLegali as the window opens, and so tells the user
    // at start-up when the legal rates cannot be read.
    void LeggiTabTassoLeg();
    // A rate table ("TassoLeg", "PRate", "TSconto") read afresh for the
    // request that needs it, so a rate stored meanwhile, by the editor or by
    // another program, counts at once. A table that cannot be read (a file
    // that cannot be opened, no such table or columns, a damaged page) is
    // announced by a beep and "Non riesco ad aprire il database <tabella>."
    // and gives nullopt: the request stops, for no interest can be worked
    // out. A table without any rate is named, and its interest is zero.
    std::optional<StringTable> LeggiTabellaTassi(const QString& tabella) const;
    void CalcInteressiAltriTassi();
    void CalcInteressiTassoFisso();

    // ---- Index look-ups, maggior danno, revaluation (Window1Istat.cpp) ----
    // False when the look-up could not produce both indices and the linking
    // factor from the series' own files; the request then stops.
    bool CaricaIstat();
    bool CaricaIstatSM();
    bool CaricaIstatVM();
    // Maggior-danno step of the current interest tab (1 or 2), for the capital
    // and the interest as read back from their texts: the text that
    // stMDanno(v) is to show, or nullopt when an index look-up failed and the
    // request must stop (its message already shown). Writes no label.
    std::optional<QString> CalcMaggiorDanno(double capitale, double interessi);
    // The whole step of the "Rivalutazione" tab. Works everything out before
    // writing any label; false when the request stopped (labels untouched).
    bool CalcRivalutazione();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The calculation request itself, shared by "Calcolo" and "Dettaglio".
    void eseguiRichiesta(); // Window1Calcolo.cpp
    void buildForm();   // Window1Form.cpp
    void wireEvents();  // Window1Form.cpp
    void setFocusOrder(); // Window1Form.cpp
};
