// The detail window over the real main window: "Dettaglio" runs the request
// and opens the window; its rows add up to the main window's interest on
// every tab and option; description lines, menu, clipboard, export, printing.
#include "detail/DetailPrint.h"
#include "detail/Dettaglio.h"
#include "detail/MainWindowInputs.h"
#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/Date.h"
#include "platform/Format.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

class DettaglioWindow : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Module1::reset();
        data = std::make_unique<testsupport::TempDataFolder>();
        data->copyAllSuppliedWithPrimeRates();
        w = std::make_unique<Window1>();
    }

    void TearDown() override
    {
        delete Dettaglio::existing();
        w.reset();
        data.reset();
    }

    void set(const char* field, const QString& text)
    {
        auto* edit = w->ctl<QLineEdit>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(text);
    }

    void inputs(int tab, const char* from, const char* to, const char* capital)
    {
        w->ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(tab);
        set("efDataDecor", QString::fromLatin1(from));
        set("efDataScad", QString::fromLatin1(to));
        set("efCapitale", QString::fromUtf8(capital));
    }

    void choose(const char* set, int member)
    {
        auto* rb = member < 0 ? w->ctl<QRadioButton>(QString::fromLatin1(set))
                              : w->member<QRadioButton>(QString::fromLatin1(set), member);
        ASSERT_NE(rb, nullptr) << set;
        rb->setChecked(true);
    }

    void select(const char* popup, int index)
    {
        auto* menu = w->ctl<QComboBox>(QString::fromLatin1(popup));
        ASSERT_NE(menu, nullptr) << popup;
        menu->setCurrentIndex(index);
    }

    QString label(const QString& set, int member) const
    {
        const auto* l = w->member<QLabel>(set, member);
        return l ? l->text() : QStringLiteral("<missing>");
    }

    QString text(const char* name) const
    {
        if (const auto* e = w->ctl<QLineEdit>(QString::fromLatin1(name)))
            return e->text();
        if (const auto* l = w->ctl<QLabel>(QString::fromLatin1(name)))
            return l->text();
        return QStringLiteral("<missing>");
    }

    // Opens the detail through the "Dettaglio" button; nullptr when no
    // window opened.
    Dettaglio* openDetail()
    {
        w->btDettaglio_Action();
        return Dettaglio::existing();
    }

    static QTreeView* listBox(Dettaglio* d) { return d->findChild<QTreeView*>(QStringLiteral("ListBox1")); }

    // The list's cells as the window shows them.
    static std::vector<QStringList> shownRows(Dettaglio* d)
    {
        const QAbstractItemModel* m = listBox(d)->model();
        std::vector<QStringList> rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < m->columnCount(); ++c)
                row << m->index(r, c).data().toString();
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<testsupport::TempDataFolder> data;
    std::unique_ptr<Window1> w;
};

struct TabCase {
    const char* name;
    int tab;
    int rateKind;     // pmTassoInt, tab 2
    const char* capitalisation; // radio set, or nullptr for none
    bool commercial;
    int valuta;
    const char* from;
    const char* to;
    const char* capital;
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class DettaglioEveryTab : public DettaglioWindow, public ::testing::WithParamInterface<TabCase> {};

// The last row's "Anatocismo" plus "Int.accum." is the interest the main
// window shows; the rows run without gap from the day after the start date.
TEST_P(DettaglioEveryTab, LastRowAddsUpToTheMainWindowsInterest)
{
    const TabCase& c = GetParam();
    inputs(c.tab, c.from, c.to, c.capital);
    select("pmValuta", c.valuta);
    if (c.tab == 2)
        select("pmTassoInt", c.rateKind);
    if (c.capitalisation)
        choose(c.capitalisation, c.tab);
    if (c.commercial)
        choose("rbDurataAnnoComm", c.tab);

    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr) << rec().messages.join(" / ").toStdString();
    EXPECT_TRUE(d->isVisible());
    const std::vector<QStringList> rows = shownRows(d);
    ASSERT_FALSE(rows.empty());

