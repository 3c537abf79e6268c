/*
 * Copies the main window's state into one DetailInputs value: pop-up list indices, field texts,
 * option-button and check-box states, and result-label texts, each looked up by control name.
 * Controls that exist once per tab are read with the current tab value, so the report works from
 * one snapshot of one tab.
 */
#include "detail/MainWindowInputs.h"

#include "mainwindow/Window1.h"

DetailInputs readDetailInputs(const Window1& w)
{
    DetailInputs in;
    // Read once and reused, so every per-tab read below asks for the member of the same tab.
    const int v = w.tabValue();
    in.tab = v;
    in.valuta = w.listIndex(QStringLiteral("pmValuta"));
    in.tassoInt = w.listIndex(QStringLiteral("pmTassoInt"));

    in.dataDecor = w.text(QStringLiteral("efDataDecor"));
    in.dataScad = w.text(QStringLiteral("efDataScad"));
    in.capitale = w.text(QStringLiteral("efCapitale"));
    in.capFinale = w.text(QStringLiteral("efCapFinale"));
    in.tassoFisso = w.text(QStringLiteral("efTassoFisso"));

    in.indiceCV = w.isChecked(QStringLiteral("rbIndiceCV"));
    in.indiceSM = w.isChecked(QStringLiteral("rbIndiceSM"));
    in.intLegCalc = w.isChecked(QStringLiteral("rbIntLegCalc"));
    in.intLegNo = w.isChecked(QStringLiteral("rbIntLegNo"));
    in.rivParz = w.isChecked(QStringLiteral("cbRivParz"));
    in.rivParzText = w.text(QStringLiteral("efRivParz"));

    in.annoCivile = w.isChecked(QStringLiteral("rbDurataAnnoCiv"), v);
    in.anatoNoCalc = w.isChecked(QStringLiteral("rbAnatoNoCalc"), v);
    in.anatoCalc3 = w.isChecked(QStringLiteral("rbAnatoCalc3"), v);
    in.anatoCalc6 = w.isChecked(QStringLiteral("rbAnatoCalc6"), v);
    in.anatoCalc12 = w.isChecked(QStringLiteral("rbAnatoCalc12"), v);
    in.mDannoNoCalc = w.isChecked(QStringLiteral("rbMDannoNoCalc"), v);
    in.mDannoCalc = w.isChecked(QStringLiteral("rbMDannoCalc"), v);
    in.mDannoCalcSM = w.isChecked(QStringLiteral("rbMDannoCalcSM"), v);
    in.anatoNoCalc1 = w.isChecked(QStringLiteral("rbAnatoNoCalc1"));

    // Result labels are taken as displayed text, not recomputed; only these three are read per
    // tab.
    in.stTotInter = w.text(QStringLiteral("stTotInter"), v);
    in.stMDanno = w.text(QStringLiteral("stMDanno"), v);
    in.stTotComp = w.text(QStringLiteral("stTotComp"), v);
    in.stCoeff = w.text(QStringLiteral("stCoeff"));
    in.stRivalut1 = w.text(QStringLiteral("stRivalut1"));
    in.stIntLeg1 = w.text(QStringLiteral("stIntLeg1"));
    in.stTassoMed = w.text(QStringLiteral("stTassoMed"));
    return in;
}
