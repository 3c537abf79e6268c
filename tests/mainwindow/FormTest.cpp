// The main window as it opens: every control with its text, state and place.
#include "tests/mainwindow/MainWindowFixture.h"

#include "mainwindow/FormControls.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>

namespace {

// Marks a row whose control is not checkable; checkedOf returns this same value for any widget
// that is not a checkable button, so the two compare equal in the test.
constexpr int kNone = -1; // not a checkable control

// One row of the expected opening state of a named control, looked up by its object name.
struct InitialControl {
    const char* name;
    const char* text;
    // Compared against checkedOf, so a checkable button must hold 0 or 1 here and anything else
    // must hold kNone.
    int checked; // kNone, 0 or 1
    bool enabled;
    bool visible;
    // Left and top are the control's origin mapped into the central widget, not into its parent;
    // width is a lower bound the control may exceed only up to its size hint, while height must
    // match exactly.
    int left, top, width, height; // content coordinates, as laid out
};

// Today is 15/03/2024 for the recorder.
const InitialControl kInitial[] = {
    // Common inputs.
    {"efDataDecor", "15/03/2024", kNone, true, true, 51, 41, 88, 22},
    {"efDataScad", "15/03/2024", kNone, true, true, 196, 41, 88, 22},
    {"efCapitale", "", kNone, true, true, 322, 41, 101, 22},
    {"pmValuta", "Euro", kNone, true, true, 456, 41, 80, 20},
    {"btCalcolo", "Calcolo", kNone, true, true, 586, 14, 80, 20},
    {"TabPanel1", "Rivalutazione", kNone, true, true, 20, 86, 646, 440},
    {"StaticText5", "Data di Decorrenza", kNone, true, true, 33, 14, 125, 20},
    {"StaticText6", "Data di Scadenza", kNone, true, true, 183, 14, 115, 20},
    {"StaticText7", "Capitale", kNone, true, true, 346, 14, 53, 20},
    {"StaticText8", "Valuta", kNone, true, true, 477, 14, 39, 20},
    {"btDettaglio", "Dettaglio", kNone, true, true, 586, 53, 77, 20},
    // Tab 0, "Rivalutazione".
    {"gbIndiceUtil", "Indice utilizzato", kNone, true, true, 33, 134, 265, 116},
    {"rbIndiceSM", "Indice ISTAT scala mobile", 0, true, true, 61, 188, 223, 20},
    {"rbIndiceCV", "Indice ISTAT costo della vita", 1, true, true, 61, 156, 209, 20},
    {"rbIndiceVM", "Indice ISTAT valore della moneta", 0, true, true, 61, 220, 234, 20},
    {"gbIntLeg", "Interesse legale", kNone, true, true, 33, 271, 265, 85},
    {"rbIntLegCalc", "Calcolato sul capitale inter.rival.", 0, true, true, 61, 326, 223, 20},
    {"rbIntLegNo", "Non calcolato", 1, true, true, 61, 293, 168, 20},
    {"StaticText2", "Rivalutazione", kNone, true, true, 340, 211, 142, 20},
    {"stRivalut1", "0", kNone, true, true, 530, 211, 122, 20},
    {"stEtTotComp_0", "Capitale rivalutato", kNone, true, true, 340, 296, 125, 20},
    {"stTotComp_0", "0", kNone, true, true, 530, 296, 122, 20},
    {"StaticText10", "Interesse legale", kNone, false, true, 340, 254, 142, 20},
    {"stIntLeg1", "0", kNone, false, true, 530, 254, 122, 20},
    {"GroupBox1", "Rivalutazione parziale", kNone, true, true, 33, 381, 265, 101},
    {"cbRivParz", "Calcolo della rivalutazione al", 0, true, true, 45, 406, 225, 30},
    {"efRivParz", "75", kNone, false, true, 64, 439, 48, 26},
    {"StaticText14", "% dell'indice Istat", kNone, true, true, 139, 442, 125, 20},
    {"UpDownArrows1", "", kNone, false, true, 117, 440, 13, 23},
    {"StaticText20", "+ int.", kNone, false, true, 470, 296, 39, 20},
    {"StaticText21", "Coefficiente", kNone, true, true, 340, 166, 100, 20},
    {"stCoeff", "0", kNone, true, true, 530, 166, 122, 20},
    // Tab 1, "Interessi Legali".
    {"gbDurataAnno_1", "Durata dell'anno", kNone, true, true, 33, 134, 265, 85},
    {"rbDurataAnnoCiv_1", "Anno civile (365 giorni)", 1, true, true, 61, 156, 168, 20},
    {"rbDurataAnnoComm_1", "Anno commerciale (360 giorni)", 0, true, true, 61, 188, 223, 20},
    {"stEtTotInt_1", "Totale interessi", kNone, true, true, 340, 211, 142, 20},
    {"stTotInter_1", "0", kNone, true, true, 530, 211, 122, 20},
    {"stEtTotComp_1", "Capitale + interesse", kNone, true, true, 340, 296, 126, 20},
    {"stTotComp_1", "0", kNone, true, true, 530, 296, 122, 20},
    {"gbAnato_1", "Anatocismo", kNone, true, true, 33, 231, 265, 161},
    {"rbAnatoNoCalc_1", "Non calcolato", 1, true, true, 61, 253, 168, 20},
    {"rbAnatoCalc3_1", "Capitalizzazione trimestrale", 0, true, true, 61, 286, 223, 20},
    {"rbAnatoCalc6_1", "Capitalizzazione semestrale", 0, true, true, 61, 321, 223, 20},
    {"rbAnatoCalc12_1", "Capitalizzazione annuale", 0, true, true, 61, 355, 223, 20},
    {"gbMDanno_1", "Maggior danno", kNone, true, true, 33, 413, 265, 103},
    {"rbMDannoCalc_1", "Calc.indice costo della vita", 0, true, true, 61, 460, 223, 20},
    {"rbMDannoNoCalc_1", "Non calcolato", 1, true, true, 61, 435, 168, 20},
    {"rbMDannoCalcSM_1", "Calc.indice scala mobile", 0, true, true, 61, 485, 223, 20},
    {"stEtMDanno_1", "Maggior danno", kNone, false, true, 340, 254, 142, 20},
    {"stMDanno_1", "0", kNone, false, true, 530, 254, 122, 20},
    {"stEtGGrit_1", "Giorni di ritardo", kNone, true, true, 340, 166, 142, 20},
    {"stGGRitardo_1", "0", kNone, true, true, 530, 166, 122, 20},
    {"stMD_1", "+ m.d.", kNone, false, true, 474, 296, 44, 20},
    // Tab 2, "Interessi convenzionali".
    {"gbDurataAnno_2", "Durata dell'anno", kNone, true, true, 33, 134, 265, 85},
    {"rbDurataAnnoCiv_2", "Anno civile (365 giorni)", 1, true, true, 61, 156, 168, 20},
    {"rbDurataAnnoComm_2", "Anno commerciale (360 giorni)", 0, true, true, 61, 188, 223, 20},
    {"stEtTotInt_2", "Interesse", kNone, true, true, 340, 211, 142, 20},
    {"stTotInter_2", "0", kNone, true, true, 530, 211, 122, 20},
    {"stEtTotComp_2", "Capitale + interesse", kNone, true, true, 340, 296, 126, 20},
    {"stTotComp_2", "0", kNone, true, true, 530, 296, 122, 20},
    {"gbAnato_2", "Anatocismo", kNone, true, true, 33, 231, 265, 161},
    {"rbAnatoNoCalc_2", "Non calcolato", 1, true, true, 61, 253, 168, 20},
    {"rbAnatoCalc3_2", "Capitalizzazione trimestrale", 0, true, true, 61, 286, 223, 20},
    {"rbAnatoCalc6_2", "Capitalizzazione semestrale", 0, true, true, 61, 321, 223, 20},
    {"rbAnatoCalc12_2", "Capitalizzazione annuale", 0, true, true, 61, 355, 223, 20},
    {"gbMDanno_2", "Maggior danno", kNone, true, true, 33, 413, 265, 103},
    {"rbMDannoCalc_2", "Calc.indice costo della vita", 0, true, true, 61, 460, 223, 20},
    {"rbMDannoNoCalc_2", "Non calcolato", 1, true, true, 61, 435, 168, 20},
    {"rbMDannoCalcSM_2", "Calc.indice scala mobile", 0, true, true, 61, 485, 223, 20},
    {"stEtMDanno_2", "Maggior danno", kNone, false, true, 340, 254, 142, 20},
    {"stMDanno_2", "0", kNone, false, true, 530, 254, 122, 20},
    {"stEtGGrit_2", "Giorni di ritardo", kNone, true, true, 340, 166, 142, 20},
    {"stGGRitardo_2", "0", kNone, true, true, 530, 166, 122, 20},
    {"stMD_2", "+ m.d.", kNone, false, true, 474, 296, 44, 20},
    {"GroupBox2", "Tasso di interesse", kNone, true, true, 340, 413, 293, 85},
    {"pmTassoInt", "Tasso fisso", kNone, true, true, 352, 453, 149, 20},
    {"efTassoFisso", "5", kNone, true, true, 510, 452, 58, 22},
    {"StaticText19", "%", kNone, true, true, 575, 454, 12, 20},
    {"UpDownArrows2", "", kNone, true, true, 592, 452, 13, 23},
    // Tab 3, "Calcolo inverso".
    {"gbDurataAnno_3", "Durata dell'anno", kNone, true, true, 33, 134, 265, 85},
    {"rbDurataAnnoCiv_3", "Anno civile (365 giorni)", 1, true, true, 61, 156, 168, 20},
    {"rbDurataAnnoComm_3", "Anno commerciale (360 giorni)", 0, true, true, 61, 188, 223, 20},
    // The group is disabled, and with it the two buttons inside.
    {"gbAnato1", "Anatocismo", kNone, false, true, 33, 231, 265, 85},
    {"rbAnatoNoCalc1", "Non calcolato", 1, false, true, 61, 253, 168, 20},
    {"rbAnatoCalc1", "Calcolato", 0, false, true, 61, 285, 223, 20},
    {"StaticText12", "Capitale finale", kNone, true, true, 43, 348, 100, 20},
    {"efCapFinale", "", kNone, true, true, 43, 394, 101, 22},
    {"StaticText13", "Tasso medio applicato nel periodo", kNone, true, true, 376, 225, 228, 20},
    {"stTassoMed", "0,00 %", kNone, true, true, 428, 270, 108, 20},
};

// Reads the caption a user sees, by trying each widget kind in turn; a widget of none of these
// kinds yields an empty string, which is what rows with "" expect.
QString textOf(QWidget* w)
{
    if (auto* f = qobject_cast<QLineEdit*>(w))
        return f->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    // For the tab panel this is the caption of the current tab, so the TabPanel1 row holds
    // whichever tab is current when the window opens.
    if (auto* t = qobject_cast<QTabWidget*>(w))
        return t->tabText(t->currentIndex());
    return {};
}

// Yields 0 or 1 for a checkable button and kNone for everything else, including buttons that are
// not checkable such as btCalcolo.
int checkedOf(QWidget* w)
{
    auto* b = qobject_cast<QAbstractButton*>(w);
    // Parsed as (b && b->isCheckable()) ? ... : kNone, so a null cast never reaches isCheckable.
    return b && b->isCheckable() ? int(b->isChecked()) : kNone;
}

// A control of the form: a named widget other than the panel's pages and
// the inner parts of the tab bar and of the arrows.
bool isFormControl(QWidget* c)
{
    // Unnamed widgets are never form controls, so this filter relies on every control of the form
    // having an object name.
    const QString n = c->objectName();
    // Also drops widgets Qt names itself with the qt_ prefix, the pages named TabPanel1Page...,
    // and any direct child of the arrows or of the tab bar.
    return !n.isEmpty() && !n.startsWith(QLatin1String("qt_")) && !n.startsWith(QLatin1String("TabPanel1Page"))
        && !qobject_cast<UpDownArrows*>(c->parentWidget()) && !qobject_cast<QTabBar*>(c->parentWidget());
}

// Collects the names of every form control anywhere under the central widget; findChildren
// searches recursively, so controls inside pages and group boxes are included.
QSet<QString> formControlNames(const Window1& w)
{
    QSet<QString> names;
    // Widgets outside the central widget, such as the menu bar, are not searched.
    for (QWidget* c : w.centralWidget()->findChildren<QWidget*>())
        if (isFormControl(c))
            names.insert(c->objectName());
    return names;
}

// Uses the MainWindowTest fixture, whose open, openShown, tabs, label, field and widget helpers
// every test below calls.
class FormTest : public MainWindowTest {};

TEST_F(FormTest, EveryControlOpensWithItsTextStateAndPlace)
{
    // The window is shown so that visibility, size hints and layout hold their real values.
    Window1& w = openShown();
    QSet<QString> expected;
    for (const InitialControl& c : kInitial) {
        // Names the failing row in any assertion message from this iteration.
        SCOPED_TRACE(c.name);
        expected.insert(QString::fromUtf8(c.name));
        QWidget* control = w.ctl<QWidget>(QString::fromUtf8(c.name));
        // ASSERT ends the test at the first missing control, so the dereferences below never see
        // null.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(textOf(control), QString::fromUtf8(c.text));
        EXPECT_EQ(checkedOf(control), c.checked);
        EXPECT_EQ(control->isEnabled(), c.enabled);
        // isHidden is checked rather than isVisible, because controls on tabs other than the
        // current one are not visible even when they were never hidden.
        EXPECT_EQ(!control->isHidden(), c.visible);
    }
    // Since expected is a set, this count also fails if the table repeats a name; 11 common rows
    // plus 21, 21, 26 and 10 per tab make 89.
    EXPECT_EQ(expected.size(), 89);
    // Set equality catches both a table row without a control and a named control missing from the
    // table.
    EXPECT_EQ(formControlNames(w), expected);

    // Each tab shown in turn: every control stands where the layout puts it,
    // in window coordinates, at least as wide as laid out.
    QWidget* content = w.centralWidget();
    // Only the current tab's page is on screen, so each of the four tabs is made current before
    // its controls are measured.
    for (int tab = 0; tab < 4; ++tab) {
        tabs()->setCurrentIndex(tab);
        // Lets the tab switch's pending show, hide and layout events run before geometry is read.
        QCoreApplication::processEvents();
        for (const InitialControl& c : kInitial) {
            QWidget* control = w.ctl<QWidget>(QString::fromUtf8(c.name));
            // Skips controls on the tabs not shown, and controls hidden on their own.
            if (!control->isVisibleTo(w.centralWidget()) || !control->isVisible())
                continue;
            SCOPED_TRACE(c.name);
            // mapTo adds up the offsets of every parent up to the central widget, so a control in
            // a group box on a page is checked in content coordinates.
            EXPECT_EQ(control->mapTo(content, QPoint(0, 0)), QPoint(c.left, c.top));
            EXPECT_EQ(control->height(), c.height);
            // A control may grow to fit its caption but never shrink below the laid-out width.
            EXPECT_GE(control->width(), c.width);
            // Widened only as far as the caption needs.
            if (control->width() > c.width) {
                // Any widening must stop at the size hint; for example a radio button laid out 168
                // wide whose hint is 175 must be exactly 175.
                EXPECT_EQ(control->width(), control->sizeHint().width());
            }
        }
    }
}

TEST_F(FormTest, WindowHasFixedContentSizeBelowItsMenuBar)
{
    Window1& w = openShown();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Plosenda"));
    // The content area is fixed, so the menu bar's height comes on top of these 546 pixels.
    EXPECT_EQ(w.centralWidget()->size(), QSize(686, 546));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.menuBar()->objectName(), QStringLiteral("MenuBar1"));
}

