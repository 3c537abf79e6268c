/*
 * Checks the ISTAT index look-ups of three series: cost of living, scala mobile and value of
 * money. Each series has a fixture that writes small index and coefficient tables into a temporary
 * data folder. A look-up gives the index of the end date (indice1), the index of the start date
 * (indice2), the linking factor between them (raccord), and notices for each date that fell back
 * on another month or year; verifica runs caricaIndici and compares all four. Failure tests call
 * caricaIstat, caricaIstatSM and caricaIstatVM directly to check the error text, the beep flag and
 * the notices gathered before the stop, and the last fixture checks the supplied data against hand
 * calculations.
 */
#include "engine/IstatLookup.h"
#include "engine/Revaluation.h"
#include "platform/Format.h"
#include "tests/istat/IstatTestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

using engine::EsitoIstat;
using engine::SerieIstat;
using istattest::avviso;
using istattest::avvisoAnno;
using istattest::data;

namespace {

// Expected error for any index or coefficient file that cannot be opened or read; every test
// expecting it also expects the beep flag.
const QString kNonApro = QStringLiteral("Non riesco ad aprire il database.");

// Months [from, to] of one year, each index = base + month.
void mesi(std::vector<QStringList>& rows, int anno, int da, int a, double base)
{
    for (int m = da; m <= a; ++m)
        rows.push_back({QString::number(anno), QString::number(m), plat::str(base + m)});
}

// Expected outcome of one look-up; avvisi must match in order, not just in content.
struct Caso {
    const char* nome;
    const char* decorrenza;
    const char* scadenza;
    double indice1;
    double indice2;
    double raccord;
    QStringList avvisi;
};

void verifica(const Caso& c, SerieIstat serie)
{
    SCOPED_TRACE(c.nome);
    const EsitoIstat e = engine::caricaIndici(serie, data(c.decorrenza), data(c.scadenza));
    // ASSERT inside this void helper returns from verifica only, so a failed load ends this case
    // while the caller's loop moves on to the next one.
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    EXPECT_DOUBLE_EQ(e.indici->indice1, c.indice1);
    EXPECT_DOUBLE_EQ(e.indici->indice2, c.indice2);
    EXPECT_DOUBLE_EQ(e.indici->raccord, c.raccord);
    EXPECT_EQ(e.avvisi, c.avvisi);
}

} // namespace

// ---------------------------------------------------------------------------
// Cost of living: 2000 from March, 2001 without May and with July stored as
// 0, 2002 up to June. Coefficients 1,5 from 01/01/2001 and 2 from 15/03/2002.

class CostoVita : public istattest::IstatTest {
protected:
    void SetUp() override
    {
        IstatTest::SetUp();
        // Kept apart from SetUp so a test can restore the standard tables before each of its
        // cases.
        scriviTabelle();
    }

    void scriviTabelle()
    {
        // Resulting indices: 2000 March–December 103–112. 2001 January–April 201–204, no May, June
        // 206, July 0, August–December 208–212. 2002 January–June 301–306. Coefficient rows are
        // (value, ISO date).
        std::vector<QStringList> rows;
        mesi(rows, 2000, 3, 12, 100);
        mesi(rows, 2001, 1, 4, 200);
        rows.push_back({QStringLiteral("2001"), QStringLiteral("6"), QStringLiteral("206")});
        rows.push_back({QStringLiteral("2001"), QStringLiteral("7"), QStringLiteral("0.00")});
        mesi(rows, 2001, 8, 12, 200);
        mesi(rows, 2002, 1, 6, 300);
        folder.writeTable(QStringLiteral("IndiciCV"), rows);
        folder.writeTable(QStringLiteral("Racc_CV"), {{QStringLiteral("1.5000"), QStringLiteral("2001-01-01")},
                                                      {QStringLiteral("2.0000"), QStringLiteral("2002-03-15")}});
    }
};

