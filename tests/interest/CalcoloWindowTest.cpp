// "Calcolo" through the main window: fields typed, button pushed, labels read.
#include "mainwindow/Window1.h"

#include "mainwindow/FormControls.h"

#include "tests/interest/TestHelpers.h"

#include "engine/Module1.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class Calcolo : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Module1::reset();
        folder = std::make_unique<testsupport::TempDataFolder>();
    }

    void TearDown() override
    {
        w.reset();
        folder.reset();
    }

    Window1& window()
    {
        if (!w) {
            w = std::make_unique<Window1>();
            // What the window said while opening (the legal-rate loader) is
            // not what these tests look at.
            rec().clear();
        }
        return *w;
    }

    void set(const char* field, const QString& text)
    {
        auto* edit = window().ctl<QLineEdit>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(text);
    }

    void inputs(int tab, const char* from, const char* to, const char* capital)
    {
        window().ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(tab);
        set("efDataDecor", QString::fromLatin1(from));
        set("efDataScad", QString::fromLatin1(to));
        set("efCapitale", QString::fromUtf8(capital));
    }

    void choose(const char* set, int member)
    {
        auto* rb = window().member<QRadioButton>(QString::fromLatin1(set), member);
        ASSERT_NE(rb, nullptr) << set;
        rb->setChecked(true);
    }

    void push() { window().ctl<QPushButton>(QStringLiteral("btCalcolo"))->click(); }

    QString label(const char* set, int member) const
    {
        const auto* l = w->member<QLabel>(QString::fromLatin1(set), member);
        return l ? l->text() : QStringLiteral("<missing>");
    }

    QString label(const char* name) const
    {
        const auto* l = w->ctl<QLabel>(QString::fromLatin1(name));
        return l ? l->text() : QStringLiteral("<missing>");
    }

    // The four result labels of an interest tab.
    QStringList results(int tab) const
    {
        return {label("stGGRitardo", tab), label("stTotInter", tab), label("stMDanno", tab), label("stTotComp", tab)};
    }

    void markResults(int tab)
    {
        for (const char* set : {"stGGRitardo", "stTotInter", "stMDanno", "stTotComp"})
            window().member<QLabel>(QString::fromLatin1(set), tab)->setText(QStringLiteral("prima"));
    }

    std::unique_ptr<testsupport::TempDataFolder> folder;
    std::unique_ptr<Window1> w;
};

// 10.000,00 Euro of legal interest from 31/01/2019 to 31/07/2019 over the
// supplied legal rates, worked by hand:
// - the rate 0,80 % runs from 01/01/2019 to 31/12/2019, so the whole span is
//   one sub-period, 01/02/2019 to 31/07/2019;
// - days: 28 + 31 + 30 + 31 + 30 + 31 = 181 (also "Giorni di ritardo");
// - interest: 10000 x 0,80 x 181 / 36500 = 39,6712..., shown 39,67;
// - maggior danno "Non calcolato": "0";
// - total: 10.000,00 + 39,67 + 0 = 10.039,67.
TEST_F(Calcolo, LegalInterestWorkedByHand)
{
    folder->copySupplied(QStringLiteral("TassoLeg"));
    inputs(1, "31/01/2019", "31/07/2019", "10.000,00");
    push();
    EXPECT_EQ(results(1), (QStringList{"181", "39,67", "0", "10.039,67"}));
    EXPECT_FALSE(window().errImmDati);
    EXPECT_TRUE(rec().messages.isEmpty());
    EXPECT_EQ(Module1::tipoTassi, QStringLiteral("TassoLeg"));
}

TEST_F(Calcolo, LegalInterestQuarterlyOverTheSuppliedRates)
{
    // 2018 at 0,30 %, 2019 at 0,80 %, quarterly capitalisation:
    // 01/10-31/12/2018 92 days on 10000,00: 7,56; 01/01-31/03/2019 90 days on
    // 10007,56: 19,74; 01/04-30/06/2019 91 days on 10027,30: 20,00.
    folder->copySupplied(QStringLiteral("TassoLeg"));
    inputs(1, "30/09/2018", "30/06/2019", "10.000,00");
    choose("rbAnatoCalc3", 1);
    push();
    const QStringList r = results(1);
    EXPECT_EQ(r[0], "273");
    EXPECT_EQ(r[1], "47,30");
    EXPECT_EQ(r[3], "10.047,30");
}