    const std::string_view pattern = c.valuta == 0 ? "###,###.00" : "###,###";
    const QStringList& last = rows.back();
    EXPECT_EQ(plat::format(plat::cdbl(last[5]) + plat::cdbl(last[7]), pattern),
              label(QStringLiteral("stTotInter"), c.tab));
    EXPECT_NE(label(QStringLiteral("stTotInter"), c.tab), plat::format(0.0, pattern));

    int days = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][2], text("efCapitale"));
        days += rows[i][4].toInt();
        if (i > 0) {
            plat::Date next = plat::Date::parse(rows[i - 1][1]).value();
            next.setTotalSeconds(next.totalSeconds() + 86400);
            EXPECT_EQ(rows[i][0], next.dayMonthYear()) << "row " << i;
        }
    }
    EXPECT_EQ(QString::number(days), label(QStringLiteral("stGGRitardo"), c.tab));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DettaglioEveryTab,
    ::testing::Values(
        TabCase{"LegalNoCapitalisation", 1, 0, nullptr, false, 0, "15/06/1995", "20/02/2024", "25.000,00"},
        TabCase{"LegalQuarterly", 1, 0, "rbAnatoCalc3", false, 0, "15/06/1995", "20/02/2024", "25.000,00"},
        TabCase{"LegalHalfYearlyCommercial", 1, 0, "rbAnatoCalc6", true, 0, "31/12/2000", "31/12/2023", "1.234,56"},
        TabCase{"LegalYearlyLire", 1, 0, "rbAnatoCalc12", false, 1, "01/03/1991", "31/12/2001", "50.000.000"},
        TabCase{"FixedNoCapitalisation", 2, 0, nullptr, false, 0, "15/02/2021", "10/11/2021", "10.000,00"},
        TabCase{"FixedQuarterlyLire", 2, 0, "rbAnatoCalc3", false, 1, "15/02/2001", "10/11/2021", "10.000.000"},
        TabCase{"PrimeRateQuarterly", 2, 1, "rbAnatoCalc3", false, 0, "31/03/2018", "30/06/2020", "10.000,00"},
        TabCase{"ReferenceRateYearly", 2, 2, "rbAnatoCalc12", true, 0, "10/10/2001", "05/05/2025", "99.999,99"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DettaglioWindow, WorkedExampleRowsAndDescriptionLines)
{
    inputs(2, "15/02/2021", "10/11/2021", "10000");
    choose("rbAnatoCalc3", 2);
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("stRiga1"))->text(),
              "Interesse convenzionale con tasso fisso");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("stRiga2"))->text(),
              "Capitalizzazione trimestrale; Anno civile (365 giorni)");
    const std::vector<QStringList> rows = shownRows(d);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (QStringList{"16/02/2021", "31/03/2021", "10.000,00", "5 %", "44", "0,00",
                                    "60,27", "60,27"}));
    EXPECT_EQ(rows[3], (QStringList{"01/10/2021", "10/11/2021", "10.000,00", "5 %", "41", "314,05",
                                    "57,93", "57,93"}));
    EXPECT_EQ(label(QStringLiteral("stTotInter"), 2), "371,98");

    const QAbstractItemModel* m = listBox(d)->model();
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), "Int.accum.");
    const auto alignment = [m](int c) {
        return Qt::Alignment(m->index(0, c).data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignLeft);
    EXPECT_EQ(alignment(1), Qt::AlignLeft);
    for (int c = 2; c < 8; ++c)
        EXPECT_EQ(alignment(c), Qt::AlignRight) << c;
}