TEST_F(CostoVita, FallbackRulesAndNotices)
{
    // avviso(true, …) is the end date's notice and avviso(false, …) the start date's. Ending
    // 15/09/2002, past June 2002, takes June's 306, and both coefficients lie between the dates,
    // so raccord is 1,5 × 2 = 3. Starting 15/05/2001, a missing May in a middle year, takes that
    // year's December 212; no coefficient lies after the start and up to 15/02/2002, so raccord is
    // 1. The last case shows a coefficient dated on the start date is left out and one dated on
    // the end date is kept.
    const Caso casi[] = {
        {"both months stored", "15/04/2000", "15/02/2001", 202, 104, 1.5, {}},
        {"end after the last stored month", "15/04/2000", "15/09/2002", 306, 104, 3.0,
         {avviso(true, "Giugno 2002")}},
        {"end after the last year", "15/04/2000", "15/03/2005", 306, 104, 3.0, {avviso(true, "Giugno 2002")}},
        {"start before the first year", "15/06/1990", "15/03/2001", 203, 103, 1.5,
         {avviso(false, "Marzo 2000")}},
        {"start in the first year before its first month", "15/01/2000", "15/03/2001", 203, 103, 1.5,
         {avviso(false, "Marzo 2000")}},
        {"missing month of a middle year takes its highest", "15/05/2001", "15/02/2002", 302, 212, 1.0,
         {avviso(false, "Dicembre 2001")}},
        {"a stored 0 counts as missing", "15/07/2001", "15/02/2002", 302, 212, 1.0,
         {avviso(false, "Dicembre 2001")}},
        {"both missing: the end date's notice first", "15/01/2000", "15/12/2002", 306, 103, 3.0,
         {avviso(true, "Giugno 2002"), avviso(false, "Marzo 2000")}},
        {"coefficient on the end date counts, on the start date not", "01/01/2001", "15/03/2002", 303, 201,
         2.0, {}},
    };
    for (const Caso& c : casi)
        verifica(c, SerieIstat::CostoVita);
}

TEST_F(CostoVita, SingleYearTableTakesItsLowestMonthForBothDates)
{
    // Only April–September 2005 (14–19) exist. Both dates fall back to April's 14, the end date
    // included although it lies after September. The 2001 and 2002 coefficients lie outside the
    // span, so raccord is 1.
    std::vector<QStringList> rows;
    mesi(rows, 2005, 4, 9, 10);
    folder.writeTable(QStringLiteral("IndiciCV"), rows);
    verifica({"single year", "15/01/2005", "15/12/2005", 14, 14, 1.0,
              {avviso(true, "Aprile 2005"), avviso(false, "Aprile 2005")}},
             SerieIstat::CostoVita);
}

TEST_F(CostoVita, IndexDatabaseMissingStopsWithBeepAndNoNotice)
{
    // Without the index file nothing is looked up, so no notice precedes the error.
    QFile::remove(folder.file(QStringLiteral("IndiciCV.rsd")));
    const EsitoIstat e = engine::caricaIstat(data("15/01/2000"), data("15/12/2002"));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.beep);
    EXPECT_EQ(e.errore, kNonApro);
    EXPECT_TRUE(e.avvisi.isEmpty());
}

TEST_F(CostoVita, CoefficientDatabaseMissingStopsAfterTheEndDateNotice)
{
    // The end date's June 2002 notice is kept, but the start date's March 2000 notice, which these
    // dates give when both files exist, never comes. The request therefore stops between the two
    // dates' look-ups.
    QFile::remove(folder.file(QStringLiteral("Racc_CV.rsd")));
    const EsitoIstat e = engine::caricaIstat(data("15/01/2000"), data("15/12/2002"));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.beep);
    EXPECT_EQ(e.errore, kNonApro);
    EXPECT_EQ(e.avvisi, QStringList{avviso(true, "Giugno 2002")});
}

