// The revaluation and maggior-danno steps through the main window: fields
// typed, "Calcolo" pushed, labels and messages read.
#include "mainwindow/Window1.h"

#include "detail/DetailReport.h"
#include "detail/MainWindowInputs.h"
#include "engine/Interest.h"
#include "engine/Module1.h"
#include "engine/Revaluation.h"
#include "mainwindow/FormControls.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QStringList riga(const char* a, const char* b, const char* c = nullptr)
{
    QStringList r{QString::fromLatin1(a), QString::fromLatin1(b)};
    if (c)
        r << QString::fromLatin1(c);
    return r;
}

const QString kNonApro = QStringLiteral("Non riesco ad aprire il database.");

class Window1Istat : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Module1::reset();
        // Legal rate 5 % from 1990; cost of living 100 in January 2000 and 110
        // in January 2001, with no linking coefficient in between; value of
        // money 200 in 2000 and 250 in 2001.
        folder.writeTable(QStringLiteral("TassoLeg"), {riga("5.00", "1990-01-01")});
        folder.writeTable(QStringLiteral("IndiciCV"), {riga("2000", "1", "100"), riga("2001", "1", "110")});
        folder.writeTable(QStringLiteral("Racc_CV"), {});
        folder.writeTable(QStringLiteral("IndiciSM"), {});
        folder.writeTable(QStringLiteral("Racc_SM"), {});
        folder.writeTable(QStringLiteral("IndiciVM"), {riga("2000", "200"), riga("2001", "250")});
    }

    void TearDown() override
    {
        w.reset();
        Module1::reset();
    }

    // The window opens after the fixture files exist, as at start-up.
    Window1& window()
    {
        if (!w) {
            w = std::make_unique<Window1>();
            rec().clear();
        }
        return *w;
    }

    void set(const char* name, const QString& text)
    {
        auto* edit = window().ctl<QLineEdit>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
    }

    void check(const QString& name, bool on = true)
    {
        auto* button = window().findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->setChecked(on);
    }

    void request(int tab, const char* from, const char* to, const char* capital)
    {
        window().ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(tab);
        set("efDataDecor", QString::fromLatin1(from));
        set("efDataScad", QString::fromLatin1(to));
        set("efCapitale", QString::fromUtf8(capital));
        window().ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
    }

    QString label(const QString& name) const
    {
        const auto* l = w->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<missing>");
    }

    // Coefficient, revaluation, legal interest, total.
    QStringList tab0() const
    {
        return {label(QStringLiteral("stCoeff")), label(QStringLiteral("stRivalut1")),
                label(QStringLiteral("stIntLeg1")), label(QStringLiteral("stTotComp_0"))};
    }

    // Days, interest, maggior danno, total of tab 1.
    QStringList tab1() const
    {
        return {label(QStringLiteral("stGGRitardo_1")), label(QStringLiteral("stTotInter_1")),
                label(QStringLiteral("stMDanno_1")), label(QStringLiteral("stTotComp_1"))};
    }

    testsupport::TempDataFolder folder;
    std::unique_ptr<Window1> w;
};

} // namespace

TEST_F(Window1Istat, RevaluationByEachSeries)
{
    request(0, "15/01/2000", "15/01/2001", "1000");
    EXPECT_FALSE(window().errImmDati);
    EXPECT_EQ(tab0(), (QStringList{"1,1000", "100,00", "0", "1.100,00"}));

    check(QStringLiteral("rbIndiceVM"));
    request(0, "15/01/2000", "15/01/2001", "1000");
    EXPECT_EQ(tab0(), (QStringList{"1,2500", "250,00", "0", "1.250,00"}));
    EXPECT_DOUBLE_EQ(window().raccord, 1.0);
    EXPECT_TRUE(rec().log.isEmpty()) << rec().log.join(QLatin1Char('|')).toStdString();
}

TEST_F(Window1Istat, PartialRevaluationWithLegalInterestOnTheRevaluedCapital)
{
    check(QStringLiteral("cbRivParz"));
    check(QStringLiteral("rbIntLegCalc"));
    request(0, "15/01/2000", "15/01/2001", "1000");
    // 1.075,00 at 5 % for the 366 days of 16/01/2000 .. 15/01/2001 = 53,90.
    EXPECT_EQ(tab0(), (QStringList{"1,0750", "75,00", "53,90", "1.128,90"}));

    // Back to "Non calcolato": the label holds "0" and the total drops it.
    window().findChild<QAbstractButton*>(QStringLiteral("rbIntLegNo"))->click();
    request(0, "15/01/2000", "15/01/2001", "1000");
    EXPECT_EQ(tab0(), (QStringList{"1,0750", "75,00", "0", "1.075,00"}));
}