TEST_F(FormTest, TabPanelHasFourTabsAndStartsOnRivalutazione)
{
    // open() without showing is enough here, since only captions and the tab value are read.
    open();
    ASSERT_EQ(tabs()->count(), 4);
    const char* const captions[] = {"Rivalutazione", "Interessi Legali", "Interessi convenzionali",
                                    "Calcolo inverso"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs()->tabText(i), QString::fromUtf8(captions[i]));
    // The window's own tab value, not only the tab widget, must start at the first tab.
    EXPECT_EQ(window->tabValue(), 0);
}

TEST_F(FormTest, ControlSetsHaveOnlyTheirListedMembers)
{
    Window1& w = open();
    // One expectation that a control set has, or lacks, a member at an index.
    struct Member {
        const char* set;
        int index;
        bool exists;
    };
    // Each case matches the table's names formed as set, underscore, index; for example gbAnato
    // has no index 3, because tab 3 holds gbAnato1 instead.
    const Member cases[] = {
        {"stTotInter", 0, false},       {"stTotInter", 1, true},        {"stTotInter", 3, false},
        {"rbDurataAnnoCiv", 0, false},  {"rbDurataAnnoCiv", 3, true},   {"stTotComp", 0, true},
        {"stTotComp", 3, false},        {"stEtTotComp", 0, true},       {"gbAnato", 3, false},
        {"stMD", 2, true},              {"stMD", 0, false},
    };
    for (const Member& m : cases) {
        // Labels the case the way the names in the table are spelled, such as stTotInter_0.
        SCOPED_TRACE(std::string(m.set) + "_" + std::to_string(m.index));
        // Only whether member finds a widget is compared, so a case can test both presence and
        // absence.
        EXPECT_EQ(w.member<QWidget>(QString::fromUtf8(m.set), m.index) != nullptr, m.exists);
    }
    // Each member stands on the tab of its index, inside its own group.
    EXPECT_TRUE(tabs()->widget(2)->isAncestorOf(w.member<QWidget>(QStringLiteral("stTotInter"), 2)));
    // The option button's direct parent is its group box on the same tab, not merely some
    // ancestor.
    EXPECT_EQ(w.member<QWidget>(QStringLiteral("rbAnatoCalc3"), 2)->parentWidget(),
              w.member<QWidget>(QStringLiteral("gbAnato"), 2));
    EXPECT_TRUE(tabs()->widget(0)->isAncestorOf(w.member<QWidget>(QStringLiteral("stTotComp"), 0)));
}