TEST_F(Calcolo, ZeroCapitalStopsBeforeAnything)
{
    folder->copySupplied(QStringLiteral("TassoLeg"));
    for (const char* capital : {"", "0", "0,00"}) {
        SCOPED_TRACE(capital);
        rec().clear();
        inputs(1, "31/01/2019", "31/07/2019", capital);
        markResults(1);
        push();
        EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Inserire l'importo nella casella \"Capitale\"")});
        EXPECT_TRUE(window().errImmDati);
        EXPECT_EQ(results(1), (QStringList{"prima", "prima", "prima", "prima"}));
        EXPECT_EQ(window().ctl<QLineEdit>(QStringLiteral("efCapitale"))->text(), QString::fromLatin1(capital));
    }
}

TEST_F(Calcolo, DateErrorsStopTheRequest)
{
    folder->copySupplied(QStringLiteral("TassoLeg"));
    const std::pair<const char*, const char*> cases[] = {
        {"31/07/2019", "31/07/2019"}, // equal dates
        {"01/08/2019", "31/07/2019"}, // start after end
        {"32/01/2020", "15/02/2020"}, // day 32
        {"15/01/2020", "15/13/2020"}, // month 13
        {"//", "31/07/2019"},         // empty
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(std::string(from) + " " + to);
        rec().clear();
        inputs(1, from, to, "10.000,00");
        markResults(1);
        push();
        EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Errore nella verifica delle date")});
        EXPECT_TRUE(window().errImmDati);
        EXPECT_EQ(results(1), (QStringList{"prima", "prima", "prima", "prima"}));
    }
    // A good request afterwards clears the flag.
    rec().clear();
    inputs(1, "31/12/2019", "01/01/2020", "10.000,00");
    push();
    EXPECT_FALSE(window().errImmDati);
    EXPECT_EQ(label("stGGRitardo", 1), "1");
}