// Mended: the comma was refused without a word, 82,5 read 825 and the
// revaluation came out at 825 %.
TEST_F(Window1Istat, PartialRevaluationAtADecimalPercentageTypedWithTheKeys)
{
    Window1& win = window();
    win.show();
    QApplication::setActiveWindow(&win);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&win, testsupport::kGenerousWaitMs));
    QTest::mouseClick(win.findChild<QAbstractButton*>(QStringLiteral("cbRivParz")), Qt::LeftButton);
    auto* percent = win.ctl<QLineEdit>(QStringLiteral("efRivParz"));
    QTest::mouseClick(percent, Qt::LeftButton);
    QTest::keyClick(percent, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(percent, QStringLiteral("82,5"));
    EXPECT_EQ(percent->text(), QStringLiteral("82,5"));
    EXPECT_EQ(rec().beeps, 0);

    request(0, "15/01/2000", "15/01/2001", "1000");
    const auto expected = engine::calcolaRivalutazione(
        1000, {110, 100, 1}, 82.5, engine::formatoImportoConSegno(engine::Valuta::Euro));
    ASSERT_TRUE(expected);
    EXPECT_EQ(expected->coefficiente, QStringLiteral("1,0825"));
    EXPECT_EQ(tab0(), (QStringList{expected->coefficiente, expected->rivalutazione, "0", "1.082,50"}));
    EXPECT_EQ(detail::descriptionLines(readDetailInputs(win)).riga2,
              QStringLiteral("Indice ISTAT costo della vita; Calcolo della rivalutazione al 82,5% "
                             "dell'indice ISTAT"));

    // The arrows step by one and keep the decimals.
    auto* arrows = win.ctl<UpDownArrows>(QStringLiteral("UpDownArrows1"));
    QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
    EXPECT_EQ(percent->text(), QStringLiteral("83,5"));
    QTest::mouseClick(arrows->downButton(), Qt::LeftButton);
    EXPECT_EQ(percent->text(), QStringLiteral("82,5"));

    // A second comma is refused, and told.
    percent->setFocus();
    QTest::keyClick(percent, Qt::Key_End);
    QTest::keyClick(percent, Qt::Key_Comma);
    EXPECT_EQ(percent->text(), QStringLiteral("82,5"));
    EXPECT_EQ(rec().beeps, 1);
}

TEST_F(Window1Istat, LegalInterestBeforeTheFirstLegalRateIsToldOnce)
{
    folder.writeTable(QStringLiteral("TassoLeg"), {riga("5.00", "2000-07-01")});
    check(QStringLiteral("rbIntLegCalc"));
    request(0, "15/01/2000", "15/01/2001", "1000");
    EXPECT_EQ(rec().messages,
              QStringList{QStringLiteral("La tabella dei tassi di interesse legale riporta tassi solo dal "
                                         "01/07/2000: i giorni precedenti non producono interessi.")});
    // 1.100,00 at 5 % for the 199 days of 01/07/2000 .. 15/01/2001 = 29,99.
    EXPECT_EQ(tab0(), (QStringList{"1,1000", "100,00", "29,99", "1.129,99"}));
    EXPECT_FALSE(window().errImmDati);
}

// Mended: the legal interest on the revalued capital stopped at 31/12/2999
// without a word.
TEST_F(Window1Istat, LegalInterestAfter2999IsToldOnce)
{
    check(QStringLiteral("rbIntLegCalc"));
    request(0, "30/12/2999", "31/12/3001", "1000");
    EXPECT_EQ(rec().messages.count(QStringLiteral("La tabella dei tassi di interesse legale riporta tassi solo "
                                                  "fino al 31/12/2999: i giorni successivi non producono "
                                                  "interessi.")),
              1)
        << rec().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(window().errImmDati);
}

TEST_F(Window1Istat, NoticesComeBeforeTheResults)
{
    request(0, "15/06/1999", "15/06/2003", "1000");
    EXPECT_EQ(rec().messages,
              (QStringList{QStringLiteral("Non risulta inserito l'indice per la data di scadenza") + QChar(13)
                               + QStringLiteral("Verrà utilizzato l'indice di Gennaio 2001"),
                           QStringLiteral("Non risulta inserito l'indice per la data di decorrenza") + QChar(13)
                               + QStringLiteral("Verrà utilizzato l'indice di Gennaio 2000")}));
    EXPECT_EQ(tab0(), (QStringList{"1,1000", "100,00", "0", "1.100,00"}));
}