TEST_F(CostoVita, NoIndexAtAllStopsWithOneSentence)
{
    struct Riga {
        const char* nome;
        std::vector<QStringList> indici;
        const char* decorrenza;
        const char* scadenza;
        const char* errore;
        QStringList avvisi;
    };
    // Missing data, unlike a missing file, stops without a beep and names the date that failed. In
    // the second case 2001 lies inside 2000–2003 but has no rows, and in the third a replacement
    // month holding 0 counts as missing. In the last case the start date fails although February
    // 2000 holds 101, so its fallback does not reach that month.
    const Riga righe[] = {
        {"empty table", {}, "15/01/2001", "15/02/2002",
         "Non è disponibile alcun indice ISTAT del costo della vita per la data di scadenza 15/02/2002.", {}},
        {"fallback year without rows",
         {{"2000", "1", "100"}, {"2000", "2", "101"}, {"2003", "1", "130"}},
         "15/01/2000", "15/06/2001",
         "Non è disponibile alcun indice ISTAT del costo della vita per la data di scadenza 15/06/2001.", {}},
        {"replacement month stored as 0",
         {{"2000", "1", "100"}, {"2000", "2", "101"}, {"2001", "1", "110"}, {"2001", "2", "0"}},
         "15/01/2000", "15/06/2001",
         "Non è disponibile alcun indice ISTAT del costo della vita per la data di scadenza 15/06/2001.", {}},
        {"start date fails after the end date's notice",
         {{"2000", "1", "0"}, {"2000", "2", "101"}, {"2001", "1", "110"}},
         "15/03/2000", "15/06/2001",
         "Non è disponibile alcun indice ISTAT del costo della vita per la data di decorrenza 15/03/2000.",
         {avviso(true, "Gennaio 2001")}},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.nome);
        folder.writeTable(QStringLiteral("IndiciCV"), r.indici);
        const EsitoIstat e = engine::caricaIstat(data(r.decorrenza), data(r.scadenza));
        EXPECT_FALSE(e.ok());
        EXPECT_FALSE(e.beep);
        EXPECT_EQ(e.errore, QString::fromUtf8(r.errore));
        EXPECT_EQ(e.avvisi, r.avvisi);
    }
}

TEST_F(CostoVita, DamagedFilesStopTheRequest)
{
    // A coefficient of 0 would make the coefficient 0 and the revaluation
    // minus the capital.
    folder.writeTable(QStringLiteral("Racc_CV"), {{QStringLiteral("0"), QStringLiteral("2001-01-01")}});
    EsitoIstat e = engine::caricaIstat(data("15/04/2000"), data("15/02/2001"));
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.errore, QStringLiteral("Il database Racc_CV contiene un coefficiente di raccordo non valido."));

    // A file that opens but holds another table: nothing can be read from it.
    folder.writeTable(QStringLiteral("TassoLeg"), {{QStringLiteral("5.00"), QStringLiteral("2000-01-01")}});
    QFile::remove(folder.file(QStringLiteral("IndiciCV.rsd")));
    // A file holding another table is reported exactly as a missing file: beep and the same
    // message.
    ASSERT_TRUE(QFile::rename(folder.file(QStringLiteral("TassoLeg.rsd")),
                              folder.file(QStringLiteral("IndiciCV.rsd"))));
    e = engine::caricaIstat(data("15/04/2000"), data("15/02/2001"));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.beep);
    EXPECT_EQ(e.errore, kNonApro);
}

TEST_F(CostoVita, LinkingFactorBeyondTheDoubleRangeStops)
{
    // Each coefficient is a number, their product is not.
    folder.writeTable(QStringLiteral("Racc_CV"), {{QStringLiteral("1e200"), QStringLiteral("2001-01-01")},
                                                  {QStringLiteral("1e200"), QStringLiteral("2001-01-02")}});
    // 1e200 × 1e200 = 1e400 exceeds the largest double, about 1,8e308. Both coefficients are dated
    // between the two dates, so both enter the product, and this stop has no beep.
    const EsitoIstat e = engine::caricaIstat(data("15/04/2000"), data("15/02/2001"));
    EXPECT_FALSE(e.ok());
    EXPECT_FALSE(e.beep);
    EXPECT_EQ(e.errore, QStringLiteral("Il fattore di raccordo tra le due date non è un numero valido: "
                                       "controllare i coefficienti di raccordo."));
}