TEST_F(Calcolo, DateErrorAfterAnUnformattedCapitalStillReformatsIt)
{
    // Tab 1: only the capital; tab 3: the final capital as well.
    inputs(1, "31/07/2019", "31/07/2019", "1234,5");
    push();
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Errore nella verifica delle date")});
    EXPECT_EQ(window().ctl<QLineEdit>(QStringLiteral("efCapitale"))->text(), QStringLiteral("1.234,50"));

    rec().clear();
    inputs(3, "01/08/2019", "31/07/2019", "1234,5");
    set("efCapFinale", QStringLiteral("1300"));
    push();
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Errore nella verifica delle date")});
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(window().ctl<QLineEdit>(QStringLiteral("efCapitale"))->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(window().ctl<QLineEdit>(QStringLiteral("efCapFinale"))->text(), QStringLiteral("1.300,00"));
    EXPECT_EQ(label("stTassoMed"), QStringLiteral("0,00 %"));
}

// The rate kind of "Interessi convenzionali" picks the table; a table that
// cannot be opened is named in the message.
// Mended: it then showed 0,00 interest as if worked out; the request now
// stops and the tab keeps what it showed.
TEST_F(Calcolo, RateKindChoosesTheTable)
{
    struct Case {
        int kind;
        const char* table;
    };
    for (const Case& c : {Case{1, "PRate"}, Case{2, "TSconto"}}) {
        SCOPED_TRACE(c.table);
        rec().clear();
        inputs(2, "31/12/2019", "31/12/2020", "10.000,00");
        window().ctl<QComboBox>(QStringLiteral("pmTassoInt"))->setCurrentIndex(c.kind);
        markResults(2);
        push();
        EXPECT_EQ(rec().log, (QStringList{"BEEP", QStringLiteral("MSG: Non riesco ad aprire il database ") +
                                                      QString::fromLatin1(c.table) + QStringLiteral(".")}));
        EXPECT_EQ(results(2), (QStringList{"prima", "prima", "prima", "prima"}));
        EXPECT_EQ(Module1::tipoTassi, QString::fromLatin1(c.table));
        EXPECT_TRUE(window().errImmDati);
    }
    // "Tasso fisso" opens no table and leaves the table name alone.
    rec().clear();
    window().ctl<QComboBox>(QStringLiteral("pmTassoInt"))->setCurrentIndex(0);
    push();
    EXPECT_TRUE(rec().log.isEmpty());
    EXPECT_EQ(label("stTotInter", 2), QStringLiteral("501,37"));
    EXPECT_EQ(Module1::tipoTassi, QStringLiteral("TSconto"));
}

// Mended: 0,00 interest followed the message, as if worked out.
TEST_F(Calcolo, RateDatabaseThatCannotBeOpened)
{
    // No TassoLeg.rsd in the data folder.
    inputs(1, "31/01/2019", "31/07/2019", "10.000,00");
    markResults(1);
    push();
    EXPECT_EQ(rec().beeps, 1);
    EXPECT_EQ(rec().log, (QStringList{"BEEP", "MSG: Non riesco ad aprire il database TassoLeg."}));
    EXPECT_EQ(results(1), (QStringList{"prima", "prima", "prima", "prima"}));
    EXPECT_TRUE(window().errImmDati);
}

TEST_F(Calcolo, FixedRateAndLire)
{
    inputs(2, "31/12/2019", "31/12/2020", "10.000,00");
    choose("rbAnatoCalc3", 2);
    push();
    EXPECT_EQ(results(2), (QStringList{"366", "510,88", "0", "10.510,88"}));

    window().ctl<QComboBox>(QStringLiteral("pmValuta"))->setCurrentIndex(1);
    rec().clear();
    inputs(2, "15/02/2021", "10/11/2021", "10.000.000");
    push();
    EXPECT_EQ(results(2), (QStringList{"268", "371.979", "0", "10.371.979"}));
    EXPECT_TRUE(rec().messages.isEmpty());
}

TEST_F(Calcolo, EachTabKeepsItsOwnResults)
{
    folder->writeTable(QStringLiteral("PRate"), {{"6.000", "2019-01-01"}});
    inputs(2, "31/12/2019", "31/12/2020", "10.000,00");
    window().ctl<QComboBox>(QStringLiteral("pmTassoInt"))->setCurrentIndex(1);
    push();
    // 10000 x 6 x 366 / 36500 = 601,64
    EXPECT_EQ(results(2), (QStringList{"366", "601,64", "0", "10.601,64"}));
    EXPECT_EQ(Module1::tipoTassi, QStringLiteral("PRate"));

    folder->copySupplied(QStringLiteral("TassoLeg"));
    inputs(1, "31/01/2019", "31/07/2019", "10.000,00");
    push();
    EXPECT_EQ(results(1), (QStringList{"181", "39,67", "0", "10.039,67"}));
    EXPECT_EQ(results(2), (QStringList{"366", "601,64", "0", "10.601,64"}));
    EXPECT_EQ(Module1::tipoTassi, QStringLiteral("TassoLeg"));
}

// A table without rows (the supplied prime-rate table) gives no interest;
// the user is told why instead of seeing a bare 0,00.
TEST_F(Calcolo, EmptyRateTableIsReported)
{
    folder->copySupplied(QStringLiteral("PRate"));
    inputs(2, "31/12/2019", "31/12/2020", "10.000,00");
    window().ctl<QComboBox>(QStringLiteral("pmTassoInt"))->setCurrentIndex(1);
    push();
    EXPECT_EQ(results(2), (QStringList{"366", "0,00", "0", "10.000,00"}));
    EXPECT_EQ(rec().messages,
              QStringList{QStringLiteral("La tabella dei tassi Prime Rate non contiene alcun tasso: "
                                         "gli interessi risultano pari a zero.")});
    EXPECT_EQ(rec().beeps, 0);
    EXPECT_FALSE(window().errImmDati);
}

// Mended: the span before the table's first rate no longer wipes out the
// interest of the days the table covers; the user is told once.
TEST_F(Calcolo, SpanBeforeTheFirstLegalRate)
{
    folder->copySupplied(QStringLiteral("TassoLeg"));
    inputs(1, "31/12/1941", "31/12/1942", "10.000,00");
    push();
    EXPECT_EQ(rec().messages,
              QStringList{QStringLiteral("La tabella dei tassi di interesse legale riporta tassi solo dal "
                                         "21/04/1942: i giorni precedenti non producono interessi.")});
    // 21/04/1942 to 31/12/1942: 255 days at 5 %: 10000 x 5 x 255 / 36500 = 349,32.
    EXPECT_EQ(results(1), (QStringList{"365", "349,32", "0", "10.349,32"}));
    EXPECT_FALSE(window().errImmDati);
}

// Mended: an amount beyond the currency's range stops the request with a
// message and leaves the labels as they were.
TEST_F(Calcolo, OverflowStopsTheRequest)
{
    inputs(2, "31/12/1979", "31/12/2020", "999.999.999,99");
    set("efTassoFisso", QStringLiteral("200"));
    choose("rbAnatoCalc12", 2);
    markResults(2);
    push();
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Gli importi calcolati superano la capacità di calcolo "
                                                         "del programma: ridurre il capitale, il tasso o la "
                                                         "durata del periodo.")});
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(results(2), (QStringList{"prima", "prima", "prima", "prima"}));
}