TEST_F(DettaglioWindow, RevaluationShowsTheMainWindowsTextsInSixColumns)
{
    inputs(0, "01/01/2010", "01/01/2020", "10000");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr) << rec().messages.join(" / ").toStdString();
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("stRiga1"))->text(), "Rivalutazione ");
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("stRiga2"))->text(), "Indice ISTAT costo della vita");
    const std::vector<QStringList> rows = shownRows(d);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QStringList{text("efCapitale"), "01/01/2010", "01/01/2020", text("stCoeff"),
                                    text("stRivalut1"), text("stIntLeg1")}));
    EXPECT_EQ(listBox(d)->model()->headerData(5, Qt::Horizontal).toString(), "Interessi");
    EXPECT_EQ(listBox(d)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(DettaglioWindow, InverseCalculationRow)
{
    inputs(3, "01/01/2020", "31/12/2020", "10000");
    set("efCapFinale", QStringLiteral("10500"));
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    const std::vector<QStringList> rows = shownRows(d);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (QStringList{"02/01/2020", "31/12/2020", "10.000,00", text("stTassoMed"), "365",
                                    "0,00", "500,00", "500,00"}));
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("stRiga1"))->text(),
              "Calcolo inverso - Stima del tasso medio");
}

TEST_F(DettaglioWindow, NoWindowAfterAnInputError)
{
    inputs(1, "15/02/2021", "10/11/2021", "0");
    EXPECT_EQ(openDetail(), nullptr);
    EXPECT_EQ(rec().messages, QStringList{"Inserire l'importo nella casella \"Capitale\""});

    inputs(1, "15/02/2021", "10/11/2020", "100");
    rec().clear();
    EXPECT_EQ(openDetail(), nullptr);
    EXPECT_EQ(rec().messages, QStringList{"Errore nella verifica delle date"});
}

TEST_F(DettaglioWindow, MenuCommandOpensItToo)
{
    inputs(1, "15/02/2021", "10/11/2021", "100");
    EXPECT_FALSE(w->_FunzioniDettaglio_Action());
    ASSERT_NE(Dettaglio::existing(), nullptr);
}

TEST_F(DettaglioWindow, ModalFixedWindowThatChiudiCloses)
{
    inputs(1, "15/02/2021", "10/11/2021", "100");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Dettaglio");
    EXPECT_EQ(d->objectName(), "Dettaglio");
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(d->size(), QSize(604, 408));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    auto* chiudi = d->findChild<QPushButton*>(QStringLiteral("btChiudi"));
    ASSERT_NE(chiudi, nullptr);
    EXPECT_TRUE(chiudi->isDefault());
    EXPECT_FALSE(listBox(d)->header()->sectionsClickable());
    EXPECT_FALSE(listBox(d)->isSortingEnabled());
    // Return reaches the default button also from the list.
    listBox(d)->setFocus();
    QTest::keyClick(listBox(d), Qt::Key_Return);
    EXPECT_EQ(Dettaglio::existing(), nullptr);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(DettaglioWindow, ControlsWhereTheLayoutPutsThem)
{
    inputs(1, "15/02/2021", "10/11/2021", "100");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    struct Placed {
        const char* name;
        QRect geometry;
        const char* text; // caption of a button, or nullptr
    };
    for (const Placed& p : {Placed{"ListBox1", {20, 65, 564, 284}, nullptr},
                            Placed{"btStampa", {20, 368, 80, 20}, "Stampa"},
                            Placed{"btChiudi", {504, 368, 80, 20}, "Chiudi"},
                            Placed{"stRiga1", {20, 14, 564, 16}, nullptr},
                            Placed{"stRiga2", {20, 37, 564, 16}, nullptr}}) {
        SCOPED_TRACE(p.name);
        auto* widget = d->findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), p.geometry);
        if (p.text) {
            EXPECT_EQ(static_cast<QPushButton*>(widget)->text(), QString::fromLatin1(p.text));
        }
    }
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("btStampa"))->isDefault());

    const Qt::WindowFlags flags = d->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    // Eight columns of 80, wider than the list: the last ones are reached by
    // scrolling sideways.
    QTreeView* list = listBox(d);
    const QStringList headings = {"Da", "A", "Capitale", "Tasso", "Giorni", "Anatocismo",
                                  "Int.periodo", "Int.accum."};
    ASSERT_EQ(list->model()->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(list->model()->headerData(c, Qt::Horizontal).toString(), headings[c]);
        EXPECT_EQ(list->header()->sectionSize(c), 80) << c;
    }
    EXPECT_EQ(list->header()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(DettaglioWindow, EachOpeningHoldsOnlyItsOwnRows)
{
    inputs(2, "15/02/2021", "10/11/2021", "10000");
    choose("rbAnatoCalc3", 2);
    // Watched: once deleted, its address may be the next window's.
    QPointer<Dettaglio> first = openDetail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shownRows(first).size(), 4u);
    first->findChild<QPushButton*>(QStringLiteral("btChiudi"))->click();

    choose("rbAnatoNoCalc", 2);
    Dettaglio* second = openDetail();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first.isNull() || first.data() != second);
    EXPECT_EQ(shownRows(second).size(), 1u);
}