// A database tool may leave rows whose year or month no look-up can find
// ("2003a", month 13), and a file whose columns are declared TEXT, where
// "10" sorts before "9". Such rows are no month of the series: they neither
// end it nor begin it, and the first and last months are those by number.
TEST_F(CostoVita, FallbackPassesOverRowsThatNameNoMonth)
{
    struct Riga {
        bool colonneTesto;
        const char* sql;
        Caso caso;
    };
    // Each row first rebuilds the standard tables, then may copy them into TEXT columns and add
    // one bad row; the expectations are those of FallbackRulesAndNotices. '2003a' and month 13
    // must not count as the last month, and '1999a' must not count as the first. With text months,
    // December must stay the highest month of 2001, although "9" sorts after "12".
    const Riga righe[] = {
        {false, "insert into IndiciCV values ('2003a', 1, '500', '');",
         {"a year with a letter after the last", "15/04/2000", "15/03/2005", 306, 104, 3.0,
          {avviso(true, "Giugno 2002")}}},
        {false, "insert into IndiciCV values (2002, 13, '999', '');",
         {"month 13 in the last year", "15/04/2000", "15/09/2002", 306, 104, 3.0,
          {avviso(true, "Giugno 2002")}}},
        {true, "insert into IndiciCV values ('1999a', '12', '50', '');",
         {"a year with a letter before the first", "15/06/1990", "15/03/2001", 203, 103, 1.5,
          {avviso(false, "Marzo 2000")}}},
        {true, "",
         {"months stored as texts: the highest of a middle year", "15/05/2001", "15/02/2002", 302,
          212, 1.0, {avviso(false, "Dicembre 2001")}}},
    };
    for (const Riga& r : righe) {
        scriviTabelle();
        // Recreates the table with every column TEXT, keeping its rows, so years and months
        // compare as text.
        if (r.colonneTesto)
            folder.execute(QStringLiteral("IndiciCV"),
                           "create table copia (ANNO TEXT, MESE TEXT, INDICE TEXT, USER TEXT);"
                           "insert into copia select ANNO,MESE,INDICE,USER from IndiciCV;"
                           "drop table IndiciCV;"
                           "alter table copia rename to IndiciCV;");
        // An empty statement means the case tests the TEXT columns alone.
        if (*r.sql)
            folder.execute(QStringLiteral("IndiciCV"), r.sql);
        verifica(r.caso, SerieIstat::CostoVita);
    }
}

// ---------------------------------------------------------------------------
// Scala mobile: IndiciSM 1996-1997, IndiciCV 1998, 2010 and 2011 up to June;
// Racc_SM without rows, so raccord shows the fixed link factors alone.

class ScalaMobile : public istattest::IstatTest {
protected:
    void SetUp() override
    {
        IstatTest::SetUp();
        std::vector<QStringList> sm;
        // Scala-mobile indices: 1996 at 51–62 and 1997 at 61–72. Cost-of-living indices: 1998 at
        // 101–112, 2010 at 201–212, and 2011 January–June at 301–306. No year from 1999 to 2009 is
        // stored.
        mesi(sm, 1996, 1, 12, 50);
        mesi(sm, 1997, 1, 12, 60);
        folder.writeTable(QStringLiteral("IndiciSM"), sm);
        std::vector<QStringList> cv;
        mesi(cv, 1998, 1, 12, 100);
        mesi(cv, 2010, 1, 12, 200);
        mesi(cv, 2011, 1, 6, 300);
        folder.writeTable(QStringLiteral("IndiciCV"), cv);
        folder.writeTable(QStringLiteral("Racc_SM"), {});
    }
};

TEST_F(ScalaMobile, FixedLinkFactorsOfEachPairOfDates)
{
    // The expectations assume two fixed factors: 2,3411 links dates up to 1997 to dates from 1998
    // on, and 1,373 links up-to-2010 dates to later ones. A span crossing both multiplies them:
    // 15/03/1997 → 15/03/2011 gives 303 over 63 with raccord 2,3411 × 1,373.
    const double sm = 2.3411;
    const double base95 = 1.373;
    const Caso casi[] = {
        {"both up to 1997: the factors cancel", "15/03/1996", "15/06/1997", 66, 53, 1.0, {}},
        {"up to 1997 -> 1998..2010", "15/03/1997", "15/03/1998", 103, 63, (sm * base95) / base95, {}},
        {"up to 1997 -> after 2010", "15/03/1997", "15/03/2011", 303, 63, sm * base95, {}},
        {"both 1998..2010", "15/03/1998", "15/03/2010", 203, 103, 1.0, {}},
        {"1998..2010 -> after 2010", "15/03/2010", "15/03/2011", 303, 203, base95, {}},
        {"both after 2010", "15/01/2011", "15/03/2011", 303, 301, 1.0, {}},
        {"31/12/1997 -> 01/01/1998 joins the two tables", "31/12/1997", "01/01/1998", 101, 72,
         (sm * base95) / base95, {}},
        {"31/12/2010 -> 01/01/2011 earns 1,373 only", "31/12/2010", "01/01/2011", 301, 212, base95, {}},
    };
    for (const Caso& c : casi)
        verifica(c, SerieIstat::ScalaMobile);
}

