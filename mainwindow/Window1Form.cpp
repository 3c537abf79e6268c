// The main window's form: every control with its place, caption, initial
// state and help tag, the focus order and the wiring of the control events.
#include "mainwindow/Window1.h"

#include "mainwindow/FormControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace {

enum class Kind { TextField, Label, Button, Radio, Check, Popup, Group, Arrows, TabPanel };
enum class Input { None, Date, Amount, Rate, Percent };

enum Flag : unsigned {
    Checked = 1u << 0,
    Disabled = 1u << 1,
    AlignRight = 1u << 2,
    DefaultButton = 1u << 3,
    Result = 1u << 4, // a label a calculation writes its figure into
};

// One control of the form. Left and top are in the coordinates of the
// window's content area, whatever the control's parent. A member of a
// control set has member >= 0 and is named "<name>_<member>"; its parent is
// named likewise when it is a group box of a set. Panel 0 is the window
// itself, panel n the tab of value n - 1. Focus is the position in the focus
// order among the controls of the same parent; -1 for controls the keyboard
// never reaches.
struct ControlRow {
    Kind kind;
    const char* name;
    int member;
    const char* parent; // "" the window or the panel's page; else a group box
    int panel;
    int left, top, width, height;
    int focus;
    const char* text; // caption or initial text; pop-up items and tabs separated by '|'
    const char* tip;
    unsigned flags;
    Input input;
};

constexpr int kSingle = -1;

const char* const kDateTip = "Inserire una data";

// Tabs 1 and 2 carry the same twenty controls as members 1 and 2 of the
// control sets; only the caption of the interest row differs.
std::vector<ControlRow> interestTabRows(int m)
{
    const char* gbDurata = m == 1 ? "gbDurataAnno_1" : "gbDurataAnno_2";
    const char* gbAnato = m == 1 ? "gbAnato_1" : "gbAnato_2";
    const char* gbMDanno = m == 1 ? "gbMDanno_1" : "gbMDanno_2";
    const int p = m + 1;
    return {
        {Kind::Group, "gbDurataAnno", m, "", p, 33, 134, 265, 85, 0, "Durata dell'anno",
         "Seleziona la durata dell'anno", 0, Input::None},
        {Kind::Radio, "rbDurataAnnoCiv", m, gbDurata, p, 61, 156, 168, 20, 0,
         "Anno civile (365 giorni)", nullptr, Checked, Input::None},
        {Kind::Radio, "rbDurataAnnoComm", m, gbDurata, p, 61, 188, 223, 20, 1,
         "Anno commerciale (360 giorni)", nullptr, 0, Input::None},
        {Kind::Label, "stEtTotInt", m, "", p, 340, 211, 142, 20, 1,
         m == 1 ? "Totale interessi" : "Interesse", nullptr, 0, Input::None},
        {Kind::Label, "stTotInter", m, "", p, 530, 211, 122, 20, 2, "0",
         "Quota relativa all'interesse", AlignRight | Result, Input::None},
        {Kind::Label, "stEtTotComp", m, "", p, 340, 296, 126, 20, 3, "Capitale + interesse",
         nullptr, 0, Input::None},
        {Kind::Label, "stTotComp", m, "", p, 530, 296, 122, 20, 4, "0", "Risultato totale",
         AlignRight | Result, Input::None},
        {Kind::Group, "gbAnato", m, "", p, 33, 231, 265, 161, 5, "Anatocismo",
         "Abilita o disabilita la capitalizzazione dell'interesse", 0, Input::None},
        {Kind::Radio, "rbAnatoNoCalc", m, gbAnato, p, 61, 253, 168, 20, 0, "Non calcolato",
         nullptr, Checked, Input::None},
        {Kind::Radio, "rbAnatoCalc3", m, gbAnato, p, 61, 286, 223, 20, 1,
         "Capitalizzazione trimestrale", nullptr, 0, Input::None},
        {Kind::Radio, "rbAnatoCalc6", m, gbAnato, p, 61, 321, 223, 20, 2,
         "Capitalizzazione semestrale", nullptr, 0, Input::None},
        {Kind::Radio, "rbAnatoCalc12", m, gbAnato, p, 61, 355, 223, 20, 3,
         "Capitalizzazione annuale", nullptr, 0, Input::None},
        {Kind::Group, "gbMDanno", m, "", p, 33, 413, 265, 103, 6, "Maggior danno",
         "Abilita/disabilita il calcolo del \"maggior danno\" (art.1224, 2° co. c.c.)", 0,
         Input::None},
        {Kind::Radio, "rbMDannoCalc", m, gbMDanno, p, 61, 460, 223, 20, 0,
         "Calc.indice costo della vita", nullptr, 0, Input::None},
        {Kind::Radio, "rbMDannoNoCalc", m, gbMDanno, p, 61, 435, 168, 20, 1, "Non calcolato",
         nullptr, Checked, Input::None},
        {Kind::Radio, "rbMDannoCalcSM", m, gbMDanno, p, 61, 485, 223, 20, 2,
         "Calc.indice scala mobile", nullptr, 0, Input::None},
        {Kind::Label, "stEtMDanno", m, "", p, 340, 254, 142, 20, 7, "Maggior danno", nullptr,
         Disabled, Input::None},
        {Kind::Label, "stMDanno", m, "", p, 530, 254, 122, 20, 8, "0",
         "Quota relativa al maggior danno", AlignRight | Disabled | Result, Input::None},
        {Kind::Label, "stEtGGrit", m, "", p, 340, 166, 142, 20, 9, "Giorni di ritardo", nullptr, 0,
         Input::None},
        {Kind::Label, "stGGRitardo", m, "", p, 530, 166, 122, 20, 10, "0", nullptr, Result,
         Input::None},
    };
}