// Mended: the request showed 0,00 interest and the detail window opened
// anyway, telling the missing file a second time. The request now stops on
// it, and no detail opens.
TEST_F(DettaglioWindow, MissingRateFileIsToldOnceAndNoDetailOpens)
{
    QFile::remove(data->file(QStringLiteral("TSconto.rsd")));
    inputs(2, "15/02/2021", "10/11/2021", "100");
    select("pmTassoInt", 2);
    EXPECT_EQ(openDetail(), nullptr);
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Non riesco ad aprire il database TSconto.")});
    EXPECT_EQ(rec().beeps, 1);
    EXPECT_TRUE(w->errImmDati);
    EXPECT_EQ(Module1::tipoTassi, "TSconto");
}

// Mended: a rate row that a database tool deletes and inserts again (even
// with the same values) moves to the end of the file, and the periods
// followed the file: 786,00 instead of 710,79, with no word. Window and
// detail follow the dates now.
TEST_F(DettaglioWindow, RateRowRewrittenByAnotherToolKeepsItsPlace)
{
    inputs(1, "01/01/2019", "31/12/2023", "10.000,00");
    QPointer<Dettaglio> first = openDetail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(label(QStringLiteral("stTotInter"), 1), "710,79");
    const std::vector<QStringList> rows = shownRows(first);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], (QStringList{"01/01/2020", "31/12/2020", "10.000,00", "0,05 %", "366", "0,00", "5,01",
                                    "84,79"}));
    first->findChild<QPushButton*>(QStringLiteral("btChiudi"))->click();

    data->execute(QStringLiteral("TassoLeg"),
                  "delete from TassoLeg where DECORRENZA='2020-01-01';"
                  "insert into TassoLeg values ('0.05','2020-01-01','')");
    Dettaglio* second = openDetail();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(label(QStringLiteral("stTotInter"), 1), "710,79");
    EXPECT_EQ(shownRows(second), rows);
    EXPECT_TRUE(rec().messages.isEmpty()) << rec().messages.join(" / ").toStdString();
}

// The detail of a fixed rate over a span from 1899 starts on 01/01/1900, as
// the main window's interest; the notice comes once, from the request.
TEST_F(DettaglioWindow, FixedRateFrom1899StartsOn1900AndIsToldOnce)
{
    inputs(2, "01/01/1899", "31/12/2020", "1.000,00");
    choose("rbAnatoCalc12", 2);
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    const std::vector<QStringList> rows = shownRows(d);
    ASSERT_EQ(rows.size(), 121u);
    EXPECT_EQ(rows.front()[0], "01/01/1900");
    EXPECT_EQ(rows.front()[1], "31/12/1900");
    const QStringList& last = rows.back();
    EXPECT_EQ(plat::format(plat::cdbl(last[5]) + plat::cdbl(last[7]), "###,###.00"),
              label(QStringLiteral("stTotInter"), 2));
    EXPECT_EQ(rec().messages, QStringList{"Il tasso fisso si applica solo dal 01/01/1900: i giorni precedenti "
                                          "non producono interessi."});
}