TEST_F(ScalaMobile, FallbackSpansBothTables)
{
    // Fallbacks cross tables. A start in 1990 takes January 1996 (51) from IndiciSM while the end
    // reads IndiciCV, and an end in October 2011 takes June 2011 (306).
    const Caso casi[] = {
        {"start before the first scala-mobile year", "15/03/1990", "15/03/1998", 103, 51,
         (2.3411 * 1.373) / 1.373, {avviso(false, "Gennaio 1996")}},
        {"end after the last cost-of-living month", "15/03/2011", "15/10/2011", 306, 303, 1.0,
         {avviso(true, "Giugno 2011")}},
    };
    for (const Caso& c : casi)
        verifica(c, SerieIstat::ScalaMobile);
}

TEST_F(ScalaMobile, CoefficientsOfRaccSmJoinTheFixedFactors)
{
    // Racc_SM coefficients multiply in as Racc_CV's do: 1,0710, dated 01/03/2011, lies after
    // 15/01/2011 and up to 15/03/2011, and no fixed factor applies after 2010.
    folder.writeTable(QStringLiteral("Racc_SM"), {{QStringLiteral("1.0710"), QStringLiteral("2011-03-01")}});
    verifica({"coefficient between the dates", "15/01/2011", "15/03/2011", 303, 301, 1.071, {}},
             SerieIstat::ScalaMobile);
}

TEST_F(ScalaMobile, YearWithoutRowsInEitherTableStops)
{
    // A year inside the span of the two tables but in neither: no month to take.
    const EsitoIstat e = engine::caricaIstatSM(data("15/03/2005"), data("15/03/2010"));
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(e.errore, QStringLiteral("Non è disponibile alcun indice ISTAT della scala mobile per la data di "
                                       "decorrenza 15/03/2005."));
}

TEST_F(ScalaMobile, MissingScalaMobileDatabaseStops)
{
    // Both dates fall in 2010–2011, which are read from IndiciCV, yet a missing IndiciSM file
    // still stops with a beep and no notice.
    QFile::remove(folder.file(QStringLiteral("IndiciSM.rsd")));
    const EsitoIstat e = engine::caricaIstatSM(data("15/03/2010"), data("15/03/2011"));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.beep);
    EXPECT_EQ(e.errore, kNonApro);
    EXPECT_TRUE(e.avvisi.isEmpty());
}

// ---------------------------------------------------------------------------
// Value of money: 2000 100, 2001 110, 2002 stored as 0, 2003 missing,
// 2004 140, 2005 150.

class ValoreMoneta : public istattest::IstatTest {
protected:
    void SetUp() override
    {
        IstatTest::SetUp();
        // Yearly rows of (year, index); 2003 is absent and 2002 holds 0.
        folder.writeTable(QStringLiteral("IndiciVM"), {{QStringLiteral("2000"), QStringLiteral("100.00")},
                                                       {QStringLiteral("2001"), QStringLiteral("110.00")},
                                                       {QStringLiteral("2002"), QStringLiteral("0.00")},
                                                       {QStringLiteral("2004"), QStringLiteral("140.00")},
                                                       {QStringLiteral("2005"), QStringLiteral("150.00")}});
    }
};

TEST_F(ValoreMoneta, FallbackRulesAndNotices)
{
    // Unlike the monthly series, a missing year inside the table takes no neighbour. An end in
    // 2003 takes the last year, 2005 (150), and a start in 2003 or in the zero year 2002 takes the
    // first year, 2000 (100). Notices name only the year.
    const Caso casi[] = {
        {"both years stored", "15/03/2000", "15/03/2004", 140, 100, 1.0, {}},
        {"end after the last year takes the last", "15/03/2000", "15/03/2010", 150, 100, 1.0,
         {avvisoAnno(true, "2005")}},
        {"end in a missing year inside still takes the last", "15/03/2000", "15/03/2003", 150, 100, 1.0,
         {avvisoAnno(true, "2005")}},
        {"start before the first year takes the first", "15/03/1990", "15/03/2001", 110, 100, 1.0,
         {avvisoAnno(false, "2000")}},
        {"start in a missing year inside takes the first", "15/03/2003", "15/03/2004", 140, 100, 1.0,
         {avvisoAnno(false, "2000")}},
        {"start in a year stored as 0 takes the first", "15/03/2002", "15/03/2004", 140, 100, 1.0,
         {avvisoAnno(false, "2000")}},
        {"both after the last year: coefficient 1", "15/03/2007", "15/03/2008", 150, 150, 1.0,
         {avvisoAnno(true, "2005"), avvisoAnno(false, "2005")}},
    };
    for (const Caso& c : casi)
        verifica(c, SerieIstat::ValoreMoneta);
}

