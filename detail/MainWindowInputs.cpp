#include "detail/MainWindowInputs.h"

#include "mainwindow/Window1.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

QString fieldText(const Window1& w, const QString& name)
{
    const auto* field = w.ctl<QLineEdit>(name);
    return field ? field->text() : QString();
}

QString labelText(const QLabel* label) { return label ? label->text() : QString(); }

bool selected(const QAbstractButton* button) { return button && button->isChecked(); }

int listIndex(const Window1& w, const QString& name)
{
    const auto* menu = w.ctl<QComboBox>(name);
    return menu ? menu->currentIndex() : 0;
}

} // namespace

DetailInputs readDetailInputs(const Window1& w)
{
    DetailInputs in;
    const int v = w.tabValue();
    in.tab = v;
    in.valuta = listIndex(w, QStringLiteral("pmValuta"));
    in.tassoInt = listIndex(w, QStringLiteral("pmTassoInt"));

    in.dataDecor = fieldText(w, QStringLiteral("efDataDecor"));
    in.dataScad = fieldText(w, QStringLiteral("efDataScad"));
    in.capitale = fieldText(w, QStringLiteral("efCapitale"));
    in.capFinale = fieldText(w, QStringLiteral("efCapFinale"));
    in.tassoFisso = fieldText(w, QStringLiteral("efTassoFisso"));

    in.indiceCV = selected(w.ctl<QAbstractButton>(QStringLiteral("rbIndiceCV")));
    in.indiceSM = selected(w.ctl<QAbstractButton>(QStringLiteral("rbIndiceSM")));
    in.intLegCalc = selected(w.ctl<QAbstractButton>(QStringLiteral("rbIntLegCalc")));
    in.intLegNo = selected(w.ctl<QAbstractButton>(QStringLiteral("rbIntLegNo")));
    in.rivParz = selected(w.ctl<QAbstractButton>(QStringLiteral("cbRivParz")));
    in.rivParzText = fieldText(w, QStringLiteral("efRivParz"));

    auto memberSelected = [&w, v](const char* set) {
        return selected(w.member<QAbstractButton>(QLatin1String(set), v));
    };
    in.annoCivile = memberSelected("rbDurataAnnoCiv");
    in.anatoNoCalc = memberSelected("rbAnatoNoCalc");
    in.anatoCalc3 = memberSelected("rbAnatoCalc3");
    in.anatoCalc6 = memberSelected("rbAnatoCalc6");
    in.anatoCalc12 = memberSelected("rbAnatoCalc12");
    in.mDannoNoCalc = memberSelected("rbMDannoNoCalc");
    in.mDannoCalc = memberSelected("rbMDannoCalc");
    in.mDannoCalcSM = memberSelected("rbMDannoCalcSM");
    in.anatoNoCalc1 = selected(w.ctl<QAbstractButton>(QStringLiteral("rbAnatoNoCalc1")));

    in.stTotInter = labelText(w.member<QLabel>(QStringLiteral("stTotInter"), v));
    in.stMDanno = labelText(w.member<QLabel>(QStringLiteral("stMDanno"), v));
    in.stTotComp = labelText(w.member<QLabel>(QStringLiteral("stTotComp"), v));
    in.stCoeff = labelText(w.ctl<QLabel>(QStringLiteral("stCoeff")));
    in.stRivalut1 = labelText(w.ctl<QLabel>(QStringLiteral("stRivalut1")));
    in.stIntLeg1 = labelText(w.ctl<QLabel>(QStringLiteral("stIntLeg1")));
    in.stTassoMed = labelText(w.ctl<QLabel>(QStringLiteral("stTassoMed")));
    return in;
}