// Mended: the legal interest on the revalued capital used the legal rates
// read at start-up. A damaged TassoLeg.rsd gave 0,00 with no word after the
// start-up message; now every request that needs the rates says so, with the
// beep, as the legal-interest tab does, once per request, and stops: no
// legal interest is shown, and no detail opens.
TEST_F(DettaglioWindow, RevaluationToldOfAnUnreadableLegalRateFileAtEveryRequest)
{
    const QString unreadable = QStringLiteral("Non riesco ad aprire il database TassoLeg.");
    w.reset();
    QFile damaged(data->file(QStringLiteral("TassoLeg.rsd")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not a database: what an interrupted copy leaves behind, say");
    damaged.close();
    rec().clear();
    w = std::make_unique<Window1>();
    EXPECT_EQ(rec().log, (QStringList{"BEEP", "MSG: " + unreadable}));

    inputs(0, "01/01/2020", "31/12/2020", "1.000,00");
    choose("rbIntLegCalc", -1);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        rec().clear();
        w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
        EXPECT_EQ(rec().log, (QStringList{"BEEP", "MSG: " + unreadable}));
        EXPECT_TRUE(w->errImmDati);
        EXPECT_EQ(text("stIntLeg1"), "0");
    }

    rec().clear();
    EXPECT_EQ(openDetail(), nullptr);
    EXPECT_EQ(rec().log, (QStringList{"BEEP", "MSG: " + unreadable}));

    // Without the legal interest the rates are not needed, and not read.
    choose("rbIntLegNo", -1);
    rec().clear();
    w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
    EXPECT_TRUE(rec().log.isEmpty()) << rec().log.join(" / ").toStdString();
}

// Mended: a legal rate that another program stores while this one runs was
// left out of the revaluation's legal interest until a restart (1.507,75 at
// 1,60 % throughout, 2.232,76 after a restart); the legal-interest tab used
// it at once. Window and detail now use it at once too.
TEST_F(DettaglioWindow, RevaluationUsesALegalRateStoredMeanwhileByAnotherProgram)
{
    inputs(0, "01/01/2026", "30/11/2026", "100.000,00");
    choose("rbIntLegCalc", -1);
    w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
    const QString before = text("stIntLeg1");
    EXPECT_EQ(before, "1.507,75");

    data->execute(QStringLiteral("TassoLeg"), "insert into TassoLeg values ('3.00','2026-06-01','')");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    const QString after = text("stIntLeg1");
    EXPECT_EQ(after, "2.232,76");
    EXPECT_EQ(shownRows(d).at(0).at(5), after);
    d->findChild<QPushButton*>(QStringLiteral("btChiudi"))->click();

    // What a restart gives.
    w.reset();
    w = std::make_unique<Window1>();
    inputs(0, "01/01/2026", "30/11/2026", "100.000,00");
    choose("rbIntLegCalc", -1);
    w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
    EXPECT_EQ(text("stIntLeg1"), after);
}

TEST_F(DettaglioWindow, EmptyRateTableOpensAnEmptyList)
{
    data->writeTable(QStringLiteral("PRate"), {});
    inputs(2, "15/02/2021", "10/11/2021", "100");
    select("pmTassoInt", 1);
    choose("rbAnatoCalc3", 2);
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(shownRows(d).empty());
    EXPECT_EQ(listBox(d)->model()->columnCount(), 8);
    EXPECT_EQ(label(QStringLiteral("stTotInter"), 2), "0,00");
    EXPECT_EQ(rec().beeps, 0);
    EXPECT_EQ(d->detailText(), "Da\tA\tCapitale\tTasso\tGiorni\tAnatocismo\tInt.periodo\tInt.accum.");
}

TEST_F(DettaglioWindow, ContextMenuCopiesAndExportsTheSameText)
{
    inputs(1, "15/06/2007", "15/06/2008", "10000");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);

    QMenu menu;
    EXPECT_TRUE(d->ListBox1_ConstructContextualMenu(menu));
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), "Copia il dettaglio negli appunti");
    EXPECT_EQ(menu.actions()[1]->text(), "Esporta come file delimitato da tabulazioni");

    rec().clear();
    EXPECT_TRUE(d->ListBox1_ContextualMenuAction(Dettaglio::copyItemText()));
    EXPECT_EQ(rec().messages, QStringList{"Il dettaglio è stato copiato negli appunti"});
    const QStringList lines = rec().clipboard.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Da\tA\tCapitale\tTasso\tGiorni\tAnatocismo\tInt.periodo\tInt.accum.");
    EXPECT_EQ(lines[1], "16/06/2007\t31/12/2007\t10.000,00\t2,50 %\t199\t0,00\t136,30\t136,30");
    EXPECT_EQ(lines[2], "01/01/2008\t15/06/2008\t10.000,00\t3,00 %\t167\t0,00\t137,26\t273,56");

    QTemporaryDir out;
    rec().saveAnswer = out.filePath(QStringLiteral("Dettaglio.txt"));
    rec().messages.clear();
    EXPECT_TRUE(d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText()));
    EXPECT_TRUE(rec().messages.isEmpty());
    EXPECT_TRUE(rec().log.last().startsWith(QStringLiteral("SAVE: ")));
    EXPECT_TRUE(rec().log.last().endsWith(QStringLiteral("|Dettaglio.txt|Documenti di testo (*.txt)")));
    QFile file(rec().saveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), rec().clipboard.toUtf8());

    // An item text that matches neither command is still handled.
    EXPECT_TRUE(d->ListBox1_ContextualMenuAction(QStringLiteral("Altro")));
}

