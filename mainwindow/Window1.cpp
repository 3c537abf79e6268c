// The main window: its life, its own events and the events of its controls.
#include "mainwindow/Window1.h"

#include "app/MenuBar1.h"
#include "engine/Interest.h"
#include "engine/Module1.h"
#include "platform/Date.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {
Window1* g_instance = nullptr;

const char* const kMonths =
    "Gennaio,Febbraio,Marzo,Aprile,Maggio,Giugno,Luglio,Agosto,Settembre,Ottobre,Novembre,Dicembre";

// The date as the date fields show it: "05/03/2013".
QString dayMonthYear(const QDate& d)
{
    return plat::Date::fromYmd(d.year(), d.month(), d.day()).dayMonthYear();
}

// A stepped rate or percentage as its field shows it: "5,25", "83,5", "76".
// A typed value has at most two decimals and so has its sum with a step;
// rounding to hundredths keeps the double's last bits out of the field (0,09
// stepped up shows 0,34, not 0,33999999999999997) and the text within what
// the field accepts.
QString decimalText(double value)
{
    QString text = plat::str(plat::roundHalfAway(value, 2));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0)
        text[point] = QLatin1Char(',');
    return text;
}

// One arrow click: the field's number moves by step unless it already stands
// at the bound or beyond it. The bound is tested on the value before the
// step, so going up a value that is not a whole number of steps from the
// bound passes it by less than one step. Going down never passes 0: no rate
// or percentage is negative, and the fields refuse a typed "-" (0,1 steps
// down to 0). A text that is not a number counts as 0.
void stepField(QLineEdit* field, double step, double bound, QString (*text)(double))
{
    const double x = plat::cdbl(field->text());
    if (step > 0 ? x < bound : x > bound)
        field->setText(text(step > 0 ? x + step : std::max(x + step, bound)));
}
} // namespace

Window1* Window1::instance()
{
    if (!g_instance)
        g_instance = new Window1;
    return g_instance;
}

Window1* Window1::existing() { return g_instance; }

Window1::Window1(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Plosenda"));
    // A document window that can be minimised and closed but not zoomed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMenuBar(MenuBar1::instance());
    buildForm();
    wireEvents();
    AddMenuHandlers();

    efDataDecor_Open();
    efDataScad_Open();
    Event_Open();
}

Window1::~Window1()
{
    if (g_instance == this)
        g_instance = nullptr;
}

int Window1::tabValue() const
{
    auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPanel1"));
    return tabs ? tabs->currentIndex() : 0;
}

namespace {
QString textOf(const QWidget* w)
{
    if (const auto* field = qobject_cast<const QLineEdit*>(w))
        return field->text();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    return {};
}

bool checkedOf(const QAbstractButton* button) { return button && button->isChecked(); }
} // namespace

QString Window1::text(const QString& name) const { return textOf(ctl<QWidget>(name)); }

QString Window1::text(const QString& set, int index) const
{
    return textOf(member<QWidget>(set, index));
}

bool Window1::isChecked(const QString& name) const { return checkedOf(ctl<QAbstractButton>(name)); }

bool Window1::isChecked(const QString& set, int index) const
{
    return checkedOf(member<QAbstractButton>(set, index));
}

int Window1::listIndex(const QString& name) const
{
    const auto* menu = ctl<QComboBox>(name);
    return menu ? menu->currentIndex() : 0;
}

void Window1::closeEvent(QCloseEvent* event)
{
    event->accept();
    Event_Close();
}

// ---- Window events ----

void Window1::Event_Open()
{
    LeggiTabTassoLeg();
    // The month names are needed whatever became of the rate table.
    const QStringList names = QString::fromUtf8(kMonths).split(QLatin1Char(','));
    Module1::mesi.clear();
    for (const QString& name : names) {
        Module1::mesi.append(name);
        plat::services().yield();
    }
}

void Window1::Event_Close() { plat::services().quit(0); }

void Window1::efDataDecor_Open()
{
    ctl<QLineEdit>(QStringLiteral("efDataDecor"))->setText(dayMonthYear(plat::services().today()));
}

void Window1::efDataScad_Open()
{
    ctl<QLineEdit>(QStringLiteral("efDataScad"))->setText(dayMonthYear(plat::services().today()));
}

void Window1::efDataScad_LostFocus() {}

// ---- Capital fields and currency ----

void Window1::efCapitale_LostFocus() { FormattaCapitale(); }
void Window1::pmValuta_Change() { FormattaCapitale(); }
void Window1::efCapFinale_LostFocus() { FormattaCapitale(); }