TEST_F(FormTest, ControlsAreOfTheKindsOtherCodeLooksUp)
{
    Window1& w = open();
    EXPECT_NE(w.ctl<QLineEdit>(QStringLiteral("efCapitale")), nullptr);
    EXPECT_NE(w.ctl<QLineEdit>(QStringLiteral("efTassoFisso")), nullptr);
    EXPECT_NE(w.ctl<QComboBox>(QStringLiteral("pmTassoInt")), nullptr);
    EXPECT_NE(w.ctl<QPushButton>(QStringLiteral("btDettaglio")), nullptr);
    EXPECT_NE(w.ctl<QCheckBox>(QStringLiteral("cbRivParz")), nullptr);
    EXPECT_NE(w.member<QRadioButton>(QStringLiteral("rbMDannoCalcSM"), 1), nullptr);
    EXPECT_NE(w.member<QLabel>(QStringLiteral("stGGRitardo"), 2), nullptr);
    EXPECT_NE(w.member<QGroupBox>(QStringLiteral("gbDurataAnno"), 3), nullptr);
    EXPECT_NE(w.ctl<UpDownArrows>(QStringLiteral("UpDownArrows2")), nullptr);
    // btCalcolo is the window's default button, and btDettaglio is not.
    EXPECT_TRUE(w.ctl<QPushButton>(QStringLiteral("btCalcolo"))->isDefault());
    EXPECT_FALSE(w.ctl<QPushButton>(QStringLiteral("btDettaglio"))->isDefault());
}