TEST_F(Calcolo, InverseRate)
{
    inputs(3, "01/01/2019", "01/01/2020", "1.000,00");
    set("efCapFinale", QStringLiteral("1.050,00"));
    push();
    EXPECT_EQ(label("stTassoMed"), QStringLiteral("5,00 %"));

    choose("rbDurataAnnoComm", 3);
    push();
    EXPECT_EQ(label("stTassoMed"), QStringLiteral("4,93 %"));

    // Mended: a falling capital shows its minus sign.
    choose("rbDurataAnnoCiv", 3);
    set("efCapFinale", QStringLiteral("950,00"));
    push();
    EXPECT_EQ(label("stTassoMed"), QStringLiteral("-5,00 %"));
    EXPECT_FALSE(window().errImmDati);
    EXPECT_TRUE(rec().messages.isEmpty());
}

// Mended: a Lire capital below one half passes the zero test as typed but
// reads 0 once reformatted; the request stops with the capital message
// instead of showing a rate that is not a number.
TEST_F(Calcolo, InverseRateOnACapitalThatRoundsToZero)
{
    window().ctl<QComboBox>(QStringLiteral("pmValuta"))->setCurrentIndex(1);
    inputs(3, "01/01/2019", "01/01/2020", "0,4");
    set("efCapFinale", QStringLiteral("1.000"));
    push();
    EXPECT_EQ(window().ctl<QLineEdit>(QStringLiteral("efCapitale"))->text(), QStringLiteral("0"));
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Inserire l'importo nella casella \"Capitale\"")});
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(label("stTassoMed"), QStringLiteral("0,00 %"));
}

// The legal-rate table of the whole program is read once, as the window opens.
TEST_F(Calcolo, LegalRatesAreLoadedWhenTheWindowOpens)
{
    folder->copySupplied(QStringLiteral("TassoLeg"));
    rec().clear();
    Window1 opened;
    EXPECT_TRUE(rec().log.isEmpty());
    ASSERT_GE(Module1::TabIntLegali.size(), 24u);
    EXPECT_EQ(Module1::TabIntLegali.front(), (QStringList{"21/04/1942", "15/12/1990", "5,00"}));
    EXPECT_EQ(Module1::TabIntLegali.back()[1], QStringLiteral("31/12/2999"));
}