// The copy key in the list copies what the menu's copy does, whatever is
// selected: after selecting everything, as a user does first, after clicking
// one row, and with nothing selected. Qt's own copy, which would put the
// current cell on the system clipboard without a word, never runs.
TEST_F(DettaglioWindow, CopyKeyInTheListCopiesTheWholeDetail)
{
    inputs(1, "15/06/2007", "15/06/2008", "10000");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    d->show();
    d->activateWindow();
    QTreeView* list = listBox(d);
    list->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("appunti di prima"));

    const auto selectAll = [list] { QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); };
    const auto clickSecondRow = [list] {
        const QRect row = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    };
    const auto clearSelection = [list] {
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
    };
    const std::pair<const char*, std::function<void()>> states[] = {
        {"after Ctrl+A", selectAll},
        {"one row clicked", clickSecondRow},
        {"nothing selected", clearSelection},
    };
    for (const auto& [name, reach] : states) {
        SCOPED_TRACE(name);
        reach();
        rec().clear();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(rec().clipboard, d->detailText());
        EXPECT_EQ(rec().messages, QStringList{"Il dettaglio è stato copiato negli appunti"});
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("appunti di prima"));
    }
    EXPECT_EQ(rec().clipboard.split(QLatin1Char('\n')).size(), 3);

    // The same as the context menu's copy.
    const QString copiedByKey = rec().clipboard;
    rec().clear();
    d->ListBox1_ContextualMenuAction(Dettaglio::copyItemText());
    EXPECT_EQ(rec().clipboard, copiedByKey);
    EXPECT_EQ(rec().messages, QStringList{"Il dettaglio è stato copiato negli appunti"});
}

// The two commands open wherever the list is clicked: its rows, its heading
// row and both scroll bars (never Qt's own scroll menu there).
TEST_F(DettaglioWindow, ContextMenuOpensFromEveryPartOfTheList)
{
    inputs(1, "15/06/1995", "20/02/2024", "25000");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    d->show();
    QTreeView* list = listBox(d);
    const struct {
        const char* part;
        QWidget* widget;
    } parts[] = {
        {"rows", list->viewport()},
        {"heading", list->header()->viewport()},
        {"vertical scroll bar", list->verticalScrollBar()},
        {"horizontal scroll bar", list->horizontalScrollBar()},
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(p.part);
        QStringList offered;
        QTimer::singleShot(0, d, [&offered] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* a : menu->actions())
                    offered << a->text();
                menu->close();
            }
        });
        const QPoint at(3, 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, p.widget->mapToGlobal(at));
        QApplication::sendEvent(p.widget, &event);
        QCoreApplication::processEvents();
        EXPECT_EQ(offered, (QStringList{Dettaglio::copyItemText(), Dettaglio::exportItemText()}));
    }
}