TEST_F(FormTest, ResultLabelsAreAlignedAsLaidOut)
{
    open();
    // Result labels holding amounts and the average rate must be right aligned.
    for (const char* right : {"stRivalut1", "stTotComp_0", "stIntLeg1", "stTotInter_1",
                              "stTotComp_2", "stMDanno_1", "stTassoMed"}) {
        SCOPED_TRACE(right);
        EXPECT_TRUE(label(right)->alignment() & Qt::AlignRight);
    }
    // The coefficient and the day counts are left aligned instead.
    for (const char* left : {"stCoeff", "stGGRitardo_1", "stGGRitardo_2"}) {
        SCOPED_TRACE(left);
        EXPECT_TRUE(label(left)->alignment() & Qt::AlignLeft);
    }
    // Input fields for dates, amounts and rates must also be right aligned.
    for (const char* f : {"efDataDecor", "efCapitale", "efTassoFisso", "efRivParz", "efCapFinale"}) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(field(f)->alignment() & Qt::AlignRight);
    }
}

// Mended: a result wider than its label lost its leading digits. Every label
// a calculation writes into shows the longest text that can reach it whole
// (the money amounts reach the currency type's limits), and a text that
// fitted before is drawn in the label's own font, on the same geometry.
TEST_F(FormTest, ResultLabelsShowTheirLongestTextWhole)
{
    // The longest money text, with thousands dots and two decimals, used as the worst case for
    // most amount labels.
    const char* const money = "-922.337.203.685.477,58";
    // The same limit written without decimals, used for the labels that take this form in the
    // cases below.
    const char* const lire = "-922.337.203.685.478";
    struct Case {
        const char* label;
        const char* usual;
        const char* longest;
    };
    // Each row pairs a typical result with the widest text that can be written into that label.
    const Case cases[] = {
        {"stCoeff", "1,0750", "-922337203685477,5807"},
        {"stRivalut1", "1.234.567,89", money},
        {"stIntLeg1", "1.234.567,89", money},
        {"stTotComp_0", "999.999.999,99", money},
        {"stGGRitardo_1", "3652058", "-2147483648"},
        {"stTotInter_1", "1.234.567,89", money},
        {"stMDanno_1", "-1.234.567,89", lire},
        {"stTotComp_1", "999.999.999,99", money},
        {"stGGRitardo_2", "731", "-2147483648"},
        {"stTotInter_2", "1.234.567,89", money},
        {"stMDanno_2", "-1.234.567,89", money},
        {"stTotComp_2", "999.999.999,99", lire},
        {"stTassoMed", "-36.500,00 %", "3.649.999.999.927.000,00 %"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every label in the table must be a ResultLabel, since only that kind reports the font it
        // is actually drawn in.
        auto* l = qobject_cast<ResultLabel*>(label(c.label));
        ASSERT_NE(l, nullptr);
        // Saved before any text is set, so the label can be checked to keep its place and size
        // after the longest text.
        const QRect geometry = l->geometry();
        // The usable width excludes the label's frame and margins.
        const double room = l->contentsRect().width();

        l->setText(QString::fromLatin1(c.usual));
        // A typical text must not trigger any shrinking.
        EXPECT_EQ(l->shownFont(), l->font());
        EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), room);

        l->setText(QString::fromLatin1(c.longest));
        // The longest text must fit the room when measured in the font actually drawn.
        EXPECT_LE(QFontMetricsF(l->shownFont()).horizontalAdvance(l->text()), room);
        // Making room by moving or resizing the label is not allowed; only the drawn font may
        // change.
        EXPECT_EQ(l->geometry(), geometry);
        // Smaller only as far as needed: a quarter of a point more would not fit.
        if (l->shownFont() != l->font()) {
            QFont larger = l->shownFont();
            larger.setPointSizeF(larger.pointSizeF() + 0.25);
            EXPECT_GT(QFontMetricsF(larger).horizontalAdvance(l->text()), room);
        }
    }
}