void Window1::FormattaCapitale()
{
    // Changing the currency changes only the pattern: no exchange rate is
    // applied, and the decimals dropped by the Lire pattern do not come back.
    // The pattern is read again for the final capital, as the currency is.
    auto pattern = [this] {
        return engine::formatoImporto(
            engine::valutaDaIndice(ctl<QComboBox>(QStringLiteral("pmValuta"))->currentIndex()));
    };
    auto* capitale = ctl<QLineEdit>(QStringLiteral("efCapitale"));
    capitale->setText(plat::format(plat::cdbl(capitale->text()), pattern()));
    if (tabValue() == 3) {
        auto* finale = ctl<QLineEdit>(QStringLiteral("efCapFinale"));
        finale->setText(plat::format(plat::cdbl(finale->text()), pattern()));
    }
}

// ---- Options that enable their result labels ----

namespace {
void setMaggiorDannoLabels(const Window1& w, bool enabled)
{
    const int v = w.tabValue();
    for (const char* set : {"stEtMDanno", "stMDanno", "stMD"})
        if (auto* label = w.member<QLabel>(QString::fromUtf8(set), v))
            label->setEnabled(enabled);
}
} // namespace

void Window1::rbMDannoCalc_Action() { setMaggiorDannoLabels(*this, true); }
void Window1::rbMDannoCalcSM_Action() { setMaggiorDannoLabels(*this, true); }
void Window1::rbMDannoNoCalc_Action() { setMaggiorDannoLabels(*this, false); }

void Window1::rbIntLegCalc_Action()
{
    ctl<QLabel>(QStringLiteral("StaticText10"))->setEnabled(true);
    ctl<QLabel>(QStringLiteral("stIntLeg1"))->setEnabled(true);
    ctl<QLabel>(QStringLiteral("StaticText20"))->setEnabled(true);
}

void Window1::rbIntLegNo_Action()
{
    ctl<QLabel>(QStringLiteral("StaticText10"))->setEnabled(false);
    auto* interest = ctl<QLabel>(QStringLiteral("stIntLeg1"));
    interest->setEnabled(false);
    interest->setText(QStringLiteral("0"));
    ctl<QLabel>(QStringLiteral("StaticText20"))->setEnabled(false);
}

void Window1::cbRivParz_Action()
{
    const bool on = ctl<QAbstractButton>(QStringLiteral("cbRivParz"))->isChecked();
    ctl<QWidget>(QStringLiteral("efRivParz"))->setEnabled(on);
    ctl<QWidget>(QStringLiteral("UpDownArrows1"))->setEnabled(on);
}

// ---- Arrows ----

void Window1::UpDownArrows1_Up()
{
    stepField(ctl<QLineEdit>(QStringLiteral("efRivParz")), 1, 999, decimalText);
}

void Window1::UpDownArrows1_Down()
{
    stepField(ctl<QLineEdit>(QStringLiteral("efRivParz")), -1, 0, decimalText);
}

void Window1::UpDownArrows2_Up()
{
    stepField(ctl<QLineEdit>(QStringLiteral("efTassoFisso")), 0.25, 200, decimalText);
}

void Window1::UpDownArrows2_Down()
{
    stepField(ctl<QLineEdit>(QStringLiteral("efTassoFisso")), -0.25, 0, decimalText);
}

void Window1::pmTassoInt_Change()
{
    const bool fixed = ctl<QComboBox>(QStringLiteral("pmTassoInt"))->currentIndex() == 0;
    ctl<QWidget>(QStringLiteral("efTassoFisso"))->setVisible(fixed);
    ctl<QWidget>(QStringLiteral("StaticText19"))->setVisible(fixed);
    ctl<QWidget>(QStringLiteral("UpDownArrows2"))->setVisible(fixed);
}

// ---- Menu commands ----

void Window1::AddMenuHandlers()
{
    MenuBar1* bar = qobject_cast<MenuBar1*>(menuBar());
    if (!bar)
        return;
    const std::pair<const char*, bool (Window1::*)()> handlers[] = {
        {"FunzioniCalcolo", &Window1::_FunzioniCalcolo_Action},
        {"FunzioniDettaglio", &Window1::_FunzioniDettaglio_Action},
        {"DatiVisualizzazionetassidiinteresselegale",
         &Window1::_DatiVisualizzazionetassidiinteresselegale_Action},
        {"DatiVisualizzazioneindiciISTATcostovita",
         &Window1::_DatiVisualizzazioneindiciISTATcostovita_Action},
        {"DatiVisualizzazioneindiciISTATscalamobile",
         &Window1::_DatiVisualizzazioneindiciISTATscalamobile_Action},
        {"DatiVisualizzazionetassiPrimeRate", &Window1::_DatiVisualizzazionetassiPrimeRate_Action},
        {"DatiVisualizzazionetassidisconto", &Window1::_DatiVisualizzazionetassidisconto_Action},
        {"ArchivioChiudi", &Window1::_ArchivioChiudi_Action},
    };
    for (const auto& [item, handler] : handlers)
        bar->addHandler(QString::fromUtf8(item), this, [this, h = handler] { return (this->*h)(); });
}

bool Window1::_FunzioniCalcolo_Action()
{
    ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
    return false;
}

bool Window1::_ArchivioChiudi_Action()
{
    close();
    return false;
}