TEST_F(Calcolo, LegalRatesThatCannotBeReadLeaveTheTableAsItWas)
{
    // No file: one beep and one message, and the table stays empty.
    rec().clear();
    {
        Window1 opened;
    }
    EXPECT_EQ(rec().log, (QStringList{"BEEP", "MSG: Non riesco ad aprire il database TassoLeg."}));
    EXPECT_TRUE(Module1::TabIntLegali.empty());

    // Mended: a file that cannot be read was passed over without a word.
    // Whatever the cause, it is told as a file that cannot be opened, once,
    // and the table keeps what it held.
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"another table",
         [this] {
             folder->writeTable(QStringLiteral("PRate"), {{"3.00", "2020-01-01"}});
             QFile::remove(folder->file(QStringLiteral("TassoLeg.rsd")));
             ASSERT_TRUE(QFile::rename(folder->file(QStringLiteral("PRate.rsd")),
                                       folder->file(QStringLiteral("TassoLeg.rsd"))));
         }},
        {"no DECORRENZA",
         [this] {
             folder->writeTable(QStringLiteral("TassoLeg"), {{"3.00", "2020-01-01"}});
             folder->execute(QStringLiteral("TassoLeg"),
                             "drop table TassoLeg; create table TassoLeg (TASSO TEXT);"
                             "insert into TassoLeg values ('3.00')");
         }},
        {"damaged page",
         [this] {
             folder->copySupplied(QStringLiteral("TassoLeg"));
             folder->damageByte(QStringLiteral("TassoLeg"), 4096);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(c.make());
        Module1::TabIntLegali = {{"01/01/2000", "31/12/2999", "2,50"}};
        rec().clear();
        {
            Window1 opened;
        }
        EXPECT_EQ(rec().log, (QStringList{"BEEP", "MSG: Non riesco ad aprire il database TassoLeg."}));
        EXPECT_EQ(Module1::TabIntLegali, (StringTable{{"01/01/2000", "31/12/2999", "2,50"}}));
    }

    // A table without rates is read: the window opens without a word and
    // the legal rates are none.
    folder->writeTable(QStringLiteral("TassoLeg"), {});
    rec().clear();
    {
        Window1 opened;
    }
    EXPECT_TRUE(rec().log.isEmpty());
    EXPECT_TRUE(Module1::TabIntLegali.empty());
}

// Mended: an amount with a slip in its grouping dots was read 100 to 1000
// times smaller ("10.00,00" as 10,00), and one typed with thousands dots and
// a "." for the decimals 100 times larger ("12.500.50" as 1.250.050,00). With
// a "," every "." groups thousands; without one, the last "." is the decimal
// point unless exactly three digits follow it.
TEST_F(Calcolo, AmountWithASlipInItsDotsKeepsItsSize)
{
    struct Case {
        const char* typed;
        int currency;
        const char* reformatted;
        const char* interest; // 181 days at 0,80 %
    };
    const Case cases[] = {
        {"10.00,00", 0, "1.000,00", "3,97"},
        {"1.0550,00", 0, "10.550,00", "41,85"},
        {"1.000.000.00", 1, "1.000.000", "3.967"},
        {"10.000.00", 0, "10.000,00", "39,67"},
        {"12.500.50", 0, "12.500,50", "49,59"},
        {"10.000,00", 0, "10.000,00", "39,67"},
        {"1.000.000", 1, "1.000.000", "3.967"},
    };
    folder->copySupplied(QStringLiteral("TassoLeg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        window().ctl<QComboBox>(QStringLiteral("pmValuta"))->setCurrentIndex(c.currency);
        inputs(1, "31/01/2019", "31/07/2019", c.typed);
        push();
        EXPECT_EQ(window().ctl<QLineEdit>(QStringLiteral("efCapitale"))->text(), QString::fromLatin1(c.reformatted));
        EXPECT_EQ(label("stTotInter", 1), QString::fromLatin1(c.interest));
    }
    EXPECT_TRUE(rec().messages.isEmpty());

    // The final capital of the inverse calculation follows the same rule.
    window().ctl<QComboBox>(QStringLiteral("pmValuta"))->setCurrentIndex(0);
    inputs(3, "01/01/2020", "01/01/2021", "1000");
    set("efCapFinale", QStringLiteral("1.050.00"));
    push();
    EXPECT_EQ(window().ctl<QLineEdit>(QStringLiteral("efCapFinale"))->text(), QStringLiteral("1.050,00"));
    EXPECT_EQ(label("stTassoMed"), QStringLiteral("4,99 %"));
}

// The same as a user types it: thousands dots, the keypad's decimal key
// (a "." on many keyboards), then Return.
TEST_F(Calcolo, AmountTypedWithDotsOnlyThroughTheKeyboard)
{
    folder->copySupplied(QStringLiteral("TassoLeg"));
    Window1& win = window();
    win.show();
    QApplication::setActiveWindow(&win);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win));
    inputs(1, "01/01/2020", "31/12/2020", "");

    auto* capital = win.ctl<QLineEdit>(QStringLiteral("efCapitale"));
    capital->setFocus();
    QTest::keyClicks(capital, QStringLiteral("12.500"));
    QTest::keyClick(capital, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(capital, QStringLiteral("50"));
    ASSERT_EQ(capital->text(), QStringLiteral("12.500.50"));
    QTest::keyClick(capital, Qt::Key_Return);

    EXPECT_EQ(capital->text(), QStringLiteral("12.500,50"));
    EXPECT_EQ(label("stTotInter", 1), QStringLiteral("6,25"));
    EXPECT_EQ(label("stTotComp", 1), QStringLiteral("12.506,75"));
    EXPECT_TRUE(rec().messages.isEmpty());
}