TEST_F(FormTest, HelpTagsAreOnTheirControls)
{
    open();
    struct Tip {
        const char* name;
        const char* tip;
    };
    // An empty tip asserts that the control has no tooltip at all.
    const Tip tips[] = {
        {"efDataDecor", "Inserire una data"},
        {"efDataScad", "Inserire una data"},
        {"efCapitale", "Somma su cui calcolare la rivalutazione o gli interessi"},
        {"gbDurataAnno_3", "Seleziona la durata dell'anno"},
        {"stTotInter_2", "Quota relativa all'interesse"},
        {"stTotComp_1", "Risultato totale"},
        {"gbAnato_1", "Abilita o disabilita la capitalizzazione dell'interesse"},
        {"gbMDanno_2", "Abilita/disabilita il calcolo del \"maggior danno\" (art.1224, 2° co. c.c.)"},
        {"stMDanno_1", "Quota relativa al maggior danno"},
        {"efCapFinale",
         "Capitale alla fine del periodo, in base al quale calcolare il tasso di interesse"},
        {"stTassoMed",
         "Tasso di interesse medio calcolato in base alla somme e alle date specificate"},
        {"stRivalut1", "Quota di rivalutazione"},
        {"stCoeff", "Quota di rivalutazione"},
        {"stIntLeg1", "Quota di interesse legale"},
        {"GroupBox1", "Esegue il calcolo della rivalutazione con un indice ridotto"},
        {"efTassoFisso", "Tasso percentuale"},
        {"UpDownArrows2", "Premere per modificare il tasso percentuale"},
        {"pmValuta", ""},
        {"StaticText5", ""},
        {"UpDownArrows1", ""},
    };
    for (const Tip& t : tips) {
        SCOPED_TRACE(t.name);
        // widget() looks a control up by name, and its tooltip must match exactly, including
        // accents and quotes.
        EXPECT_EQ(widget(t.name)->toolTip(), QString::fromUtf8(t.tip));
    }
}

