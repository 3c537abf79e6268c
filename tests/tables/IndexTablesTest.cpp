// The index viewer and the index editor over small fixture files and the
// supplied tables.
#include "tests/tables/TablesFixture.h"

#include "mainwindow/Window1.h"
#include "tables/AggiornIndIstat.h"
#include "tables/VisualIndiciCV.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <functional>
#include <string>

using tablestest::TablesTest;

namespace {

// Table names as the viewer and the editor use them; each lives in a file of the same name with
// ".rsd" added, as the removal and the second connections below show. The names also appear in the
// error messages, so these constants build the expected texts.
const QString kIndici = QStringLiteral("IndiciCV");
const QString kRaccordi = QStringLiteral("Racc_CV");

// Fixture for the viewer. openViewer chooses the series and shows the single viewer; column reads
// one column of a table, top to bottom.
class IndexViewerTest : public TablesTest {
protected:
    VisualIndiciCV* openViewer(const QString& serie)
    {
        // The series is set before the instance is taken and shown, as the "Dati" menu commands
        // do, so the viewer lists the right series. Only "CV" and "SM" are used here.
        Module1::tipoIndici = serie;
        VisualIndiciCV* v = VisualIndiciCV::instance();
        v->show();
        return v;
    }

    // Takes cell `c` of every row through the fixture's row helper; a table with no rows gives an
    // empty list.
    static QStringList column(const QTableWidget* list, int c)
    {
        QStringList cells;
        for (int r = 0; r < list->rowCount(); ++r)
            cells.append(row(list, r).at(c));
        return cells;
    }
};

TEST_F(IndexViewerTest, ShowsTheSuppliedCostOfLivingSeriesByYearAndMonth)
{
    data.copySupplied(kIndici);
    data.copySupplied(kRaccordi);
    VisualIndiciCV* v = openViewer("CV");

    // Layout, modality and texts of the cost-of-living viewer as a user sees it.
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Visualizzazione indici"));
    EXPECT_EQ(v->size(), QSize(660, 484));
    EXPECT_EQ(v->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(v->StaticText1()->text(), QStringLiteral("Indici ISTAT del costo della vita"));
    EXPECT_EQ(v->StaticText2()->text(), QStringLiteral("Coefficienti di raccordo"));
    // StaticText3 is hidden for the cost-of-living series; the scala-mobile test expects it shown,
    // and "Aggiorna" is enabled only here.
    EXPECT_FALSE(v->StaticText3()->isVisible());
    EXPECT_TRUE(v->pbAggiorna()->isEnabled());
    EXPECT_EQ(headings(v->ListBox1()),
              QStringList({" ", "Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set",
                           "Ott", "Nov", "Dic"}));
    EXPECT_EQ(headings(v->ListBox2()), QStringList({"Da", "A", "Coeff."}));

    const QTableWidget* grid = v->ListBox1();
    ASSERT_EQ(grid->rowCount(), 80); // 1947 .. 2026
    // Stored values such as 51.68 are shown with a comma and two decimals, in the month's own
    // column after the year.
    EXPECT_EQ(row(grid, 0).mid(0, 3), QStringList({"1947", "51,68", "52,78"}));
    // August is the last filled month of 2026: its four later months are empty cells, and that is
    // why ultimoMese below is 8.
    EXPECT_EQ(row(grid, 79), QStringList({"2026", "100,40", "100,90", "101,50", "102,50", "102,80",
                                          "102,80", "103,10", "103,70", "", "", "", ""}));
    // The viewer leaves the latest listed month in Module1's globals. The editor opened by
    // "Aggiorna" later proposes the month after it.
    EXPECT_EQ(Module1::ultimoMese, 8);
    EXPECT_EQ(Module1::ultimoAnno, 2026);
    EXPECT_TRUE(v->indiceElencato());

    const QTableWidget* coeff = v->ListBox2();
    ASSERT_EQ(coeff->rowCount(), 12);
    // For the cost-of-living series the "Da" and "A" columns carry the same date; the coefficient
    // is shown with four decimals.
    EXPECT_EQ(row(coeff, 0), QStringList({"01/01/1967", "01/01/1967", "1,2740"}));
    EXPECT_EQ(row(coeff, 6), QStringList({"01/02/1992", "01/02/1992", "1,0009"}));
    EXPECT_EQ(row(coeff, 11), QStringList({"01/01/2026", "01/01/2026", "1,2140"}));
    EXPECT_FALSE(grid->isSortingEnabled());
    EXPECT_FALSE(coeff->isSortingEnabled());
    // A complete pair of supplied files brings no message.
    EXPECT_TRUE(rec().messages.isEmpty());
}

TEST_F(IndexViewerTest, MonthsStandInTheirOwnColumnsAndImpossibleMonthsAreLeftOut)
{
    // Rows are stored out of date order, and two have months 13 and 0, which have no column.
    data.writeTable(kIndici, {
                                 {"2010", "12", "138.4"},
                                 {"2011", "3", "102.5"},
                                 {"2011", "1", "101.2"},
                                 {"2011", "13", "999"},
                                 {"2011", "0", "888"},
                             });
    VisualIndiciCV* v = openViewer("CV");

    const QTableWidget* grid = v->ListBox1();
    // Only two year rows result: December 2010, and January plus March 2011. Month 13 (999) and
    // month 0 (888) appear nowhere.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(row(grid, 0),
              QStringList({"2010", "", "", "", "", "", "", "", "", "", "", "", "138,40"}));
    EXPECT_EQ(row(grid, 1),
              QStringList({"2011", "101,20", "", "102,50", "", "", "", "", "", "", "", "", ""}));
    // The latest month listed, whatever the order the rows are stored in.
    EXPECT_EQ(Module1::ultimoMese, 3);
    EXPECT_EQ(Module1::ultimoAnno, 2011);
    EXPECT_EQ(v->ListBox2()->rowCount(), 0) << "no coefficient file";
}

TEST_F(IndexViewerTest, AYearTextIsBoundNotSplicedIntoTheMonthQuery)
{
    // The second year holds a single quote. It is still listed with its February value, which per
    // the test name needs the year passed to the month query as a bound value.
    data.writeTable(kIndici, {{"2011", "1", "101.2"}, {"20'11", "2", "101.5"}});
    VisualIndiciCV* v = openViewer("CV");
    ASSERT_EQ(v->ListBox1()->rowCount(), 2);
    EXPECT_EQ(row(v->ListBox1(), 1).mid(0, 3), QStringList({"20'11", "", "101,50"}));
}

// Date order, days and months included, wherever a row lies in the file;
// coefficients of one date keep their stored order.
TEST_F(IndexViewerTest, CoefficientsAreListedInDateOrderWithEqualDatesInStoredOrder)
{
    // 1992-06-01 occurs twice, first with 1.5 and then with 1.05. The expected order keeps 1,5000
    // before 1,0500, and 15/06/1992 comes after both.
    data.writeTable(kRaccordi, {
                                   {"1.071", "2016-01-01"},
                                   {"1.5", "1992-06-01"},
                                   {"1.0009", "1992-02-01"},
                                   {"1.242", "1990-01-01"},
                                   {"1.2", "1992-09-01"},
                                   {"1.189", "1993-01-01"},
                                   {"1.05", "1992-06-01"},
                                   {"1.3", "1992-06-15"},
                               });
    VisualIndiciCV* v = openViewer("CV");
    // Column 1 is "A"; for the cost-of-living series it equals "Da".
    EXPECT_EQ(column(v->ListBox2(), 1),
              QStringList({"01/01/1990", "01/02/1992", "01/06/1992", "01/06/1992", "15/06/1992",
                           "01/09/1992", "01/01/1993", "01/01/2016"}));
    EXPECT_EQ(column(v->ListBox2(), 2), QStringList({"1,2420", "1,0009", "1,5000", "1,0500",
                                                     "1,3000", "1,2000", "1,1890", "1,0710"}));
}

TEST_F(IndexViewerTest, ScalaMobileContinuesWithCostOfLivingYearsAndTheFixedLink)
{
    // Scala-mobile indices end with December 1997. The cost-of-living table also holds a 1997 row,
    // which must not give a second 1997 line.
    data.writeTable("IndiciSM", {{"1996", "1", "100"}, {"1997", "12", "105.3"}});
    data.writeTable(kIndici, {{"1997", "1", "1"}, {"1998", "1", "105"}, {"1999", "2", "106"}});
    data.writeTable("Racc_SM", {{"1.5", "1990-01-01"}});
    data.writeTable(kRaccordi, {{"1.3", "1999-01-01"}, {"1.2", "1998-06-01"}, {"1.1", "1996-01-01"}});
    // Worked: the grid runs 1996 and 1997 from IndiciSM, then 1998 and 1999 from IndiciCV, so four
    // rows.
    VisualIndiciCV* v = openViewer("SM");

    EXPECT_EQ(v->StaticText1()->text(), QStringLiteral("Indici ISTAT scala mobile"));
    // Only the scala-mobile viewer shows StaticText3, and its "Aggiorna" is disabled.
    EXPECT_TRUE(v->StaticText3()->isVisible());
    EXPECT_FALSE(v->pbAggiorna()->isEnabled());
    EXPECT_EQ(column(v->ListBox1(), 0), QStringList({"1996", "1997", "1998", "1999"}));
    EXPECT_EQ(row(v->ListBox1(), 3).at(2), QStringLiteral("106,00"));
    // The editor's month comes from the scala-mobile table only.
    EXPECT_EQ(Module1::ultimoMese, 12);
    EXPECT_EQ(Module1::ultimoAnno, 1997);

    const QTableWidget* coeff = v->ListBox2();
    ASSERT_EQ(coeff->rowCount(), 3);
    // First the scala-mobile coefficient, then the fixed link from 01/12/1997 to 01/01/1998, then
    // only the cost-of-living coefficient of 1999. The 1996 and 1998-06-01 rows are not listed.
    EXPECT_EQ(row(coeff, 0), QStringList({"01/01/1990", "01/01/1990", "1,5000"}));
    EXPECT_EQ(row(coeff, 1), QStringList({"01/12/1997", "01/01/1998", "2,3411"}));
    EXPECT_EQ(row(coeff, 2), QStringList({"01/01/1999", "01/01/1999", "1,3000"}));
}

TEST_F(IndexViewerTest, MissingFilesAreToldThenEmptyListsShownAndTheLastMonthKept)
{
    // The globals are set beforehand so the test can show that an empty listing leaves them as
    // they were.
    Module1::ultimoMese = 3;
    Module1::ultimoAnno = 2011;
    VisualIndiciCV* v = openViewer("CV");
    EXPECT_EQ(v->ListBox1()->rowCount(), 0);
    EXPECT_EQ(v->ListBox2()->rowCount(), 0);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(Module1::ultimoMese, 3);
    EXPECT_EQ(Module1::ultimoAnno, 2011);
    // With nothing listed, indiceElencato is false, so the editor has no known month to propose.
    EXPECT_FALSE(v->indiceElencato());
    // One beep and one message per missing file, indices first, then coefficients; the viewer
    // still opens afterwards.
    EXPECT_EQ(rec().log, QStringList({"BEEP", "MSG: Non riesco ad aprire il database IndiciCV.",
                                      "BEEP", "MSG: Non riesco ad aprire il database Racc_CV."}));
}

// Each file that cannot be read is named; what the others hold is still shown.
TEST_F(IndexViewerTest, EachUnreadableFileIsToldAndTheOthersStillListed)
{
    using tablestest::Unreadable;
    // One unreadable table per case, how it is made unreadable, and the rows then expected in each
    // list.
    struct Case {
        const char* serie;
        QString table;
        Unreadable how;
        int gridRows;
        int coefficientRows;
    };
    // Each file holds one row. Worked for "SM": grid rows are 1997 (IndiciSM) and 1999 (IndiciCV),
    // so 2; coefficient rows are the SM coefficient, the fixed link and the 1999 one, so 3. Losing
    // IndiciCV leaves 1 and 3, losing Racc_CV leaves 2 and 2, and losing IndiciSM leaves 1 and 3.
    const Case cases[] = {
        {"CV", kIndici, Unreadable::Damaged, 0, 1},
        {"CV", kIndici, Unreadable::Locked, 0, 1},
        {"CV", kRaccordi, Unreadable::Damaged, 1, 0},
        {"CV", kRaccordi, Unreadable::Locked, 1, 0},
        // Scala mobile: the cost-of-living years and coefficients that follow it.
        {"SM", kIndici, Unreadable::Missing, 1, 3},
        {"SM", kRaccordi, Unreadable::Damaged, 2, 2},
        {"SM", "IndiciSM", Unreadable::Locked, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.serie) + " " + c.table.toStdString() + " "
                     + tablestest::name(c.how));
        // Cleared each round so that the log holds only this case's message.
        rec().clear();
        // All four files are rewritten each round, because the previous round left one of them
        // unreadable.
        data.writeTable(kIndici, {{"1999", "1", "105"}});
        data.writeTable(kRaccordi, {{"1.3", "1999-01-01"}});
        data.writeTable("IndiciSM", {{"1997", "12", "105.3"}});
        data.writeTable("Racc_SM", {{"1.5", "1990-01-01"}});
        // The returned object is kept until the end of the round, while the viewer opens.
        const auto lock = tablestest::makeUnreadable(data, c.table, c.how);
        // A QPointer becomes null if the viewer is deleted, so the check below cannot touch a
        // freed window.
        QPointer<VisualIndiciCV> v = openViewer(c.serie);
        EXPECT_EQ(rec().log, QStringList({"BEEP", "MSG: Non riesco ad aprire il database "
                                                      + c.table + "."}));
        ASSERT_TRUE(v && v->isVisible());
        EXPECT_EQ(v->ListBox1()->rowCount(), c.gridRows);
        EXPECT_EQ(v->ListBox2()->rowCount(), c.coefficientRows);
        v->close();
        // Delivering deferred deletes after the close lets any deleteLater run before the next
        // round takes the instance again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(IndexViewerTest, AggiornaOpensTheEditorOnTheMonthAfterTheLastIndex)
{
    // The last stored month, the caption and date the editor should show, and the globals
    // afterwards.
    struct Case {
        const char* anno;
        const char* mese;
        const char* caption;
        const char* proposal;
        int meseAfter, annoAfter;
    };
    // Worked: March 2011 gives April 2011 with globals unchanged. December 2011 rolls over to
    // January 2012, and the globals become month 0 of 2012.
    const Case cases[] = {
        {"2011", "3", "Inserire l'indice di Aprile 2011", "01/04/2011", 3, 2011},
        {"2011", "12", "Inserire l'indice di Gennaio 2012", "01/01/2012", 0, 2012},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // The earlier 2010 row makes the case's row the latest, whatever the file order.
        data.writeTable(kIndici, {{"2010", "5", "100"}, {c.anno, c.mese, "101"}});
        QPointer<VisualIndiciCV> v = openViewer("CV");
        v->pbAggiorna()->click();
        // The viewer is gone or hidden once the editor is opened.
        EXPECT_FALSE(v && v->isVisible());

        // The editor is found as the one visible window of its type.
        AggiornIndIstat* e = tablestest::visibleWindow<AggiornIndIstat>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->StaticText3()->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(e->efDecorCR()->text(), QString::fromLatin1(c.proposal));
        EXPECT_EQ(Module1::ultimoMese, c.meseAfter);
        EXPECT_EQ(Module1::ultimoAnno, c.annoAfter);
        // "Annulla" ends the round; the deferred deletes are then flushed so the next round gets a
        // fresh editor.
        e->pbAnnulla()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A provisional index corrected with a database tool lies at the end of the
// file, and so does a whole year rewritten that way: the grid still runs by
// year, and the editor proposes the month after the latest stored one, stores
// it once, and then the month after that.
TEST_F(IndexViewerTest, RowsCorrectedWithAnotherToolKeepTheGridAndTheNextMonthInDateOrder)
{
    data.copySupplied(kIndici);
    data.copySupplied(kRaccordi);
    // The July 2026 row is deleted and re-inserted with 103.2, and the whole of 2020 is moved
    // through a temporary table. Both end up at the end of the file.
    correct(kIndici, "delete from IndiciCV where ANNO=2026 and MESE=7;"
                     "insert into IndiciCV values (2026,7,'103.2','');"
                     "create temp table anno as select * from IndiciCV where ANNO=2020;"
                     "delete from IndiciCV where ANNO=2020;"
                     "insert into IndiciCV select * from anno;");
    // The file's last row is now December 2020, so file order no longer matches date order.
    ASSERT_EQ(rows(kIndici, "ANNO,MESE").back(), QStringList({"2020", "12"}));

    QPointer<VisualIndiciCV> v = openViewer("CV");
    QStringList years;
    for (int year = 1947; year <= 2026; ++year)
        years << QString::number(year);
    EXPECT_EQ(column(v->ListBox1(), 0), years);
    // July shows the corrected 103,20; the other months are the supplied values.
    EXPECT_EQ(row(v->ListBox1(), 79), QStringList({"2026", "100,40", "100,90", "101,50", "102,50",
                                                   "102,80", "102,80", "103,20", "103,70", "", "",
                                                   "", ""}));
    EXPECT_EQ(Module1::ultimoMese, 8);
    EXPECT_EQ(Module1::ultimoAnno, 2026);

    for (const char* next : {"Settembre 2026", "Ottobre 2026"}) {
        SCOPED_TRACE(next);
        // The viewer closes on "Aggiorna", so from the second round it is opened again.
        if (!v)
            v = openViewer("CV");
        v->pbAggiorna()->click();
        QPointer<AggiornIndIstat> e = tablestest::visibleWindow<AggiornIndIstat>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->StaticText3()->text(),
                  QStringLiteral("Inserire l'indice di ") + QString::fromLatin1(next));
        e->efNuovoIndice()->setText(QStringLiteral("104,2"));
        rec().clear();
        // One "yes" answers the confirmation question.
        rec().yesNoAnswers = {true};
        e->pbOK()->click();
        // No message means the month was stored without being refused.
        EXPECT_TRUE(rec().messages.isEmpty()) << rec().messages.join('\n').toStdString();
        EXPECT_FALSE(e && e->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<QStringList> stored;
    for (const QStringList& r : rows(kIndici, "ANNO,MESE,INDICE"))
        if (r.at(0) == QLatin1String("2026") && r.at(1).toInt() >= 9)
            stored.push_back(r);
    // "104,2" is stored with a dot and two decimals, once for September and once for October.
    EXPECT_EQ(stored, (std::vector<QStringList>{{"2026", "9", "104.20"}, {"2026", "10", "104.20"}}));
}

// A file made by another tool may hold years and months as texts, which sort
// "10" before "9": the latest month is still the latest by number.
TEST_F(IndexViewerTest, YearsAndMonthsStoredAsTextsAreStillInDateOrder)
{
    // writeTable makes the file; the SQL then swaps in a table whose year and month columns are
    // declared TEXT.
    data.writeTable(kIndici, {});
    correct(kIndici, "drop table IndiciCV;"
                     "create table IndiciCV (ANNO TEXT, MESE TEXT, INDICE TEXT, USER TEXT);"
                     "insert into IndiciCV values ('2010','10','101.0','');"
                     "insert into IndiciCV values ('2010','9','100.5','');"
                     "insert into IndiciCV values ('999','1','50','');"
                     "insert into IndiciCV values ('2009','12','99.0','');");
    VisualIndiciCV* v = openViewer("CV");
    // Years are listed by number: 999, 2009, 2010.
    EXPECT_EQ(column(v->ListBox1(), 0), QStringList({"999", "2009", "2010"}));
    // October wins over September by number, even though '9' is the larger text.
    EXPECT_EQ(Module1::ultimoMese, 10);
    EXPECT_EQ(Module1::ultimoAnno, 2010);
}

// What "Aggiorna" proposes over the table as it is now, and what then
// happens to the index confirmed for it (the messages stay in the recorder).
// `whileAsking` stands for another program that stores while the user reads
// the question.
class IndexSeriesTest : public IndexViewerTest {
protected:
    // Opens the viewer, clicks "Aggiorna" and reads the proposed month by removing the caption
    // prefix. It then types `indice`, arms one "yes" and the hook, and clicks "OK". It returns the
    // proposed month, or an empty string after reporting a failure.
    QString proposeAndConfirm(const QString& indice, std::function<void()> whileAsking = {})
    {
        QPointer<VisualIndiciCV> v = openViewer("CV");
        v->pbAggiorna()->click();
        QPointer<AggiornIndIstat> e = tablestest::visibleWindow<AggiornIndIstat>();
        if (!e) {
            ADD_FAILURE() << "no editor";
            return {};
        }
        const QString proposta =
            e->StaticText3()->text().remove(QStringLiteral("Inserire l'indice di "));
        e->efNuovoIndice()->setText(indice);
        rec().clear();
        rec().yesNoAnswers = {true};
        // The hook runs while the recorder answers the question, which lets another program store
        // between the proposal and the write.
        rec().whileAsking = std::move(whileAsking);
        e->pbOK()->click();
        // The editor stays open exactly when a message was shown. A stored index closes it; a
        // refusal keeps it.
        EXPECT_EQ(e && e->isVisible(), !rec().messages.isEmpty())
            << "the editor closes once the index is stored";
        // Closed here when still open, so the next call opens a fresh editor.
        if (e)
            e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return proposta;
    }

    // IndiciCV with the same rows in columns declared TEXT, as another tool
    // may make it: the years and months are then stored as texts.
    void makeTextColumns()
    {
        // Rebuilt by copy, drop and rename, keeping every row; only the declared column types
        // change.
        correct(kIndici, "create table copia (ANNO TEXT, MESE TEXT, INDICE TEXT, USER TEXT);"
                         "insert into copia select ANNO,MESE,INDICE,USER from IndiciCV;"
                         "drop table IndiciCV;"
                         "alter table copia rename to IndiciCV;");
    }

    // The rows that the editor stored (USER "1"): year and month.
    std::vector<QStringList> storedByTheEditor()
    {
        // The editor writes USER "1", while the fixture and the SQL inserts here leave it empty.
        // That tells the editor's rows apart.
        std::vector<QStringList> stored;
        for (const QStringList& r : rows(kIndici, "ANNO,MESE,USER"))
            if (r.at(2) == QLatin1String("1"))
                stored.push_back(r.mid(0, 2));
        return stored;
    }
};

// A database tool added a row whose year is no number to the supplied table,
// which ends with August 2026. The viewer still lists it, last and as stored,
// so that the user can find it; but it is no month of the series: the editor
// proposes the month after the latest real one, stores it, and then the next.
TEST_F(IndexSeriesTest, ARowWhoseYearIsNoNumberNeitherAdvancesNorJamsTheSeries)
{
    data.copySupplied(kIndici);
    // Added after August 2026, the last supplied month.
    correct(kIndici, "insert into IndiciCV values ('2027a', 1, '110.0', '');");

    QPointer<VisualIndiciCV> v = openViewer("CV");
    // 80 supplied years, 1947 to 2026, plus the odd row.
    ASSERT_EQ(v->ListBox1()->rowCount(), 81);
    EXPECT_EQ(row(v->ListBox1(), 79).mid(0, 10),
              QStringList({"2026", "100,40", "100,90", "101,50", "102,50", "102,80", "102,80",
                           "103,10", "103,70", ""}));
    // The odd row is shown last and as stored, with January 110,00.
    EXPECT_EQ(row(v->ListBox1(), 80).mid(0, 3), QStringList({"2027a", "110,00", ""}));
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const char* next : {"Settembre 2026", "Ottobre 2026"}) {
        SCOPED_TRACE(next);
        // September first; once it is stored, October.
        EXPECT_EQ(proposeAndConfirm(QStringLiteral("104,2")), QString::fromLatin1(next));
        EXPECT_TRUE(rec().messages.isEmpty()) << rec().messages.join('\n').toStdString();
    }
    EXPECT_EQ(storedByTheEditor(), (std::vector<QStringList>{{"2026", "9"}, {"2026", "10"}}));

    // A month that another program stores while the question is open is
    // still a change the editor refuses to write over.
    const QString proposta = proposeAndConfirm(QStringLiteral("105"), [] {
        // A second Database on the same file stands for the other program. It commits November
        // 2026 while the question is open, after the editor proposed November.
        plat::Database other;
        other.setFile(QStringLiteral("IndiciCV.rsd"));
        ASSERT_TRUE(other.connect());
        plat::DatabaseRecord riga;
        riga.column(QStringLiteral("ANNO"), QStringLiteral("2026"));
        riga.column(QStringLiteral("MESE"), QStringLiteral("11"));
        riga.column(QStringLiteral("INDICE"), QStringLiteral("104.90"));
        ASSERT_TRUE(other.insertRecord(kIndici, riga));
        ASSERT_TRUE(other.commit());
    });
    // The proposal was November; the message says November is now the latest stored month and the
    // typed index was not stored.
    EXPECT_EQ(proposta, QStringLiteral("Novembre 2026"));
    EXPECT_EQ(rec().messages,
              QStringList({"Nel frattempo l'archivio degli indici è cambiato: l'ultimo indice "
                           "registrato è ora quello di Novembre 2026. L'indice di Novembre 2026 "
                           "non è stato registrato: riaprire la tabella degli indici per inserire "
                           "quello del mese che segue l'ultimo."}));
    // Only the two earlier months carry USER "1": nothing was written after the other program's
    // row.
    EXPECT_EQ(storedByTheEditor().size(), 2u);
}

// What database tools may leave in the file, in columns declared INTEGER (as
// supplied) or TEXT: only a year and a month in the unpadded digits that the
// program writes and its calculations look up name a month. The viewer's
// proposal and the check made while writing read them alike, so the proposed
// month is stored.
TEST_F(IndexSeriesTest, OddlyStoredYearsAndMonthsAreReadAlikeByTheProposalAndTheWrite)
{
    // Whether the columns are rebuilt as TEXT, the rows inserted, the expected proposal, and the
    // month the editor then stores.
    struct Case {
        const char* name;
        bool textColumns;
        const char* values; // rows added to the supplied table, which ends with August 2026
        const char* proposal;
        const char* storedMonth;
    };
    // The supplied table ends with August 2026. A row read as a real month moves the proposal on:
    // a 2026 September as 9 or '9', in either column type, gives October. Blanks, decimals,
    // letters, month 13, 'x' and '09' do not count, so September stays. Texts '10' and '9'
    // together give November.
    const Case cases[] = {
        {"year with a letter", false, "('2027a', 1, '110.0', '')", "Settembre 2026", "9"},
        {"year with a leading blank", true, "(' 2027', '1', '110.0', '')", "Settembre 2026", "9"},
        {"year with decimals", true, "('2027.0', '1', '110.0', '')", "Settembre 2026", "9"},
        {"month 13", false, "(2026, 13, '110.0', '')", "Settembre 2026", "9"},
        {"month x", false, "(2026, 'x', '110.0', '')", "Settembre 2026", "9"},
        {"month x in text columns", true, "('2026', 'x', '110.0', '')", "Settembre 2026", "9"},
        {"month with a leading zero", true, "('2026', '09', '110.0', '')", "Settembre 2026", "9"},
        {"month as text", false, "(2026, '9', '104.0', '')", "Ottobre 2026", "10"},
        {"month as integer", false, "(2026, 9, '104.0', '')", "Ottobre 2026", "10"},
        {"year and month as texts", true, "('2026', '9', '104.0', '')", "Ottobre 2026", "10"},
        {"integers into text columns", true, "(2026, 9, '104.0', '')", "Ottobre 2026", "10"},
        {"texts that sort 10 before 9", true, "('2026', '10', '104.5', ''), ('2026', '9', '104.0', '')",
         "Novembre 2026", "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from the supplied file again, so storedByTheEditor finds only this
        // round's row.
        data.copySupplied(kIndici);
        if (c.textColumns)
            makeTextColumns();
        // The case's rows are spliced into the insert text as test data.
        correct(kIndici, (std::string("insert into IndiciCV values ") + c.values + ";").c_str());

        // The same rows decide both the proposal and the check made at the write, so the proposed
        // month is stored without a message.
        EXPECT_EQ(proposeAndConfirm(QStringLiteral("105")), QString::fromLatin1(c.proposal));
        EXPECT_TRUE(rec().messages.isEmpty()) << rec().messages.join('\n').toStdString();
        EXPECT_EQ(storedByTheEditor(),
                  (std::vector<QStringList>{{"2026", QString::fromLatin1(c.storedMonth)}}));
    }
}

TEST_F(IndexViewerTest, TheDatiMenuCommandsShowTheViewerOnTheirSeries)
{
    data.copyAllSupplied();
    Window1* w = Window1::instance();
    // The menu command returns true, sets the series to "SM" and shows the viewer on it.
    EXPECT_TRUE(w->_DatiVisualizzazioneindiciISTATscalamobile_Action());
    EXPECT_EQ(Module1::tipoIndici, QStringLiteral("SM"));
    VisualIndiciCV* v = VisualIndiciCV::instance();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->StaticText1()->text(), QStringLiteral("Indici ISTAT scala mobile"));
    // Closed and flushed, so the second command takes the instance again.
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(w->_DatiVisualizzazioneindiciISTATcostovita_Action());
    EXPECT_EQ(Module1::tipoIndici, QStringLiteral("CV"));
    v = VisualIndiciCV::instance();
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->StaticText1()->text(), QStringLiteral("Indici ISTAT del costo della vita"));
}

// ---- Index editor ----

class IndexEditorTest : public TablesTest {
protected:
    void SetUp() override
    {
        // One index for March 2011 and one coefficient from 2011-01-01, matching openEditor's
        // default month.
        TablesTest::SetUp();
        data.writeTable(kIndici, {{"2011", "3", "102.5"}});
        data.writeTable(kRaccordi, {{"1.3730", "2011-01-01"}});
    }

    // The editor as the index viewer leaves it after listing March 2011.
    AggiornIndIstat* openEditor(bool meseNoto = true, int mese = 3, int anno = 2011)
    {
        // The globals as the viewer would have left them. `meseNoto` tells the editor whether an
        // index was listed.
        Module1::ultimoMese = mese;
        Module1::ultimoAnno = anno;
        // The editor reads the globals when its instance is created; openEditor shows it before
        // the tests act.
        AggiornIndIstat* e = AggiornIndIstat::instance(meseNoto);
        e->show();
        return e;
    }
};

TEST_F(IndexEditorTest, OpensOnTheIndexTabWithItsTexts)
{
    AggiornIndIstat* e = openEditor();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Aggiornamento Indici Istat"));
    EXPECT_EQ(e->size(), QSize(410, 353));
    EXPECT_EQ(e->TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(e->TabPanel1()->tabText(0), QStringLiteral("Nuovo indice"));
    EXPECT_EQ(e->TabPanel1()->tabText(1), QStringLiteral("Nuovo coefficiente di raccordo"));
    EXPECT_EQ(e->StaticText3()->text(), QStringLiteral("Inserire l'indice di Aprile 2011"));
    // The date field is already filled with the first day of the proposed month.
    EXPECT_EQ(e->efDecorCR()->text(), QStringLiteral("01/04/2011"));
}

TEST_F(IndexEditorTest, AConfirmedIndexIsAppendedForTheNextMonth)
{
    struct Case {
        int mese, anno;
        const char* question;
        QStringList stored;
    };
    // Worked: March 2011 stores April 2011; December 2011 stores January 2012. The index is stored
    // with a dot, two decimals and USER "1".
    const Case cases[] = {
        {3, 2011, "Indice di Aprile 2011\n104,50\nConfermi?", {"2011", "4", "104.50", "1"}},
        {12, 2011, "Indice di Gennaio 2012\n104,50\nConfermi?", {"2012", "1", "104.50", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        rec().clear();
        // The table as the viewer listed it: its last index is the globals' month.
        data.writeTable(kIndici, {{QString::number(c.anno), QString::number(c.mese), "102.5"}});
        QPointer<AggiornIndIstat> e = openEditor(true, c.mese, c.anno);
        e->efNuovoIndice()->setText("104,5");
        // Leaving the field reformats it to two decimals.
        leave(e->efNuovoIndice());
        EXPECT_EQ(e->efNuovoIndice()->text(), QStringLiteral("104,50"));
        rec().yesNoAnswers = {true};
        e->pbOK()->click();
        // One question, captioned "Messaggio", naming the month and the value; the recorder
        // answers it with the prepared "yes".
        EXPECT_EQ(rec().log,
                  QStringList({QStringLiteral("ASK: Messaggio|") + QString::fromLatin1(c.question)}));
        EXPECT_EQ(rows(kIndici, "ANNO,MESE,INDICE,USER").back(), c.stored);
        // The table's one row plus the new one.
        EXPECT_EQ(rows(kIndici).size(), 2u);
        EXPECT_FALSE(e && e->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The coefficient file gained nothing.
    EXPECT_EQ(rows(kRaccordi).size(), 1u);
}

TEST_F(IndexEditorTest, AConfirmedCoefficientIsAppendedWithItsDate)
{
    struct Case {
        const char* typed;
        const char* shown;
        const char* date;
        const char* question;
        QStringList stored;
    };
    // The coefficient is shown and stored with four decimals; the date goes from dd/MM/yyyy to
    // yyyy-MM-dd, and the month is named in the question.
    const Case cases[] = {
        {"1,071", "1,0710", "15/06/2012",
         "Coefficiente di raccordo 1,0710\nDecorrenza: 15 Giugno 2012\nConfermi?",
         {"1.0710", "2012-06-15", "1"}},
        // A coefficient below 1 is as valid as any other.
        {"0,95", "0,9500", "01/01/2027",
         "Coefficiente di raccordo 0,9500\nDecorrenza: 01 Gennaio 2027\nConfermi?",
         {"0.9500", "2027-01-01", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        rec().clear();
        QPointer<AggiornIndIstat> e = openEditor();
        // The coefficient tab decides what "OK" writes.
        e->TabPanel1()->setCurrentIndex(1);
        e->efCoeffRacc()->setText(c.typed);
        leave(e->efCoeffRacc());
        EXPECT_EQ(e->efCoeffRacc()->text(), QString::fromLatin1(c.shown));
        e->efDecorCR()->setText(c.date);
        e->efNuovoIndice()->setText("999"); // on the tab not shown: ignored
        rec().yesNoAnswers = {true};
        e->pbOK()->click();
        EXPECT_EQ(rec().log,
                  QStringList({QStringLiteral("ASK: Messaggio|") + QString::fromLatin1(c.question)}));
        EXPECT_EQ(rows(kRaccordi).back(), c.stored);
        EXPECT_FALSE(e && e->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The index typed on the other tab was not stored.
    EXPECT_EQ(rows(kIndici).size(), 1u) << "the index tab wrote nothing";
}

// The focus is often already in the date when the user clicks it: entered
// by Tab, after "OK" refused by Return, back from another window.
TEST_F(IndexEditorTest, ADateTypedAfterAClickInTheFocusedDateReplacesItWhole)
{
    AggiornIndIstat* e = openEditor();
    e->TabPanel1()->setCurrentIndex(1);
    // The fixture's shared check runs on this dialog's date and coefficient fields with this
    // dialog's refusal text.
    expectATypedDateReplacesTheWholeDateAfterAClick(e, e->efDecorCR(), e->efCoeffRacc(),
                                                    QStringLiteral("Nessun dato valido inserito"));
}

TEST_F(IndexEditorTest, RefusesInvalidValuesAndDatesAndKeepsTheDialogOpen)
{
    const QString noData = QStringLiteral("Nessun dato valido inserito");
    const QString badDate = QStringLiteral("Data errata");
    struct Case {
        const char* name;
        int tab;
        const char* value;
        const char* date;
        QString message;
    };
    // The value is checked before the date: an empty coefficient with day 32 gets "Nessun dato
    // valido inserito", not "Data errata". The index tab ignores the empty date.
    const Case cases[] = {
        {"empty index", 0, "", "", noData},
        {"zero index", 0, "0", "", noData},
        {"zero index with decimals", 0, "0,00", "", noData},
        {"comma alone", 0, ",", "", noData},
        {"empty coefficient and a bad date", 1, "", "32/01/2012", noData},
        {"zero coefficient", 1, "0,0000", "01/01/2012", noData},
        {"day 32", 1, "1,2", "32/01/2012", badDate},
        {"month 13", 1, "1,2", "01/13/2012", badDate},
        {"month 0", 1, "1,2", "01/00/2012", badDate},
        {"empty date", 1, "1,2", "", badDate},
    };
    // Snapshots of both files; equal bytes at the end show that no case wrote anything.
    const QByteArray indici = bytes(kIndici);
    const QByteArray raccordi = bytes(kRaccordi);
    // One editor serves every case, since each refusal keeps it open.
    AggiornIndIstat* e = openEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec().clear();
        rec().yesNoAnswers = {true};
        e->TabPanel1()->setCurrentIndex(c.tab);
        (c.tab == 0 ? e->efNuovoIndice() : e->efCoeffRacc())->setText(c.value);
        e->efDecorCR()->setText(c.date);
        e->pbOK()->click();
        // A refusal is a single message, with no question asked.
        EXPECT_EQ(rec().log, QStringList({QStringLiteral("MSG: ") + c.message}));
        EXPECT_TRUE(e->isVisible());
    }
    EXPECT_EQ(bytes(kIndici), indici);
    EXPECT_EQ(bytes(kRaccordi), raccordi);
}

TEST_F(IndexEditorTest, NoLeavesTheDialogOpenAndWritesNothing)
{
    const QByteArray before = bytes(kIndici);
    AggiornIndIstat* e = openEditor();
    e->efNuovoIndice()->setText("104,5");
    // "No" to the confirmation.
    rec().yesNoAnswers = {false};
    e->pbOK()->click();
    // The only entry is the question itself.
    EXPECT_EQ(rec().log.size(), 1);
    EXPECT_TRUE(e->isVisible());
    // The text keeps what was typed, since the field was never left to reformat it.
    EXPECT_EQ(e->efNuovoIndice()->text(), QStringLiteral("104,5"));
    EXPECT_EQ(bytes(kIndici), before);
}

TEST_F(IndexEditorTest, WithoutAListedIndexNoIndexIsWrittenForAGuessedMonth)
{
    struct Case {
        const char* name;
        bool meseNoto;
        int mese, anno;
    };
    // A rate viewer's month with meseNoto false, nothing since start, and year 0 even with
    // meseNoto true: in each case no month is known.
    const Case cases[] = {
        // The index viewer listed nothing; the globals hold a rate viewer's month.
        {"month of a rate viewer", false, 6, 2013},
        {"nothing listed since start", false, 0, 0},
        {"year 0", true, 0, 0},
    };
    const QByteArray before = bytes(kIndici);
    // A new year each round, 2031 onward, so no coefficient shares a date with an earlier one and
    // no extra question about a stored date is asked.
    int anno = 2030;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++anno;
        rec().clear();
        QPointer<AggiornIndIstat> e = openEditor(c.meseNoto, c.mese, c.anno);
        EXPECT_EQ(e->StaticText3()->text(), QStringLiteral("Mese del nuovo indice sconosciuto"));
        // Without a month the date field holds only its separators.
        EXPECT_EQ(e->efDecorCR()->text(), QStringLiteral("//"));
        e->efNuovoIndice()->setText("104,5");
        rec().yesNoAnswers = {true};
        e->pbOK()->click();
        // The index is refused before any question; the file is left unchanged.
        EXPECT_EQ(rec().log, QStringList({"MSG: Nessun indice elencato: non è possibile stabilire "
                                          "il mese del nuovo indice."}));
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(bytes(kIndici), before);

        // A coefficient needs no month of the series.
        e->TabPanel1()->setCurrentIndex(1);
        e->efCoeffRacc()->setText("1,2");
        e->efDecorCR()->setText(QStringLiteral("01/01/%1").arg(anno));
        rec().yesNoAnswers = {true};
        e->pbOK()->click();
        // The coefficient is stored with four decimals, its date and USER "1".
        EXPECT_EQ(rows(kRaccordi).back(),
                  QStringList({"1.2000", QStringLiteral("%1-01-01").arg(anno), "1"}));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(IndexEditorTest, FilesThatCannotBeOpenedOrWrittenAreReportedAndNothingIsLost)
{
    struct Case {
        const char* name;
        int tab;
        QString table;
        bool missing;
        QString message;
    };
    // A missing file cannot be opened; a read-only one opens but the write fails. Each case
    // reports its own text.
    const Case cases[] = {
        {"missing index file", 0, kIndici, true, "Non riesco ad aprire il database IndiciCV."},
        {"missing coefficient file", 1, kRaccordi, true,
         "Non riesco ad aprire il database Racc_CV."},
        {"read-only index file", 0, kIndici, false,
         "Non riesco a scrivere nel database IndiciCV: il dato non è stato registrato."},
        {"read-only coefficient file", 1, kRaccordi, false,
         "Non riesco a scrivere nel database Racc_CV: il dato non è stato registrato."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec().clear();
        // Removing the file makes "missing"; otherwise the table is rewritten, which also restores
        // a file removed in an earlier round.
        if (c.missing)
            QFile::remove(data.file(c.table + ".rsd"));
        else
            data.writeTable(c.table, c.tab == 0 ? std::vector<QStringList>{{"2011", "3", "102.5"}}
                                                : std::vector<QStringList>{{"1.3730", "2011-01-01"}});
        // Snapshot of the very table the case targets.
        const QByteArray before = bytes(c.table);
        QPointer<AggiornIndIstat> e = openEditor();
        e->TabPanel1()->setCurrentIndex(c.tab);
        e->efNuovoIndice()->setText("104,5");
        // Both tabs are filled, so the case's tab alone decides which file is tried.
        e->efCoeffRacc()->setText("1,2");
        e->efDecorCR()->setText("01/01/2030");
        rec().yesNoAnswers = {true};
        {
            // The guard lives only around the click, so the later byte comparison and the next
            // round see the file as it was.
            std::unique_ptr<tablestest::UnwritableFile> readOnly;
            if (!c.missing)
                readOnly = std::make_unique<tablestest::UnwritableFile>(data.file(c.table + ".rsd"));
            e->pbOK()->click();
        }
        // One entry precedes the beep and the message, which are the second and third.
        ASSERT_EQ(rec().log.size(), 3);
        EXPECT_EQ(rec().log.at(1), QStringLiteral("BEEP"));
        EXPECT_EQ(rec().log.at(2), QStringLiteral("MSG: ") + c.message);
        ASSERT_TRUE(e && e->isVisible());
        // All typed fields stay unchanged, so the user can try again.
        EXPECT_EQ(e->efNuovoIndice()->text(), QStringLiteral("104,5"));
        EXPECT_EQ(e->efCoeffRacc()->text(), QStringLiteral("1,2"));
        EXPECT_EQ(e->efDecorCR()->text(), QStringLiteral("01/01/2030"));
        EXPECT_EQ(bytes(c.table), before);
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

namespace {

// Another copy of the program (or any tool) stores a month while the editor
// is open: at "OK" the month is no longer the one after the last stored, and
// nothing is written.
TEST_F(IndexEditorTest, AMonthStoredMeanwhileByAnotherProgramIsRefused)
{
    struct Case {
        const char* name;
        // The other program stores in 2011, before "OK" or while "Confermi?" is open.
        const char* storedMonth; // what the other program stores, in 2011
        bool whileAsking;        // during the question, or before "OK"
        const char* latest;
    };
    // Worked: the editor proposes April 2011. A stored April or May 2011 makes that month the
    // latest, and the message names it.
    const Case cases[] = {
        {"the same month, before OK", "4", false, "Aprile 2011"},
        {"the same month, during the question", "4", true, "Aprile 2011"},
        {"a later month", "5", true, "Maggio 2011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.writeTable(kIndici, {{"2011", "3", "102.5"}});
        rec().clear();
        QPointer<AggiornIndIstat> e = openEditor();
        e->efNuovoIndice()->setText("104,5");
        const QString mese = QString::fromLatin1(c.storedMonth);
        // Captures the month by value because the recorder may call it later, during the question.
        auto otherProgram = [mese] {
            plat::Database other;
            other.setFile(QStringLiteral("IndiciCV.rsd"));
            ASSERT_TRUE(other.connect());
            plat::DatabaseRecord riga;
            riga.column(QStringLiteral("ANNO"), QStringLiteral("2011"));
            riga.column(QStringLiteral("MESE"), mese);
            riga.column(QStringLiteral("INDICE"), QStringLiteral("103.00"));
            ASSERT_TRUE(other.insertRecord(QStringLiteral("IndiciCV"), riga));
            ASSERT_TRUE(other.commit());
        };
        if (c.whileAsking)
            rec().whileAsking = otherProgram;
        else
            otherProgram();
        // A snapshot only when the other program stored before "OK"; when it stores during the
        // question the file changes after any snapshot taken here.
        const QByteArray before = c.whileAsking ? QByteArray() : bytes(kIndici);
        rec().yesNoAnswers = {true};
        e->pbOK()->click();

        // Exactly one message, the refusal; no other message is recorded.
        ASSERT_EQ(rec().messages.size(), 1);
        EXPECT_EQ(rec().messages.at(0),
                  QStringLiteral("Nel frattempo l'archivio degli indici è cambiato: l'ultimo "
                                 "indice registrato è ora quello di ")
                      + QString::fromLatin1(c.latest)
                      + QStringLiteral(". L'indice di Aprile 2011 non è stato registrato: riaprire "
                                       "la tabella degli indici per inserire quello del mese che "
                                       "segue l'ultimo."));
        ASSERT_TRUE(e && e->isVisible());
        EXPECT_EQ(e->efNuovoIndice()->text(), QStringLiteral("104,5"));
        // The file holds the original row and the other program's row, nothing from the editor.
        EXPECT_EQ(rows(kIndici, "ANNO,MESE,INDICE"),
                  (std::vector<QStringList>{{"2011", "3", "102.5"}, {"2011", mese, "103.00"}}));
        if (!c.whileAsking) {
            EXPECT_EQ(bytes(kIndici), before);
        }
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The supplied data already holds 1,214 from 01/01/2026: entering it again is
// asked about first, naming the stored coefficient; "No" writes nothing.
TEST_F(IndexEditorTest, ASecondCoefficientForAStoredDateIsAskedAboutFirst)
{
    // The supplied coefficients include 1.214 from 2026-01-01.
    data.copySupplied(kRaccordi);
    const QString question = QStringLiteral(
        "ASK: Messaggio|Dal 01/01/2026 vale già il coefficiente di raccordo 1,2140: vuoi "
        "registrarne un altro con la stessa decorrenza?");
    const QString confirmation = QStringLiteral(
        "ASK: Messaggio|Coefficiente di raccordo 1,2140\nDecorrenza: 01 Gennaio 2026\nConfermi?");
    // Counted now, so that each "OK" can be checked for adding nothing or exactly one row.
    const std::size_t stored = rows(kRaccordi).size();

    AggiornIndIstat* e = openEditor();
    e->TabPanel1()->setCurrentIndex(1);
    e->efCoeffRacc()->setText("1,214");
    e->efDecorCR()->setText("01/01/2026");
    // "No" to the question about the stored date ends the attempt before "Confermi?".
    rec().yesNoAnswers = {false};
    e->pbOK()->click();
    EXPECT_EQ(rec().log, QStringList({question}));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(rows(kRaccordi).size(), stored);

    // Yes to both: the user meant it.
    rec().clear();
    // First the stored-date question, then the confirmation.
    rec().yesNoAnswers = {true, true};
    e->pbOK()->click();
    EXPECT_EQ(rec().log, QStringList({question, confirmation}));
    EXPECT_EQ(rows(kRaccordi).size(), stored + 1);
    // The new row follows the stored one with the same date.
    EXPECT_EQ(rows(kRaccordi).back(), QStringList({"1.2140", "2026-01-01", "1"}));
}

// Another program stores a coefficient of the same date while "Confermi?" is
// open: nothing is written, the user is told which coefficient is stored now,
// and the dialog keeps what was typed. Its next "OK" asks about a second
// coefficient for the date, as it does for one stored before.
TEST_F(IndexEditorTest, ACoefficientStoredMeanwhileForTheSameDateIsNotDoubled)
{
    // Racc_CV before "OK", and on which question the other program stores: 1 when no coefficient
    // of that date exists, 2 when the stored-date question comes first.
    struct Case {
        const char* name;
        std::vector<QStringList> before; // Racc_CV before "OK"
        int questions;                   // asked before the other program stores
        QString message;
    };
    const Case cases[] = {
        {"no coefficient of that date before", {{"1.3730", "2011-01-01"}}, 1,
         "Nel frattempo è stato registrato il coefficiente di raccordo 1,0500 dal 01/01/2027: il "
         "coefficiente 1,0600 non è stato registrato."},
        {"one already, a second confirmed", {{"1.0400", "2027-01-01"}}, 2,
         "Nel frattempo è stato registrato il coefficiente di raccordo 1,0500 dal 01/01/2027: il "
         "coefficiente 1,0600 non è stato registrato."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.writeTable(kRaccordi, c.before);
        rec().clear();
        QPointer<AggiornIndIstat> e = openEditor();
        e->TabPanel1()->setCurrentIndex(1);
        e->efCoeffRacc()->setText("1,06");
        e->efDecorCR()->setText("01/01/2027");

        // Counts the questions, so the other program stores on the "Confermi?" question only.
        int asked = 0;
        std::vector<QStringList> during;
        rec().whileAsking = [&] {
            if (++asked != c.questions)
                return;
            // A second connection stands for the other program: had the
            // editor held the write lock during the question, it could not
            // store.
            plat::Database other;
            other.setFile(QStringLiteral("Racc_CV.rsd"));
            ASSERT_TRUE(other.connect());
            plat::DatabaseRecord riga;
            riga.column(QStringLiteral("COEFFICIEN"), QStringLiteral("1.0500"));
            riga.column(QStringLiteral("DATA"), QStringLiteral("2027-01-01"));
            ASSERT_TRUE(other.insertRecord(kRaccordi, riga));
            ASSERT_TRUE(other.commit());
            // The file right after the other program's commit; the editor must not add to it.
            during = rows(kRaccordi);
        };
        rec().yesNoAnswers = {true, true};
        // Two answers cover both questions in the second case.
        e->pbOK()->click();

        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(rec().messages, QStringList({c.message}));
        EXPECT_EQ(rows(kRaccordi), during) << "nothing written after the other program";
        ASSERT_TRUE(e && e->isVisible());
        // The typed coefficient and date are kept after the refusal.
        EXPECT_EQ(e->efCoeffRacc()->text(), QStringLiteral("1,06"));
        EXPECT_EQ(e->efDecorCR()->text(), QStringLiteral("01/01/2027"));

        // "OK" again: the stored coefficient is asked about first.
        rec().clear();
        // "No" stops this second attempt at the first question.
        rec().yesNoAnswers = {false};
        e->pbOK()->click();
        ASSERT_FALSE(rec().log.isEmpty());
        // The first question names 1,0500, the coefficient the other program stored.
        EXPECT_TRUE(rec().log.at(0).contains(QStringLiteral("1,0500"))) << rec().log.at(0).toStdString();
        // Nothing was written by the second attempt either.
        EXPECT_EQ(rows(kRaccordi), during);
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