// The 89 controls in their order of creation: every parent before its children.
std::vector<ControlRow> formRows()
{
    std::vector<ControlRow> rows = {
        // 1-6: the common inputs, "Calcolo" and the tab panel.
        {Kind::TextField, "efDataDecor", kSingle, "", 0, 51, 41, 88, 22, 0, "", kDateTip, 0,
         Input::Date},
        {Kind::TextField, "efDataScad", kSingle, "", 0, 196, 41, 88, 22, 1, "", kDateTip, 0,
         Input::Date},
        {Kind::TextField, "efCapitale", kSingle, "", 0, 322, 41, 101, 22, 2, "",
         "Somma su cui calcolare la rivalutazione o gli interessi", 0, Input::Amount},
        {Kind::Popup, "pmValuta", kSingle, "", 0, 456, 41, 80, 20, 3, "Euro|Lire", nullptr, 0,
         Input::None},
        {Kind::Button, "btCalcolo", kSingle, "", 0, 586, 14, 80, 20, 4, "Calcolo", nullptr,
         DefaultButton, Input::None},
        {Kind::TabPanel, "TabPanel1", kSingle, "", 0, 20, 86, 646, 440, 5,
         "Rivalutazione|Interessi Legali|Interessi convenzionali|Calcolo inverso", nullptr, 0,
         Input::None},
    };
    // 7-26: tab "Interessi Legali".
    for (const ControlRow& r : interestTabRows(1))
        rows.push_back(r);
    const std::vector<ControlRow> inverse = {
        // 27-36: tab "Calcolo inverso".
        {Kind::Group, "gbDurataAnno", 3, "", 4, 33, 134, 265, 85, 0, "Durata dell'anno",
         "Seleziona la durata dell'anno", 0, Input::None},
        {Kind::Radio, "rbDurataAnnoCiv", 3, "gbDurataAnno_3", 4, 61, 156, 168, 20, 0,
         "Anno civile (365 giorni)", nullptr, Checked, Input::None},
        {Kind::Radio, "rbDurataAnnoComm", 3, "gbDurataAnno_3", 4, 61, 188, 223, 20, 1,
         "Anno commerciale (360 giorni)", nullptr, 0, Input::None},
        {Kind::Group, "gbAnato1", kSingle, "", 4, 33, 231, 265, 85, 1, "Anatocismo", nullptr,
         Disabled, Input::None},
        {Kind::Radio, "rbAnatoNoCalc1", kSingle, "gbAnato1", 4, 61, 253, 168, 20, 0,
         "Non calcolato", nullptr, Checked, Input::None},
        {Kind::Radio, "rbAnatoCalc1", kSingle, "gbAnato1", 4, 61, 285, 223, 20, 1, "Calcolato",
         nullptr, 0, Input::None},
        {Kind::Label, "StaticText12", kSingle, "", 4, 43, 348, 100, 20, 2, "Capitale finale",
         nullptr, 0, Input::None},
        {Kind::TextField, "efCapFinale", kSingle, "", 4, 43, 394, 101, 22, 3, "",
         "Capitale alla fine del periodo, in base al quale calcolare il tasso di interesse", 0,
         Input::Amount},
        {Kind::Label, "StaticText13", kSingle, "", 4, 376, 225, 228, 20, 4,
         "Tasso medio applicato nel periodo", nullptr, 0, Input::None},
        {Kind::Label, "stTassoMed", kSingle, "", 4, 428, 270, 108, 20, 5, "0,00 %",
         "Tasso di interesse medio calcolato in base alla somme e alle date specificate",
         AlignRight | Result, Input::None},
        // 37-54: tab "Rivalutazione".
        {Kind::Group, "gbIndiceUtil", kSingle, "", 1, 33, 134, 265, 116, 0, "Indice utilizzato",
         nullptr, 0, Input::None},
        {Kind::Radio, "rbIndiceSM", kSingle, "gbIndiceUtil", 1, 61, 188, 223, 20, 0,
         "Indice ISTAT scala mobile", nullptr, 0, Input::None},
        {Kind::Radio, "rbIndiceCV", kSingle, "gbIndiceUtil", 1, 61, 156, 209, 20, 1,
         "Indice ISTAT costo della vita", nullptr, Checked, Input::None},
        {Kind::Radio, "rbIndiceVM", kSingle, "gbIndiceUtil", 1, 61, 220, 234, 20, 2,
         "Indice ISTAT valore della moneta", nullptr, 0, Input::None},
        {Kind::Group, "gbIntLeg", kSingle, "", 1, 33, 271, 265, 85, 1, "Interesse legale", nullptr,
         0, Input::None},
        {Kind::Radio, "rbIntLegCalc", kSingle, "gbIntLeg", 1, 61, 326, 223, 20, 0,
         "Calcolato sul capitale inter.rival.", nullptr, 0, Input::None},
        {Kind::Radio, "rbIntLegNo", kSingle, "gbIntLeg", 1, 61, 293, 168, 20, 1, "Non calcolato",
         nullptr, Checked, Input::None},
        {Kind::Label, "StaticText2", kSingle, "", 1, 340, 211, 142, 20, 2, "Rivalutazione", nullptr,
         0, Input::None},
        {Kind::Label, "stRivalut1", kSingle, "", 1, 530, 211, 122, 20, 3, "0",
         "Quota di rivalutazione", AlignRight | Result, Input::None},
        {Kind::Label, "stEtTotComp", 0, "", 1, 340, 296, 125, 20, 4, "Capitale rivalutato",
         nullptr, 0, Input::None},
        {Kind::Label, "stTotComp", 0, "", 1, 530, 296, 122, 20, 5, "0", "Risultato totale",
         AlignRight | Result, Input::None},
        {Kind::Label, "StaticText10", kSingle, "", 1, 340, 254, 142, 20, 6, "Interesse legale",
         nullptr, Disabled, Input::None},
        {Kind::Label, "stIntLeg1", kSingle, "", 1, 530, 254, 122, 20, 7, "0",
         "Quota di interesse legale", AlignRight | Disabled | Result, Input::None},
        {Kind::Group, "GroupBox1", kSingle, "", 1, 33, 381, 265, 101, 8, "Rivalutazione parziale",
         "Esegue il calcolo della rivalutazione con un indice ridotto", 0, Input::None},
        {Kind::Check, "cbRivParz", kSingle, "GroupBox1", 1, 45, 406, 225, 30, 0,
         "Calcolo della rivalutazione al", nullptr, 0, Input::None},
        {Kind::TextField, "efRivParz", kSingle, "GroupBox1", 1, 64, 439, 48, 26, 1, "75", nullptr,
         Disabled, Input::Percent},
        {Kind::Label, "StaticText14", kSingle, "GroupBox1", 1, 139, 442, 125, 20, 2,
         "% dell'indice Istat", nullptr, 0, Input::None},
        {Kind::Arrows, "UpDownArrows1", kSingle, "GroupBox1", 1, 117, 440, 13, 23, -1, "", nullptr,
         Disabled, Input::None},
    };
    rows.insert(rows.end(), inverse.begin(), inverse.end());
    // 55-74: tab "Interessi convenzionali".
    for (const ControlRow& r : interestTabRows(2))
        rows.push_back(r);
    const std::vector<ControlRow> rest = {
        // 75-79: the rate of tab "Interessi convenzionali".
        {Kind::Group, "GroupBox2", kSingle, "", 3, 340, 413, 293, 85, 11, "Tasso di interesse",
         nullptr, 0, Input::None},
        {Kind::Popup, "pmTassoInt", kSingle, "GroupBox2", 3, 352, 453, 149, 20, 0,
         "Tasso fisso|Prime Rate|Tasso di sconto", nullptr, 0, Input::None},
        {Kind::TextField, "efTassoFisso", kSingle, "GroupBox2", 3, 510, 452, 58, 22, 1, "5",
         "Tasso percentuale", 0, Input::Rate},
        {Kind::Label, "StaticText19", kSingle, "GroupBox2", 3, 575, 454, 12, 20, 2, "%", nullptr, 0,
         Input::None},
        {Kind::Arrows, "UpDownArrows2", kSingle, "GroupBox2", 3, 592, 452, 13, 23, -1, "",
         "Premere per modificare il tasso percentuale", 0, Input::None},
        // 80-84: the total's trailing captions.
        {Kind::Label, "StaticText20", kSingle, "", 1, 470, 296, 39, 20, 9, "+ int.", nullptr,
         Disabled, Input::None},
        {Kind::Label, "StaticText21", kSingle, "", 1, 340, 166, 100, 20, 10, "Coefficiente",
         nullptr, 0, Input::None},
        {Kind::Label, "stCoeff", kSingle, "", 1, 530, 166, 122, 20, 11, "0",
         "Quota di rivalutazione", Result, Input::None},
        {Kind::Label, "stMD", 1, "", 2, 474, 296, 44, 20, 11, "+ m.d.", nullptr, Disabled,
         Input::None},
        {Kind::Label, "stMD", 2, "", 3, 474, 296, 44, 20, 12, "+ m.d.", nullptr, Disabled,
         Input::None},
        // 85-89: the captions of the common inputs and "Dettaglio".
        {Kind::Label, "StaticText5", kSingle, "", 0, 33, 14, 125, 20, 6, "Data di Decorrenza",
         nullptr, 0, Input::None},
        {Kind::Label, "StaticText6", kSingle, "", 0, 183, 14, 115, 20, 7, "Data di Scadenza",
         nullptr, 0, Input::None},
        {Kind::Label, "StaticText7", kSingle, "", 0, 346, 14, 53, 20, 8, "Capitale", nullptr, 0,
         Input::None},
        {Kind::Label, "StaticText8", kSingle, "", 0, 477, 14, 39, 20, 9, "Valuta", nullptr, 0,
         Input::None},
        {Kind::Button, "btDettaglio", kSingle, "", 0, 586, 53, 77, 20, 10, "Dettaglio", nullptr, 0,
         Input::None},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// Return and Enter in an open pop-up list only choose the item, as a click
// does. The list closes and chooses on the key's shortcut-override event but
// leaves the key unclaimed, so the window's Return shortcut would then push
// "Calcolo" as well: this filter, installed on the list after Qt's own and so
// asked before it, claims the key for the list.
class OpenListKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                event->accept();
        }
        return false;
    }
};