// A year that no look-up can find is not the table's last year.
TEST_F(ValoreMoneta, AYearWithALetterIsNotTheLastYear)
{
    // As text, '2030a' sorts after '2005', yet 2005 must stay the last year.
    folder.execute(QStringLiteral("IndiciVM"), "insert into IndiciVM values ('2030a', '500');");
    verifica({"end after the last year", "15/03/2000", "15/03/2010", 150, 100, 1.0,
              {avvisoAnno(true, "2005")}},
             SerieIstat::ValoreMoneta);
}

TEST_F(ValoreMoneta, EmptyOrMissingTableStops)
{
    // An empty table is missing data: no beep, a failure on the end date and no notice. The
    // missing file below beeps instead.
    folder.writeTable(QStringLiteral("IndiciVM"), {});
    EsitoIstat e = engine::caricaIstatVM(data("15/03/2000"), data("15/03/2004"));
    EXPECT_FALSE(e.ok());
    EXPECT_FALSE(e.beep);
    EXPECT_EQ(e.errore, QStringLiteral("Non è disponibile alcun indice ISTAT del valore della moneta per la data "
                                       "di scadenza 15/03/2004."));
    EXPECT_TRUE(e.avvisi.isEmpty());

    QFile::remove(folder.file(QStringLiteral("IndiciVM.rsd")));
    e = engine::caricaIstatVM(data("15/03/2000"), data("15/03/2004"));
    EXPECT_FALSE(e.ok());
    EXPECT_TRUE(e.beep);
    EXPECT_EQ(e.errore, kNonApro);
}

// ---------------------------------------------------------------------------
// The supplied ISTAT data.

class DatiForniti : public istattest::IstatTest {
protected:
    void SetUp() override
    {
        IstatTest::SetUp();
        // Copies the supplied data files into the temporary folder, so these expectations rest on
        // their contents.
        folder.copyAllSupplied();
    }
};

TEST_F(DatiForniti, FoiAcrossTheBaseChangeOf2011)
{
    // December 2010 = 138,4 (base 1995), January 2011 = 101,2 (base 2010),
    // linking coefficient 1,373: ISTAT publishes a change of +0,3957 %.
    const EsitoIstat e = engine::caricaIstat(data("15/12/2010"), data("15/01/2011"));
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    EXPECT_DOUBLE_EQ(e.indici->indice1, 101.2);
    EXPECT_DOUBLE_EQ(e.indici->indice2, 138.4);
    EXPECT_NEAR(e.indici->raccord, 1.373, 1e-12);
    EXPECT_TRUE(e.avvisi.isEmpty());
    // 101,2 × 1,373 / 138,4 − 1 = 0,0039566…, times 100 and shown with four decimals, gives
    // 0,3957. tassoRivalutazione gives the coefficient minus 1, as the + 1.0 in the next test
    // shows.
    EXPECT_EQ(plat::format(engine::tassoRivalutazione(*e.indici) * 100.0, engine::kFormatoCoefficiente),
              QStringLiteral("0,3957"));
}