TEST_F(FormTest, NoCaptionIsClippedAndNoControlsOverlap)
{
    Window1& w = open();
    QList<QWidget*> controls = w.centralWidget()->findChildren<QWidget*>();
    // Keeps only the widgets that isFormControl counts, so Qt's own inner parts are neither
    // measured nor compared for overlap.
    controls.removeIf([](QWidget* c) { return !isFormControl(c); });
    for (QWidget* c : controls) {
        SCOPED_TRACE(c->objectName().toStdString());
        // For captioned labels and check or radio buttons, the size hint gives the width the
        // caption needs.
        if (qobject_cast<QLabel*>(c) || qobject_cast<QRadioButton*>(c) || qobject_cast<QCheckBox*>(c)) {
            EXPECT_LE(c->sizeHint().width(), c->width());
        }
        if (auto* b = qobject_cast<QPushButton*>(c)) {
            // A push button's caption must leave more than 8 pixels of its width unused, as room
            // for the button's frame.
            EXPECT_LT(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 8);
        }
        if (auto* g = qobject_cast<QGroupBox*>(c)) {
            // A group box must be at least as wide as its minimum size hint, which covers its
            // title.
            EXPECT_LE(g->minimumSizeHint().width(), g->width());
        }
    }
    // Widening kept the layout: no two controls of one parent meet, and every
    // control stays inside its group box.
    for (QWidget* a : controls) {
        // Group box children use the box's own coordinates, so containment is tested against its
        // rect.
        if (qobject_cast<QGroupBox*>(a->parentWidget())) {
            EXPECT_TRUE(a->parentWidget()->rect().contains(a->geometry()))
                << a->objectName().toStdString();
        }
        // Compares every pair, but only siblings, since widgets with different parents use
        // different coordinates.
        for (QWidget* b : controls) {
            if (a == b || a->parentWidget() != b->parentWidget())
                continue;
            // Reports both names, so a failing overlap shows which pair collided.
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " / " << b->objectName().toStdString();
        }
    }
}