QString objectNameOf(const ControlRow& r)
{
    const QString name = QString::fromUtf8(r.name);
    return r.member == kSingle ? name : name + QLatin1Char('_') + QString::number(r.member);
}

// The width a caption needs in the current font; 0 for controls without one.
// Linux fonts are wider than those the layout was drawn with: a control
// whose caption would be clipped grows to the right by what it lacks.
int captionWidth(QWidget* w)
{
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        const QStyle* s = button->style();
        return button->fontMetrics().horizontalAdvance(button->text())
            + 2 * s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button)
            + 2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->minimumSizeHint().width();
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
        return w->sizeHint().width();
    return 0;
}

} // namespace

void Window1::buildForm()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("Window1Content"));
    content->setFixedSize(686, 546);
    setCentralWidget(content);
    // Not resizable: the window is its menu bar over the fixed content.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Where a container's own coordinates start, in content coordinates.
    std::map<QWidget*, QPoint> origin{{content, QPoint(0, 0)}};
    std::vector<QWidget*> pages;

    for (const ControlRow& r : formRows()) {
        QWidget* parent = r.panel == 0 ? content : pages.at(static_cast<std::size_t>(r.panel - 1));
        if (*r.parent)
            parent = findChild<QWidget*>(QString::fromUtf8(r.parent));
        Q_ASSERT(parent);
        const QString text = QString::fromUtf8(r.text);

        QWidget* w = nullptr;
        switch (r.kind) {
        case Kind::TextField: {
            auto* field = new TextField(parent);
            field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            switch (r.input) {
            case Input::Date:
                field->makeDateField();
                break;
            case Input::Amount:
                field->setValidator(new AmountValidator(field));
                break;
            case Input::Rate:
            case Input::Percent:
                // A partial revaluation may be at 82,5 %: decimals as in a rate.
                field->setValidator(new DecimalValidator(3, 2, field));
                break;
            case Input::None:
                break;
            }
            field->setText(text);
            w = field;
            break;
        }
        case Kind::Label: {
            auto* label = (r.flags & Result) ? new ResultLabel(text, parent) : new QLabel(text, parent);
            label->setAlignment(((r.flags & AlignRight) ? Qt::AlignRight : Qt::AlignLeft)
                                | Qt::AlignVCenter);
            w = label;
            break;
        }
        case Kind::Button: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(r.flags & DefaultButton);
            button->setAutoDefault(false);
            w = button;
            break;
        }
        case Kind::Radio: {
            auto* radio = new QRadioButton(text, parent);
            radio->setChecked(r.flags & Checked);
            w = radio;
            break;
        }
        case Kind::Check: {
            auto* check = new QCheckBox(text, parent);
            check->setChecked(r.flags & Checked);
            w = check;
            break;
        }
        case Kind::Popup: {
            auto* popup = new QComboBox(parent);
            popup->addItems(text.split(QLatin1Char('|')));
            popup->setCurrentIndex(0);
            w = popup;
            break;
        }
        case Kind::Group:
            w = new QGroupBox(text, parent);
            break;
        case Kind::Arrows:
            w = new UpDownArrows(parent);
            break;
        case Kind::TabPanel: {
            auto* tabs = new TabPanel(parent);
            tabs->setUsesScrollButtons(false);
            tabs->tabBar()->setElideMode(Qt::ElideNone);
            for (const QString& caption : text.split(QLatin1Char('|'))) {
                auto* page = new QWidget;
                page->setObjectName(QStringLiteral("TabPanel1Page") + QString::number(pages.size()));
                tabs->addTab(page, caption);
                pages.push_back(page);
            }
            tabs->setCurrentIndex(0);
            w = tabs;
            break;
        }
        }

        w->setObjectName(objectNameOf(r));
        if (r.tip)
            w->setToolTip(QString::fromUtf8(r.tip));
        if (r.flags & Disabled)
            w->setEnabled(false);
        // Only text fields take the focus on a click: a click on a button or
        // an option leaves the field being edited focused, so it does not
        // count as leaving that field.
        if (!qobject_cast<QLineEdit*>(w) && w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(Qt::TabFocus);
        w->setProperty("focusOrder", r.focus);

        const QPoint at = QPoint(r.left, r.top) - origin.at(parent);
        const int width = std::max(r.width, captionWidth(w));
        w->setGeometry(at.x(), at.y(), width, r.height);
        if (qobject_cast<QGroupBox*>(w))
            origin[w] = QPoint(r.left, r.top);
        // The pages go where the panel itself will lay them out, known from
        // its size and tabs before it is ever shown.
        if (auto* tabs = qobject_cast<TabPanel*>(w))
            for (QWidget* page : pages)
                origin[page] = tabs->pos() + tabs->pageRect().topLeft();
    }
    setFocusOrder();
}