// Mended: a result wider than its label lost its leading digits on screen.
// The label keeps the whole text and draws it in a font in which it fits.
TEST_F(Calcolo, LongResultsAreShownWhole)
{
    auto shownWhole = [this](const char* name) {
        const auto* l = qobject_cast<const ResultLabel*>(w->findChild<QLabel*>(QString::fromLatin1(name)));
        if (!l)
            return false;
        return QFontMetricsF(l->shownFont()).horizontalAdvance(l->text()) <= l->contentsRect().width();
    };

    inputs(2, "01/01/1998", "01/01/2010", "999.999.999,99");
    set("efTassoFisso", QStringLiteral("200"));
    choose("rbAnatoCalc12", 2);
    push();
    EXPECT_EQ(label("stTotInter", 2), QStringLiteral("536.303.973.406.393,94"));
    EXPECT_EQ(label("stTotComp", 2), QStringLiteral("536.304.973.406.393,94"));
    for (const char* name : {"stGGRitardo_2", "stTotInter_2", "stMDanno_2", "stTotComp_2"})
        EXPECT_TRUE(shownWhole(name)) << name;

    inputs(3, "01/01/2020", "02/01/2020", "0,01");
    set("efCapFinale", QStringLiteral("999.999.999,99"));
    push();
    EXPECT_EQ(label("stTassoMed"), QStringLiteral("3.649.999.999.927.000,00 %"));
    EXPECT_TRUE(shownWhole("stTassoMed"));
    EXPECT_TRUE(rec().messages.isEmpty());
}

