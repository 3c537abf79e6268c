// Rate tables that cannot be read, met by every request that reads them: the
// interest tabs, the revaluation with legal interest and "Dettaglio". A table
// that cannot be read is a failure, told once and showing no figure; an empty
// table is not one.
#include "detail/Dettaglio.h"
#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::TempDataFolder;

// What other programs and a failing disk leave in a rate table's file.
enum class Guasto { NessunaTabella, ColonneMancanti, PaginaDanneggiata };

void guasta(TempDataFolder& folder, const QString& tabella, Guasto guasto)
{
    switch (guasto) {
    case Guasto::NessunaTabella:
        // Still a database, holding another table.
        folder.execute(tabella, QStringLiteral("create table Altro (A TEXT); drop table %1")
                                    .arg(tabella).toUtf8().constData());
        break;
    case Guasto::ColonneMancanti:
        // The table is there, with rows, but not the rate's first day.
        folder.execute(tabella, QStringLiteral("drop table %1; create table %1 (TASSO TEXT);"
                                               "insert into %1 values ('2.00')")
                                    .arg(tabella).toUtf8().constData());
        break;
    case Guasto::PaginaDanneggiata:
        // The table's page, right after the schema page: "database disk
        // image is malformed" on the first row read.
        folder.damageByte(tabella, 4096);
        break;
    }
}

// The request that reads the table, as the user makes it.
enum class Richiesta { InteressiLegali, PrimeRate, TassoDiSconto, RivalutazioneConInteressi, Dettaglio };

struct Caso {
    std::string name;
    Guasto guasto;
    bool conFinestraAperta; // damaged while the main window is open, after a good request
    Richiesta richiesta;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.name; }

QString tabellaDi(Richiesta r)
{
    switch (r) {
    case Richiesta::PrimeRate: return QStringLiteral("PRate");
    case Richiesta::TassoDiSconto: return QStringLiteral("TSconto");
    default: return QStringLiteral("TassoLeg");
    }
}

int tabDi(Richiesta r)
{
    switch (r) {
    case Richiesta::RivalutazioneConInteressi: return 0;
    case Richiesta::PrimeRate:
    case Richiesta::TassoDiSconto: return 2;
    default: return 1;
    }
}

class UnreadableRateTable : public testsupport::RecorderTest, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Module1::reset();
        folder.copyAllSuppliedWithPrimeRates();
    }

    void TearDown() override
    {
        delete Dettaglio::existing();
        w.reset();
        Module1::reset();
    }

    void open()
    {
        w = std::make_unique<Window1>();
    }

    void set(const char* field, const QString& text)
    {
        auto* edit = w->ctl<QLineEdit>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->setText(text);
    }

    // The inputs of the request, chosen as the user would.
    void prepare(Richiesta r)
    {
        const int tab = tabDi(r);
        w->ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(tab);
        if (tab == 2)
            w->ctl<QComboBox>(QStringLiteral("pmTassoInt"))->setCurrentIndex(r == Richiesta::PrimeRate ? 1 : 2);
        if (tab == 0)
            w->findChild<QAbstractButton*>(QStringLiteral("rbIntLegCalc"))->click();
        // Every table has a rate above zero in 2023.
        set("efDataDecor", QStringLiteral("31/12/2022"));
        set("efDataScad", QStringLiteral("31/12/2023"));
        set("efCapitale", QStringLiteral("10.000,00"));
    }

    void push(Richiesta r)
    {
        const char* button = r == Richiesta::Dettaglio ? "btDettaglio" : "btCalcolo";
        QTest::mouseClick(w->ctl<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // Every figure the request's tab shows.
    QStringList figures(Richiesta r) const
    {
        QStringList names;
        if (tabDi(r) == 0) {
            names = {"stCoeff", "stRivalut1", "stIntLeg1", "stTotComp_0"};
        } else {
            const QString n = QString::number(tabDi(r));
            for (const char* set : {"stGGRitardo_", "stTotInter_", "stMDanno_", "stTotComp_"})
                names << QString::fromLatin1(set) + n;
        }
        QStringList out;
        for (const QString& name : names) {
            const auto* l = w->findChild<QLabel*>(name);
            out << (l ? l->text() : QStringLiteral("<missing>"));
        }
        return out;
    }

    TempDataFolder folder;
    std::unique_ptr<Window1> w;
};

// Mended: each of these gave 0,00 interest without a word (the revaluation
// since its legal rates are read per request, "Dettaglio" opening a list of
// zero-interest rows). The request now tells it as a file that cannot be
// opened, once, and stops as on its other failures: the tab keeps what it
// showed, and no detail opens.
TEST_P(UnreadableRateTable, IsToldOnceAndShowsNoFigure)
{
    const Caso& c = GetParam();
    const QString tabella = tabellaDi(c.richiesta);
    const QStringList told = {QStringLiteral("BEEP"),
                              QStringLiteral("MSG: Non riesco ad aprire il database ") + tabella + QStringLiteral(".")};

    QStringList before;
    if (c.conFinestraAperta) {
        open();
        prepare(c.richiesta);
        QTest::mouseClick(w->ctl<QPushButton>(QStringLiteral("btCalcolo")), Qt::LeftButton);
        ASSERT_FALSE(w->errImmDati);
        before = figures(c.richiesta);
        ASSERT_NE(before[tabDi(c.richiesta) == 0 ? 2 : 1], QStringLiteral("0,00"));
        ASSERT_NO_FATAL_FAILURE(guasta(folder, tabella, c.guasto));
    } else {
        ASSERT_NO_FATAL_FAILURE(guasta(folder, tabella, c.guasto));
        rec().clear();
        open();
        // The legal rates are loaded as the window opens, and told of there.
        EXPECT_EQ(rec().log, tabella == QLatin1String("TassoLeg") ? told : QStringList{});
        prepare(c.richiesta);
        before = figures(c.richiesta);
    }

    rec().clear();
    push(c.richiesta);
    EXPECT_EQ(rec().log, told);
    EXPECT_EQ(rec().beeps, 1);
    EXPECT_TRUE(w->errImmDati);
    EXPECT_EQ(figures(c.richiesta), before);
    EXPECT_EQ(Dettaglio::existing(), nullptr);
}

std::vector<Caso> casi()
{
    struct Nome {
        Guasto guasto;
        bool aperta;
        const char* nome;
    };
    const Nome guasti[] = {{Guasto::NessunaTabella, false, "NoSuchTable"},
                           {Guasto::ColonneMancanti, false, "TableLackingItsColumns"},
                           {Guasto::PaginaDanneggiata, false, "PageDamaged"},
                           {Guasto::PaginaDanneggiata, true, "PageDamagedWhileOpen"}};
    struct Lettore {
        Richiesta richiesta;
        const char* nome;
    };
    const Lettore lettori[] = {{Richiesta::InteressiLegali, "InteressiLegali"},
                               {Richiesta::PrimeRate, "ConvenzionaliPrimeRate"},
                               {Richiesta::TassoDiSconto, "ConvenzionaliTassoDiSconto"},
                               {Richiesta::RivalutazioneConInteressi, "RivalutazioneConInteressi"},
                               {Richiesta::Dettaglio, "Dettaglio"}};
    std::vector<Caso> out;
    for (const Nome& g : guasti)
        for (const Lettore& l : lettori)
            out.push_back({std::string(g.nome) + "_" + l.nome, g.guasto, g.aperta, l.richiesta});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryReader, UnreadableRateTable, ::testing::ValuesIn(casi()),
                         [](const auto& info) { return info.param.name; });

} // namespace