TEST_F(Window1Istat, FailedLookUpStopsAndKeepsEveryLabel)
{
    // In a fresh window nothing was looked up yet: the labels keep "0".
    QFile::remove(folder.file(QStringLiteral("IndiciCV.rsd")));
    request(0, "15/01/2000", "15/01/2001", "1000");
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(rec().log, (QStringList{QStringLiteral("BEEP"), QStringLiteral("MSG: ") + kNonApro}));
    EXPECT_EQ(tab0(), (QStringList{"0", "0", "0", "0"}));

    // After a value-of-money revaluation (raccord 1), a scala-mobile request
    // whose coefficient file is missing must not reuse those values.
    check(QStringLiteral("rbIndiceVM"));
    request(0, "15/01/2000", "15/01/2001", "1000");
    ASSERT_FALSE(window().errImmDati);
    const QStringList before = tab0();
    rec().clear();
    check(QStringLiteral("rbIndiceSM"));
    folder.writeTable(QStringLiteral("IndiciCV"), {riga("2010", "1", "100"), riga("2011", "1", "110")});
    QFile::remove(folder.file(QStringLiteral("Racc_SM.rsd")));
    request(0, "15/01/2010", "15/01/2011", "2000");
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(rec().log, (QStringList{QStringLiteral("BEEP"), QStringLiteral("MSG: ") + kNonApro}));
    EXPECT_EQ(tab0(), before);
}