TEST_F(DatiForniti, CostOfLivingRevaluation1990To2020MatchesTheHandCalculation)
{
    // By hand from data/IndiciCV.csv and data/Racc_CV.csv:
    //   January 2020 = 102,7 (base 2015), January 1990 = 103,3 (base 1989);
    //   coefficients dated after 15/01/1990 and up to 15/01/2020:
    //   1,0009 (02/1992) x 1,189 (1993) x 1,141 (1996) x 1,373 (2011) x 1,071 (2016);
    //   (1990-01-01's 1,242 starts the 1989 base the January 1990 index is in.)
    //   102,7 / 103,3 x 1,0009 x 1,189 x 1,141 x 1,373 x 1,071 = 1,98512710...
    // Coefficient 1,9851; 1.000,00 Euro revalue by 985,10 to 1.985,10.
    const double aMano = 102.7 / 103.3 * 1.0009 * 1.189 * 1.141 * 1.373 * 1.071;
    const EsitoIstat e = engine::caricaIstat(data("15/01/1990"), data("15/01/2020"));
    ASSERT_TRUE(e.ok()) << e.errore.toStdString();
    EXPECT_NEAR(engine::tassoRivalutazione(*e.indici) + 1.0, aMano, 1e-12);

    // The signed Euro pattern gives the revaluation two decimals, while the coefficient text shows
    // four.
    const auto r = engine::calcolaRivalutazione(1000.0, *e.indici, std::nullopt, "-###,###.00");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->coefficiente, QStringLiteral("1,9851"));
    EXPECT_EQ(r->rivalutazione, QStringLiteral("985,10"));
    // The expected total is the capital plus the revaluation: 1.000,00 + 985,10.
    EXPECT_EQ(engine::totaleRivalutazione(1000.0, r->rivalutazione, QStringLiteral("0"), "-###,###.00"),
              QStringLiteral("1.985,10"));
}

TEST_F(DatiForniti, IstatWorkedExamplesOfTheLinkingCoefficients)
{
    // ISTAT's own examples: January 2009 -> January 2026 = 1,336 and
    // January 1991 -> January 2026 = 2,212 at three decimals (they round
    // 1,3355 and 2,2125 up).
    struct Riga {
        const char* decorrenza;
        const char* coefficiente;
    };
    // Each start date's coefficient at four decimals, with the end fixed at 15/01/2026.
    for (const Riga& r : {Riga{"15/01/2009", "1,3355"}, Riga{"15/01/1991", "2,2125"}}) {
        SCOPED_TRACE(r.decorrenza);
        const EsitoIstat e = engine::caricaIstat(data(r.decorrenza), data("15/01/2026"));
        ASSERT_TRUE(e.ok()) << e.errore.toStdString();
        EXPECT_EQ(plat::format(engine::tassoRivalutazione(*e.indici) + 1.0, engine::kFormatoCoefficiente),
                  QString::fromLatin1(r.coefficiente));
    }
}

TEST_F(DatiForniti, ScalaMobileAfter1997FollowsTheCostOfLiving)
{
    // From 1998 the scala-mobile look-up reads IndiciCV and covers the 2011
    // base change with its fixed 1,373, Racc_SM the later ones.
    for (const char* decorrenza : {"15/05/2005", "15/05/2012"}) {
        SCOPED_TRACE(decorrenza);
        const EsitoIstat cv = engine::caricaIstat(data(decorrenza), data("15/05/2024"));
        // Both look-ups run on the same dates. From 2005 on, the scala-mobile indices must equal
        // the cost-of-living ones, and raccord must agree within 1e-12.
        const EsitoIstat sm = engine::caricaIstatSM(data(decorrenza), data("15/05/2024"));
        ASSERT_TRUE(cv.ok() && sm.ok());
        EXPECT_DOUBLE_EQ(sm.indici->indice1, cv.indici->indice1);
        EXPECT_DOUBLE_EQ(sm.indici->indice2, cv.indici->indice2);
        EXPECT_NEAR(sm.indici->raccord, cv.indici->raccord, 1e-12);
    }
}

TEST_F(DatiForniti, ScalaMobileBefore1998HasNoSuppliedIndex)
{
    // The supplied scala-mobile table has no rows: no month to fall back on.
    const EsitoIstat e = engine::caricaIstatSM(data("15/01/1990"), data("15/01/2020"));
    EXPECT_FALSE(e.ok());
    // The table exists but holds no rows, so the look-up stops without a beep.
    EXPECT_FALSE(e.beep);
    EXPECT_EQ(e.errore, QStringLiteral("Non è disponibile alcun indice ISTAT della scala mobile per la data di "
                                       "decorrenza 15/01/1990."));
    EXPECT_TRUE(e.avvisi.isEmpty());
}
