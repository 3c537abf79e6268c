#pragma once

#include <QString>

// What the detail report reads of the main window, taken in one go so that the
// description lines, the rows, the printout and the detail text can be built
// (and tested) without a window. The option flags are those of the member
// whose index is the tab value; a control the current tab does not have reads
// as not selected.
struct DetailInputs {
    int tab = 0;        // value of Window1.TabPanel1
    int valuta = 0;     // index of Window1.pmValuta: 0 Euro, any other Lire
    int tassoInt = 0;   // index of Window1.pmTassoInt: 0 fixed, 1 PRate, 2 TSconto

    // Texts of the common inputs, as the calculation request left them.
    QString dataDecor;
    QString dataScad;
    QString capitale;
    QString capFinale;  // tab 3
    QString tassoFisso; // tab 2, fixed rate

    // Tab 0 options.
    bool indiceCV = false;
    bool indiceSM = false;
    bool intLegCalc = false;
    bool intLegNo = false;
    bool rivParz = false;
    QString rivParzText;

    // Tabs 1-3: year basis (member v).
    bool annoCivile = false;
    // Tabs 1-2: capitalisation and maggior danno (member v).
    bool anatoNoCalc = false;
    bool anatoCalc3 = false;
    bool anatoCalc6 = false;
    bool anatoCalc12 = false;
    bool mDannoNoCalc = false;
    bool mDannoCalc = false;
    bool mDannoCalcSM = false;
    // Tab 3: the disabled capitalisation group's "Non calcolato".
    bool anatoNoCalc1 = false;

    // Result labels of the current tab, as text.
    QString stTotInter;  // member v (tabs 1, 2)
    QString stMDanno;    // member v (tabs 1, 2)
    QString stTotComp;   // member v (tabs 0, 1, 2)
    QString stCoeff;     // tab 0
    QString stRivalut1;  // tab 0
    QString stIntLeg1;   // tab 0
    QString stTassoMed;  // tab 3

    bool euro() const { return valuta == 0; }
};