// The legal rates are read for the request, and what became of them is told
// as on the legal-interest tab. A table without rates gives no legal
// interest. Mended: rates that cannot be read gave 0,00 legal interest and a
// total without it, as if worked out (and a file holding another table said
// nothing); the request now stops and the tab keeps what it showed.
TEST_F(Window1Istat, LegalRatesThatCannotBeUsedAreToldAtTheRequest)
{
    const QStringList before{"1,1000", "100,00", "55,15", "1.155,15"};
    const QStringList unreadable{"BEEP", "MSG: Non riesco ad aprire il database TassoLeg."};
    struct Case {
        const char* name;
        std::function<void(testsupport::TempDataFolder&)> change;
        QStringList log;
        bool stops;
        QStringList shown;
    };
    const Case cases[] = {
        {"missing file",
         [](testsupport::TempDataFolder& f) { QFile::remove(f.file(QStringLiteral("TassoLeg.rsd"))); },
         unreadable, true, before},
        {"no rate", [](testsupport::TempDataFolder& f) { f.writeTable(QStringLiteral("TassoLeg"), {}); },
         {"MSG: La tabella dei tassi di interesse legale non contiene alcun tasso: gli interessi risultano "
          "pari a zero."},
         false, {"1,1000", "100,00", "0,00", "1.100,00"}},
        {"another table",
         [](testsupport::TempDataFolder& f) {
             f.writeTable(QStringLiteral("PRate"), {riga("3.00", "2020-01-01")});
             QFile::remove(f.file(QStringLiteral("TassoLeg.rsd")));
             QFile::rename(f.file(QStringLiteral("PRate.rsd")), f.file(QStringLiteral("TassoLeg.rsd")));
         },
         unreadable, true, before},
        {"damaged page",
         [](testsupport::TempDataFolder& f) { f.damageByte(QStringLiteral("TassoLeg"), 4096); },
         unreadable, true, before},
    };
    check(QStringLiteral("rbIntLegCalc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeTable(QStringLiteral("TassoLeg"), {riga("5.00", "1990-01-01")});
        request(0, "15/01/2000", "15/01/2001", "1000");
        ASSERT_EQ(tab0(), before);
        c.change(folder);
        rec().clear();
        request(0, "15/01/2000", "15/01/2001", "1000");
        EXPECT_EQ(rec().log, c.log);
        EXPECT_EQ(window().errImmDati, c.stops);
        EXPECT_EQ(tab0(), c.shown);
    }
}

TEST_F(Window1Istat, ScalaMobileWithoutRowsStopsWithOneSentence)
{
    check(QStringLiteral("rbIndiceSM"));
    request(0, "15/01/1990", "15/01/2001", "1000");
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Non è disponibile alcun indice ISTAT della scala "
                                                         "mobile per la data di decorrenza 15/01/1990.")});
    EXPECT_EQ(tab0(), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(Window1Istat, MaggiorDannoOnTheLegalInterestTab)
{
    check(QStringLiteral("rbMDannoCalc_1"));
    request(1, "15/01/2000", "15/01/2001", "10000");
    // Interest 10.000,00 at 5 % for 366 days = 501,37; revaluation 1.000,00.
    EXPECT_FALSE(window().errImmDati);
    EXPECT_EQ(tab1(), (QStringList{"366", "501,37", "498,63", "11.000,00"}));

    // The scala-mobile index has no rows for 2000: the request stops and the
    // tab keeps the figures above.
    check(QStringLiteral("rbMDannoCalcSM_1"));
    request(1, "15/01/1995", "15/01/2001", "20000");
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(rec().messages.size(), 1);
    EXPECT_EQ(tab1(), (QStringList{"366", "501,37", "498,63", "11.000,00"}));
}

TEST_F(Window1Istat, MaggiorDannoExampleOnTheConventionalInterestTab)
{
    // Capital 10.000,00 at the fixed rate of 6 % for 365 days: interest
    // 600,00; the index goes from 100 to 110 (r = 0,1), so the revaluation is
    // 1.000,00 and the maggior danno 1.000,00 - 600,00 = 400,00.
    folder.writeTable(QStringLiteral("IndiciCV"), {riga("2001", "1", "100"), riga("2002", "1", "110")});
    check(QStringLiteral("rbMDannoCalc_2"));
    set("efTassoFisso", QStringLiteral("6"));
    request(2, "15/01/2001", "15/01/2002", "10000");
    EXPECT_FALSE(window().errImmDati);
    EXPECT_TRUE(rec().log.isEmpty()) << rec().log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ((QStringList{label(QStringLiteral("stGGRitardo_2")), label(QStringLiteral("stTotInter_2")),
                           label(QStringLiteral("stMDanno_2")), label(QStringLiteral("stTotComp_2"))}),
              (QStringList{"365", "600,00", "400,00", "11.000,00"}));
}

TEST_F(Window1Istat, ResultThatIsNotAFiniteNumberStops)
{
    // Indices that are numbers but whose ratio is not: the tab keeps its
    // labels and "Dettaglio" will not open.
    request(0, "15/01/2000", "15/01/2001", "1000");
    ASSERT_FALSE(window().errImmDati);
    const QStringList before = tab0();
    rec().clear();
    folder.writeTable(QStringLiteral("IndiciCV"), {riga("2000", "1", "1e-300"), riga("2001", "1", "1e300")});
    request(0, "15/01/2000", "15/01/2001", "2000");
    EXPECT_TRUE(window().errImmDati);
    EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Il risultato del calcolo non è un numero valido: "
                                                         "controllare gli indici ISTAT e i dati inseriti.")});
    EXPECT_EQ(tab0(), before);
}

TEST_F(Window1Istat, SuppliedDataRevaluation1990To2020AsByHand)
{
    // By hand from data/IndiciCV.csv and data/Racc_CV.csv: January 2020 =
    // 102,7 (base 2015), January 1990 = 103,3 (base 1989); the coefficients
    // dated after 15/01/1990 and not after 15/01/2020 are 1,0009 (01/02/1992),
    // 1,189 (1993), 1,141 (1996), 1,373 (2011) and 1,071 (2016) - the 1,242 of
    // 01/01/1990 opens the base that January 1990 already belongs to.
    //   102,7 / 103,3 x 1,0009 x 1,189 x 1,141 x 1,373 x 1,071 = 1,98512710...
    // Rate 0,9851 to four decimals: 1.000,00 Euro revalue by 985,10.
    folder.copyAllSupplied();
    request(0, "15/01/1990", "15/01/2020", "1000");
    EXPECT_FALSE(window().errImmDati);
    EXPECT_TRUE(rec().log.isEmpty()) << rec().log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tab0(), (QStringList{"1,9851", "985,10", "0", "1.985,10"}));
    EXPECT_DOUBLE_EQ(window().indice1, 102.7);
    EXPECT_DOUBLE_EQ(window().indice2, 103.3);
    EXPECT_NEAR(window().raccord, 1.0009 * 1.189 * 1.141 * 1.373 * 1.071, 1e-12);
}