TEST_F(FormTest, TabOrderFollowsTheFormWithinTheShownTab)
{
    openShown();
    // Records the names focus passes through when Tab is pressed, starting from efDataDecor on the
    // given tab.
    auto order = [&](int tab) {
        tabs()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        // Each walk starts from the same field, so the lists returned for different tabs compare
        // from one place.
        field("efDataDecor")->setFocus();
        QStringList names;
        // At most 40 stops, so a cycle that never returns to the first field still ends.
        for (int i = 0; i < 40; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f)
                break;
            // The tab bar takes the focus for the panel and has no form name, so it is recorded as
            // TabPanel1.
            names << (f == tabs()->tabBar() ? QStringLiteral("TabPanel1") : f->objectName());
            // The key goes to whichever widget holds the focus now.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Stops once focus wraps back to the start, so the first field appears only once.
            if (QApplication::focusWidget() == field("efDataDecor"))
                break;
        }
        return names;
    };
    const QStringList top{QStringLiteral("efDataDecor"), QStringLiteral("efDataScad"),
                          QStringLiteral("efCapitale"), QStringLiteral("pmValuta"),
                          QStringLiteral("btCalcolo"), QStringLiteral("TabPanel1")};
    // Tab 3 is walked first; its disabled Anatocismo group gets no stop.
    const QStringList tab3 = order(3);
    // Tab stops once in each group of option buttons (the arrow keys move
    // within it); the disabled group is passed over.
    const QStringList tab3Controls{QStringLiteral("rbDurataAnnoCiv_3"), QStringLiteral("efCapFinale"),
                                   QStringLiteral("btDettaglio")};
    // The shared controls before the panel come first, then the shown tab's controls, and
    // btDettaglio last.
    EXPECT_EQ(tab3, top + tab3Controls);
    const QStringList tab0Controls{QStringLiteral("rbIndiceSM"), QStringLiteral("rbIntLegCalc"),
                                   QStringLiteral("cbRivParz"), QStringLiteral("btDettaglio")};
    // Walking tab 0 after tab 3 also shows that the tab 3 controls drop out once their page is
    // hidden.
    EXPECT_EQ(order(0), top + tab0Controls);
    // The arrows never take the keyboard focus.
    EXPECT_EQ(widget("UpDownArrows2")->focusPolicy(), Qt::NoFocus);
}

} // namespace