// Mended: an empty final capital gave "-99,73 %" as if it were a result. A
// final capital that reads 0, as typed or once reformatted, is asked for.
TEST_F(Calcolo, InverseRateAsksForAnEmptyFinalCapital)
{
    struct Case {
        const char* name;
        int currency;
        const char* to;
        const char* final;
    };
    const Case cases[] = {
        {"empty over a year", 0, "01/01/2021", ""},
        {"empty over one day", 0, "02/01/2020", ""},
        {"zero", 0, "01/01/2021", "0,00"},
        {"below one half of a Lira", 1, "01/01/2021", "0,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec().clear();
        window().ctl<QComboBox>(QStringLiteral("pmValuta"))->setCurrentIndex(c.currency);
        inputs(3, "01/01/2020", c.to, "1000");
        set("efCapFinale", QString::fromLatin1(c.final));
        window().ctl<QLabel>(QStringLiteral("stTassoMed"))->setText(QStringLiteral("prima"));
        push();
        EXPECT_EQ(rec().messages,
                  QStringList{QStringLiteral("Inserire l'importo nella casella \"Capitale finale\"")});
        EXPECT_TRUE(window().errImmDati);
        EXPECT_EQ(label("stTassoMed"), QStringLiteral("prima"));
    }
}

// Mended: interest stopped at 31/12/2999 without a word. Wherever the engine
// leaves the later days without interest the user is told once; the fixed
// rate without capitalisation counts them, so nothing is said there.
TEST_F(Calcolo, DaysAfter2999AreToldOnce)
{
    const QString legale = QStringLiteral("La tabella dei tassi di interesse legale riporta tassi solo fino al "
                                          "31/12/2999: i giorni successivi non producono interessi.");
    const QString prime = QStringLiteral("La tabella dei tassi Prime Rate riporta tassi solo fino al "
                                         "31/12/2999: i giorni successivi non producono interessi.");
    const QString fisso = QStringLiteral("Il tasso fisso si applica solo fino al 31/12/2999: i giorni "
                                         "successivi non producono interessi.");
    struct Case {
        const char* name;
        int tab;
        int kind; // pmTassoInt on tab 2
        const char* anatocismo;
        const char* from;
        const char* to;
        QStringList expected; // days, interest, maggior danno, total
        QString notice;       // empty: none
    };
    // 5 % on 10.000,00: one day 1,37; 731 days 1.001,37.
    const Case cases[] = {
        {"legal", 1, 0, "rbAnatoNoCalc", "30/12/2999", "31/12/3001", {"731", "1,37", "0", "10.001,37"}, legale},
        {"legal yearly", 1, 0, "rbAnatoCalc12", "30/12/2999", "31/12/3001", {"731", "1,37", "0", "10.001,37"},
         legale},
        {"legal from 3000", 1, 0, "rbAnatoNoCalc", "31/12/2999", "31/12/3001", {"730", "0,00", "0", "10.000,00"},
         legale},
        {"legal up to 2999", 1, 0, "rbAnatoNoCalc", "30/12/2999", "31/12/2999", {"1", "1,37", "0", "10.001,37"},
         {}},
        {"prime rate quarterly", 2, 1, "rbAnatoCalc3", "30/12/2999", "31/12/3001",
         {"731", "1,37", "0", "10.001,37"}, prime},
        {"fixed yearly", 2, 0, "rbAnatoCalc12", "30/12/2999", "31/12/3001", {"731", "1,37", "0", "10.001,37"},
         fisso},
        {"fixed from 3000", 2, 0, "rbAnatoNoCalc", "31/12/2999", "31/12/3001", {"730", "0,00", "0", "10.000,00"},
         fisso},
        {"fixed without capitalisation", 2, 0, "rbAnatoNoCalc", "30/12/2999", "31/12/3001",
         {"731", "1.001,37", "0", "11.001,37"}, {}},
    };
    folder->writeTable(QStringLiteral("TassoLeg"), {{"5.00", "1990-01-01"}});
    folder->writeTable(QStringLiteral("PRate"), {{"5.00", "1990-01-01"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec().clear();
        window().ctl<QComboBox>(QStringLiteral("pmTassoInt"))->setCurrentIndex(c.kind);
        inputs(c.tab, c.from, c.to, "10.000,00");
        choose(c.anatocismo, c.tab);
        push();
        EXPECT_EQ(results(c.tab), c.expected);
        EXPECT_EQ(rec().messages, c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
        EXPECT_FALSE(window().errImmDati);
    }
}

// Mended: a fixed rate over a span that began before 01/01/1900 gave 0,00
// with no word. The interest is counted from 01/01/1900 and the user is told
// once; a span from 31/12/1899 needs no word.
TEST_F(Calcolo, FixedRateBefore1900CountsFrom1900AndIsToldOnce)
{
    const QString notice = QStringLiteral("Il tasso fisso si applica solo dal 01/01/1900: i giorni precedenti "
                                          "non producono interessi.");
    struct Case {
        const char* from;
        QStringList expected; // days, interest, maggior danno, total
        QStringList messages;
    };
    const Case cases[] = {
        {"01/01/1899", {"44559", "6.054,11", "0", "7.054,11"}, {notice}},
        {"31/12/1899", {"44195", "6.054,11", "0", "7.054,11"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        rec().clear();
        inputs(2, c.from, "31/12/2020", "1.000,00");
        push();
        EXPECT_EQ(results(2), c.expected);
        EXPECT_EQ(rec().messages, c.messages);
        EXPECT_FALSE(window().errImmDati);
    }
}

} // namespace