TEST_F(DettaglioWindow, ExportCancelledOrFailed)
{
    inputs(1, "15/06/2007", "15/06/2008", "10000");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    rec().clear();
    rec().saveAnswer.clear();
    d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText());
    EXPECT_TRUE(rec().messages.isEmpty());

    QTemporaryDir out;
    rec().saveAnswer = out.filePath(QStringLiteral("non esiste/Dettaglio.txt"));
    d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText());
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Non riesco a registrare il dettaglio nel file ")
                                          + rec().saveAnswer + QStringLiteral(": la cartella ")
                                          + out.filePath(QStringLiteral("non esiste"))
                                          + QStringLiteral(" non esiste.")});
    EXPECT_TRUE(Dettaglio::existing() == d);
}

TEST_F(DettaglioWindow, StampaPrintsToPdfAndCancelPrintsNothing)
{
    inputs(1, "15/06/1995", "20/02/2024", "25000");
    choose("rbAnatoCalc3", 1);
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("dettaglio.pdf"));

    rec().clear();
    d->findChild<QPushButton*>(QStringLiteral("btStampa"))->click();
    EXPECT_EQ(rec().log, QStringList{"PRINT"});
    EXPECT_FALSE(QFile::exists(pdf));

    rec().onPrint = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    d->btStampa_Action();
    EXPECT_TRUE(rec().messages.isEmpty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    // A printer that cannot take the job is told, not passed over, and told why.
    const QString unwritable = out.filePath(QStringLiteral("manca/dettaglio.pdf"));
    rec().onPrint = [&unwritable](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(unwritable);
        return true;
    };
    d->btStampa_Action();
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Non riesco a stampare il dettaglio: la "
                                                         "cartella ")
                                          + out.filePath(QStringLiteral("manca"))
                                          + QStringLiteral(" non esiste.")});
}

// The save dialog hands back the name as typed and asks nothing: one without
// an extension gets the text type's, and only the file really written is
// asked about, once, even when a file of the name as typed exists too.
TEST_F(DettaglioWindow, ExportAddsTheTextExtensionToANameTypedWithoutOne)
{
    inputs(1, "15/06/2007", "15/06/2008", "10000");
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    QTemporaryDir out;
    const auto readFile = [&out](const char* name) {
        QFile f(out.filePath(QString::fromUtf8(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto writeFile = [&out](const char* name, const QByteArray& bytes) {
        QFile f(out.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const QByteArray text = d->detailText().toUtf8();

    // A case's name, its dot no extension's.
    rec().clear();
    rec().saveAnswer = out.filePath(QStringLiteral("Rossi c. Bianchi"));
    d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText());
    EXPECT_EQ(rec().log.size(), 1) << rec().log.join('\n').toStdString();
    EXPECT_EQ(readFile("Rossi c. Bianchi.txt"), text);
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("Rossi c. Bianchi"))));

    // "prova" exists, "prova.txt" not yet: written without a question.
    writeFile("prova", "altro file");
    rec().clear();
    rec().saveAnswer = out.filePath(QStringLiteral("prova"));
    d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText());
    EXPECT_EQ(rec().log.size(), 1) << rec().log.join('\n').toStdString();
    EXPECT_EQ(readFile("prova.txt"), text);

    // Both exist: one question, about "prova.txt"; "No" keeps it, "Sì"
    // replaces it; "prova" is never touched.
    writeFile("prova.txt", "vecchio");
    const QString question =
        QStringLiteral("ASK: Messaggio|Il file prova.txt esiste già: vuoi sostituirlo?");
    rec().clear();
    rec().saveAnswer = out.filePath(QStringLiteral("prova"));
    rec().yesNoAnswers = {false};
    d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText());
    EXPECT_EQ(rec().log.mid(1), QStringList{question});
    EXPECT_EQ(readFile("prova.txt"), QByteArray("vecchio"));
    rec().clear();
    rec().saveAnswer = out.filePath(QStringLiteral("prova"));
    rec().yesNoAnswers = {true};
    d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText());
    EXPECT_EQ(rec().log.mid(1), QStringList{question});
    EXPECT_EQ(readFile("prova.txt"), text);
    EXPECT_EQ(readFile("prova"), QByteArray("altro file"));

    // A name typed with its extension is asked about the same way, once.
    rec().clear();
    rec().saveAnswer = out.filePath(QStringLiteral("prova.txt"));
    rec().yesNoAnswers = {false};
    d->ListBox1_ContextualMenuAction(Dettaglio::exportItemText());
    EXPECT_EQ(rec().log.mid(1), QStringList{question});
}