void Window1::setFocusOrder()
{
    // Each container's controls in their focus order, depth first: a group
    // box's controls follow at the group box's own position. The panel's
    // pages follow the tab bar; the pages not shown are passed over.
    std::vector<QWidget*> chain;
    auto children = [](QWidget* container) {
        std::vector<QWidget*> list;
        for (QObject* o : container->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w->property("focusOrder").isValid())
                list.push_back(w);
        std::stable_sort(list.begin(), list.end(), [](QWidget* a, QWidget* b) {
            return a->property("focusOrder").toInt() < b->property("focusOrder").toInt();
        });
        return list;
    };
    auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPanel1"));
    std::function<void(QWidget*)> walk = [&](QWidget* container) {
        for (QWidget* w : children(container)) {
            if (w == tabs) {
                chain.push_back(tabs); // its tab bar, the panel's focus proxy
                for (int i = 0; i < tabs->count(); ++i)
                    walk(tabs->widget(i));
            } else if (qobject_cast<QGroupBox*>(w)) {
                walk(w);
            } else if (w->focusPolicy() != Qt::NoFocus) {
                chain.push_back(w);
            }
        }
    };
    walk(centralWidget());
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void Window1::wireEvents()
{
    auto field = [this](const char* name) { return ctl<TextField>(QString::fromUtf8(name)); };
    auto button = [this](const char* name) { return ctl<QAbstractButton>(QString::fromUtf8(name)); };
    auto popup = [this](const char* name) { return ctl<QComboBox>(QString::fromUtf8(name)); };
    auto arrows = [this](const char* name) { return ctl<UpDownArrows>(QString::fromUtf8(name)); };

    connect(field("efDataScad"), &TextField::lostFocus, this, [this] { efDataScad_LostFocus(); });
    connect(field("efCapitale"), &TextField::lostFocus, this, [this] { efCapitale_LostFocus(); });
    connect(popup("pmValuta"), &QComboBox::currentIndexChanged, this, [this] { pmValuta_Change(); });
    connect(button("btCalcolo"), &QAbstractButton::clicked, this, [this] { btCalcolo_Action(); });
    for (int m : {1, 2}) {
        connect(member<QAbstractButton>(QStringLiteral("rbMDannoCalc"), m), &QAbstractButton::clicked,
                this, [this] { rbMDannoCalc_Action(); });
        connect(member<QAbstractButton>(QStringLiteral("rbMDannoNoCalc"), m),
                &QAbstractButton::clicked, this, [this] { rbMDannoNoCalc_Action(); });
        connect(member<QAbstractButton>(QStringLiteral("rbMDannoCalcSM"), m),
                &QAbstractButton::clicked, this, [this] { rbMDannoCalcSM_Action(); });
    }
    connect(field("efCapFinale"), &TextField::lostFocus, this, [this] { efCapFinale_LostFocus(); });
    connect(button("rbIntLegCalc"), &QAbstractButton::clicked, this, [this] { rbIntLegCalc_Action(); });
    connect(button("rbIntLegNo"), &QAbstractButton::clicked, this, [this] { rbIntLegNo_Action(); });
    connect(button("cbRivParz"), &QAbstractButton::clicked, this, [this] { cbRivParz_Action(); });
    connect(arrows("UpDownArrows1"), &UpDownArrows::up, this, [this] { UpDownArrows1_Up(); });
    connect(arrows("UpDownArrows1"), &UpDownArrows::down, this, [this] { UpDownArrows1_Down(); });
    connect(popup("pmTassoInt"), &QComboBox::currentIndexChanged, this, [this] { pmTassoInt_Change(); });
    connect(arrows("UpDownArrows2"), &UpDownArrows::down, this, [this] { UpDownArrows2_Down(); });
    connect(arrows("UpDownArrows2"), &UpDownArrows::up, this, [this] { UpDownArrows2_Up(); });
    connect(button("btDettaglio"), &QAbstractButton::clicked, this, [this] { btDettaglio_Action(); });

    // Return and Enter push "Calcolo", the default button, wherever the focus
    // stands in the window (a main window has no default-button handling),
    // except in an open pop-up list.
    for (QComboBox* list : centralWidget()->findChildren<QComboBox*>())
        list->view()->installEventFilter(new OpenListKeys(list));
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setObjectName(key == Qt::Key_Return ? QStringLiteral("ReturnCalcolo")
                                                      : QStringLiteral("EnterCalcolo"));
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (auto* b = ctl<QPushButton>(QStringLiteral("btCalcolo")))
                b->click();
        });
    }
}