// The print dialog offers every page the detail can take, and a range that
// holds none of its pages on the paper chosen is said so instead of printing
// nothing in silence.
TEST_F(DettaglioWindow, StampaOffersThePagesAndSaysWhenTheRangeHoldsNoPage)
{
    inputs(1, "15/06/1995", "20/02/2024", "25000");
    choose("rbAnatoCalc3", 1);
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("dettaglio.pdf"));
    rec().clear();
    rec().onPrint = [&pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setFromTo(50, 60);
        return true;
    };
    d->btStampa_Action();
    EXPECT_GE(rec().printPageCount, 60);
    EXPECT_EQ(rec().messages, QStringList{"Nessuna delle pagine scelte fa parte del dettaglio: le "
                                          "sue pagine vanno da 1 a 3."});
    EXPECT_FALSE(QFile::exists(pdf));
}

// Pages counted in a PDF file.
int pdfPageCount(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b(?!s)"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(page));
}

// Another paper or orientation chosen in the print dialog gives the detail
// more pages than the paper it opens with: the dialog lets each of them be
// chosen, and the last one chosen alone is printed alone.
TEST_F(DettaglioWindow, EveryPageOnThePaperChosenInTheDialogCanBeChosen)
{
    inputs(1, "15/06/1995", "20/02/2024", "25000");
    choose("rbAnatoCalc3", 1);
    Dettaglio* d = openDetail();
    ASSERT_NE(d, nullptr);
    const DetailInputs in = readDetailInputs(*w);
    QPrinter opening(QPrinter::HighResolution);
    const int pagesOnOpening = detail::pageCount(opening, in, d->list());

    struct Paper {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    };
    const Paper papers[] = {
        {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
        {"A5", QPageSize::A5, QPageLayout::Portrait},
        {"A5 landscape", QPageSize::A5, QPageLayout::Landscape},
        {"A6 landscape", QPageSize::A6, QPageLayout::Landscape},
    };
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("dettaglio.pdf"));
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.name);
        rec().clear();
        int pagesOnPaper = 0;
        rec().onPrint = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageSize(QPageSize(paper.size));
            printer.setPageOrientation(paper.orientation);
            pagesOnPaper = detail::pageCount(printer, in, d->list());
            // What the dialog's page range lets the user choose.
            EXPECT_LE(pagesOnPaper, rec().printPageCount);
            printer.setFromTo(pagesOnPaper, pagesOnPaper);
            return true;
        };
        d->btStampa_Action();
        EXPECT_GT(pagesOnPaper, pagesOnOpening);
        EXPECT_TRUE(rec().messages.isEmpty()) << rec().messages.join('\n').toStdString();
        EXPECT_EQ(pdfPageCount(pdf), 1);
    }
}

} // namespace
