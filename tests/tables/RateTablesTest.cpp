// The rate viewer and the rate editor over small fixture files and the
// supplied tables.
#include "tests/tables/TablesFixture.h"

#include "mainwindow/Window1.h"
#include "tables/AggiornTassi.h"
#include "tables/VisualIntLeg.h"
#include "tests/support/Waits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using tablestest::TablesTest;

namespace {

// Table name of the legal rates. The same name, with ".rsd" added, is the file the editor writes.
const QString kLegale = QStringLiteral("TassoLeg");

class RateViewerTest : public TablesTest {
protected:
    // The table kind is stored in Module1 before instance(), since the viewer reads that table
    // when it is built. The window is shown so that it is visible to the checks.
    VisualIntLeg* openViewer(const QString& table)
    {
        Module1::tipoTassi = table;
        VisualIntLeg* v = VisualIntLeg::instance();
        v->show();
        return v;
    }
};

TEST_F(RateViewerTest, ListsTheSuppliedLegalRatesInStoredOrder)
{
    // The real table shipped with the program, rather than rows written by the test.
    data.copySupplied(kLegale);
    VisualIntLeg* v = openViewer(kLegale);

    EXPECT_EQ(v->windowTitle(), QStringLiteral("Tassi di interesse legale"));
    EXPECT_EQ(v->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(v->size(), QSize(300, 300));
    EXPECT_EQ(headings(v->ListBox1()), QStringList({"Tassi %", "Decorrenza"}));
    // With sorting off, the rows appear in the order the viewer itself puts them in, which the
    // checks below depend on.
    EXPECT_FALSE(v->ListBox1()->isSortingEnabled());
    ASSERT_EQ(v->ListBox1()->rowCount(), 24);
    EXPECT_EQ(row(v->ListBox1(), 0), QStringList({"5,00", "21/04/1942"}));
    EXPECT_EQ(row(v->ListBox1(), 1), QStringList({"10,00", "16/12/1990"}));
    EXPECT_EQ(row(v->ListBox1(), 23), QStringList({"1,60", "01/01/2026"}));
    // Filling the list also records the month and year of the latest rate, here January 2026 from
    // the last row.
    EXPECT_EQ(Module1::ultimoMese, 1);
    EXPECT_EQ(Module1::ultimoAnno, 2026);
    // The recorded log stays empty on success: no beep and no message. When it is not empty, the
    // log is joined into the failure text.
    EXPECT_TRUE(rec().log.isEmpty()) << rec().log.join('\n').toStdString();
}

TEST_F(RateViewerTest, ListsTheOfficialZeroRateOfTheSuppliedReferenceRates)
{
    data.copySupplied(QStringLiteral("TSconto"));
    VisualIntLeg* v = openViewer(QStringLiteral("TSconto"));

    EXPECT_EQ(v->windowTitle(), QStringLiteral("Tasso Ufficiale di Riferimento (ex TUS)"));
    // Row 41 holds a rate of 0,00 and must still be listed as a row of its own.
    ASSERT_EQ(v->ListBox1()->rowCount(), 62);
    EXPECT_EQ(row(v->ListBox1(), 41), QStringList({"0,00", "16/03/2016"}));
    EXPECT_EQ(row(v->ListBox1(), 42), QStringList({"0,50", "27/07/2022"}));
    EXPECT_EQ(row(v->ListBox1(), 61), QStringList({"2,65", "16/09/2026"}));
    EXPECT_EQ(Module1::ultimoMese, 9);
    EXPECT_EQ(Module1::ultimoAnno, 2026);
}

// Each table is written with two rows, and the second row is checked. A rate is shown with a
// decimal comma and at least two decimals: 2.5 becomes 2,50 and 3 becomes 3,00, while 7.125 keeps
// all three decimals. An ISO date becomes day/month/year.
TEST_F(RateViewerTest, TitleAndRatePatternFollowTheTable)
{
    struct Case {
        const char* table;
        QStringList stored;
        QString title;
        QStringList shown;
    };
    const Case cases[] = {
        {"TassoLeg", {"2.5", "2008-01-01"}, "Tassi di interesse legale", {"2,50", "01/01/2008"}},
        {"PRate", {"7.125", "2001-08-31"}, "Prime Rate Interbancario", {"7,125", "31/08/2001"}},
        {"TSconto", {"3", "1999-01-01"}, "Tasso Ufficiale di Riferimento (ex TUS)",
         {"3,00", "01/01/1999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        data.writeTable(c.table, {{"4", "1990-05-01", ""}, c.stored});
        VisualIntLeg* v = openViewer(c.table);
        EXPECT_EQ(v->windowTitle(), c.title);
        ASSERT_EQ(v->ListBox1()->rowCount(), 2);
        EXPECT_EQ(row(v->ListBox1(), 1), c.shown);
        // The latest month and year are derived from the stored ISO date. For example, 2001-08-31
        // gives month 8 of 2001.
        const plat::Date last = *plat::Date::fromSqlDate(c.stored.at(1));
        EXPECT_EQ(Module1::ultimoMese, last.month());
        EXPECT_EQ(Module1::ultimoAnno, last.year());
        // OK closes the viewer. Flushing the deferred deletes then destroys it, so the next case's
        // instance() builds a new viewer that reads the new table.
        v->pbOK()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Rows corrected with a database tool lie at the end of the file: the viewer
// still lists them by start date, and the editor proposes the month after the
// latest rate, wherever it lies.
TEST_F(RateViewerTest, RowsCorrectedWithAnotherToolAreListedInDateOrder)
{
    struct Case {
        const char* name;
        const char* sql;
    };
    // The first case deletes the 2020 row and stores it again at the end of the file. The second
    // case moves every row before 2026 after the 2026 row. Either way the stored order is no
    // longer the date order.
    const Case cases[] = {
        {"the 2020 rate rewritten", "delete from TassoLeg where DECORRENZA='2020-01-01';"
                                    "insert into TassoLeg values ('0.05','2020-01-01','');"},
        {"every rate but the latest rewritten",
         "create temp table prima as select * from TassoLeg where DECORRENZA<'2026-01-01';"
         "delete from TassoLeg where DECORRENZA<'2026-01-01';"
         "insert into TassoLeg select * from prima;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.copySupplied(kLegale);
        correct(kLegale, c.sql);
        // Both values are zeroed so that the 1/2026 checked below can only come from this opening.
        Module1::ultimoMese = 0;
        Module1::ultimoAnno = 0;
        // QPointer is used because the viewer may be deleted once Aggiorna is clicked later in the
        // loop.
        QPointer<VisualIntLeg> v = openViewer(kLegale);

        const QTableWidget* list = v->ListBox1();
        ASSERT_EQ(list->rowCount(), 24);
        QStringList dates;
        std::vector<plat::Date> order;
        for (int r = 0; r < list->rowCount(); ++r) {
            dates << row(list, r).at(1);
            // The shown day/month/year text is parsed back into a date, so that is_sorted compares
            // real dates and not text.
            order.push_back(*plat::Date::parse(row(list, r).at(1)));
        }
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << dates.join(' ').toStdString();
        EXPECT_EQ(row(list, 16), QStringList({"0,80", "01/01/2019"}));
        EXPECT_EQ(row(list, 17), QStringList({"0,05", "01/01/2020"}));
        EXPECT_EQ(row(list, 23), QStringList({"1,60", "01/01/2026"}));
        EXPECT_EQ(Module1::ultimoMese, 1);
        EXPECT_EQ(Module1::ultimoAnno, 2026);

        v->pbAggiorna()->click();
        AggiornTassi* e = tablestest::visibleWindow<AggiornTassi>();
        ASSERT_NE(e, nullptr);
        // The editor proposes the first day of the month after the latest rate. January 2026 gives
        // 01/02/2026, even though that row is not the last one stored.
        EXPECT_EQ(e->efDecorr()->text(), QStringLiteral("01/02/2026"));
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Another tool may write a date with one-digit months and days, which the
// readers accept and which sorts wrongly as text: the list follows the dates.
TEST_F(RateViewerTest, DatesWithOneDigitMonthsAreInDateOrderToo)
{
    // Compared as text, "2019-12-01" sorts before "2019-2-01", since '1' comes before '2'.
    // Compared as dates, the order is February 2019, December 2019, then January 2020, which is
    // the order expected below.
    data.writeTable(kLegale, {{"3", "2020-1-1", ""}, {"2", "2019-12-01", ""}, {"1", "2019-2-01", ""}});
    VisualIntLeg* v = openViewer(kLegale);
    ASSERT_EQ(v->ListBox1()->rowCount(), 3);
    EXPECT_EQ(row(v->ListBox1(), 0), QStringList({"1,00", "01/02/2019"}));
    EXPECT_EQ(row(v->ListBox1(), 1), QStringList({"2,00", "01/12/2019"}));
    EXPECT_EQ(row(v->ListBox1(), 2), QStringList({"3,00", "01/01/2020"}));
    EXPECT_EQ(Module1::ultimoMese, 1);
    EXPECT_EQ(Module1::ultimoAnno, 2020);
}

TEST_F(RateViewerTest, ARateOfZeroStoredLastIsListedAndIsTheLatest)
{
    // A rate of 0 is stored last. It must appear as 0,00 and still count as the latest rate.
    data.writeTable(kLegale, {{"2.5", "2013-03-01", ""}, {"0", "2014-06-01", ""}});
    VisualIntLeg* v = openViewer(kLegale);

    ASSERT_EQ(v->ListBox1()->rowCount(), 2);
    EXPECT_EQ(row(v->ListBox1(), 1), QStringList({"0,00", "01/06/2014"}));
    EXPECT_EQ(Module1::ultimoMese, 6);
    EXPECT_EQ(Module1::ultimoAnno, 2014);
}

// A missing, damaged or locked file is not a table without rates: the user is
// told, then sees the empty list; the editor's month stays as it was.
TEST_F(RateViewerTest, AFileThatCannotBeReadIsToldThenTheEmptyListShown)
{
    using tablestest::Unreadable;
    // The same checks are run for each of the three ways the file can fail to be read.
    for (Unreadable how : {Unreadable::Missing, Unreadable::Damaged, Unreadable::Locked}) {
        SCOPED_TRACE(tablestest::name(how));
        rec().clear();
        Module1::ultimoMese = 5;
        Module1::ultimoAnno = 2010;
        // The returned object is held for the whole iteration, so the file stays unreadable while
        // the viewer opens.
        const auto lock = tablestest::makeUnreadable(data, QStringLiteral("PRate"), how);
        QPointer<VisualIntLeg> v = openViewer(QStringLiteral("PRate"));

        // The log must hold exactly these two entries, a beep and then the message, and nothing
        // else.
        EXPECT_EQ(rec().log,
                  QStringList({"BEEP", "MSG: Non riesco ad aprire il database PRate."}));
        ASSERT_TRUE(v && v->isVisible());
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Prime Rate Interbancario"));
        EXPECT_EQ(v->ListBox1()->rowCount(), 0);
        // The values 5 and 2010 set above survive, because a failed read does not touch the latest
        // month and year.
        EXPECT_EQ(Module1::ultimoMese, 5);
        EXPECT_EQ(Module1::ultimoAnno, 2010);
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A readable table without rows is no fault.
    rec().clear();
    // A table written with no rows. It opens without any beep or message.
    data.writeTable(QStringLiteral("PRate"), {});
    openViewer(QStringLiteral("PRate"));
    EXPECT_TRUE(rec().log.isEmpty());
}

TEST_F(RateViewerTest, OkClosesAndTheNextOpeningReadsTheTableAgain)
{
    data.writeTable(kLegale, {{"2.5", "2013-03-01", ""}});
    QPointer<VisualIntLeg> first = openViewer(kLegale);
    // While the viewer is open, instance() returns that same object and does not build a second
    // one.
    EXPECT_EQ(VisualIntLeg::instance(), first.data()) << "the open viewer is the one instance";
    first->pbOK()->click();
    EXPECT_FALSE(first->isVisible());

    data.writeTable(kLegale, {{"2.5", "2013-03-01", ""}, {"3", "2014-01-01", ""}});
    VisualIntLeg* second = openViewer(kLegale);
    // After OK, the next opening is a different object. It reads the two rows written in between.
    EXPECT_NE(second, first.data());
    EXPECT_EQ(second->ListBox1()->rowCount(), 2);
    EXPECT_EQ(tablestest::visibleWindow<AggiornTassi>(), nullptr) << "OK opens no editor";
}

TEST_F(RateViewerTest, AggiornaHandsTheMonthAfterTheLastListedRateToTheEditor)
{
    struct Case {
        const char* last;
        const char* proposal;
        int mese;
        int anno;
    };
    const Case cases[] = {
        {"2013-06-01", "01/07/2013", 6, 2013},
        // December becomes month 0 of the next year, and stays so.
        {"2013-12-01", "01/01/2014", 0, 2014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        data.writeTable(kLegale, {{"5", "1942-04-21", ""}, {"2.5", c.last, ""}});
        QPointer<VisualIntLeg> v = openViewer(kLegale);
        v->pbAggiorna()->click();
        // The viewer may already be gone or only hidden. Either way it must not be visible once
        // the editor opens.
        EXPECT_FALSE(v && v->isVisible());

        AggiornTassi* e = tablestest::visibleWindow<AggiornTassi>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->efDecorr()->text(), QString::fromLatin1(c.proposal));
        EXPECT_EQ(Module1::ultimoMese, c.mese);
        EXPECT_EQ(Module1::ultimoAnno, c.anno);
        // Annulla closes the editor. The month it has already moved forward, 0 for December, is
        // not put back.
        e->pbAnnulla()->click();
        EXPECT_EQ(Module1::ultimoMese, c.mese) << "the step stays after Annulla";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RateViewerTest, TheDatiMenuCommandsShowTheViewerOnTheirTable)
{
    data.copyAllSupplied();
    Window1* w = Window1::instance();
    struct Case {
        // A pointer to a Window1 member command that takes no arguments and returns whether it
        // ran.
        bool (Window1::*command)();
        const char* table;
        const char* title;
    };
    const Case cases[] = {
        {&Window1::_DatiVisualizzazionetassidiinteresselegale_Action, "TassoLeg",
         "Tassi di interesse legale"},
        {&Window1::_DatiVisualizzazionetassiPrimeRate_Action, "PRate", "Prime Rate Interbancario"},
        {&Window1::_DatiVisualizzazionetassidisconto_Action, "TSconto",
         "Tasso Ufficiale di Riferimento (ex TUS)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Each menu command must return true and leave its table's name in Module1::tipoTassi
        // before the viewer is shown.
        EXPECT_TRUE((w->*c.command)());
        EXPECT_EQ(Module1::tipoTassi, QString::fromLatin1(c.table));
        VisualIntLeg* v = VisualIntLeg::instance();
        EXPECT_TRUE(v->isVisible());
        EXPECT_EQ(v->windowTitle(), QString::fromLatin1(c.title));
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- Rate editor ----

class RateEditorTest : public TablesTest {
protected:
    // The editor as the viewer leaves it: the table chosen and the month of
    // the last listed rate set.
    AggiornTassi* openEditor(const QString& table, int mese = 6, int anno = 2013)
    {
        // With the defaults, month 6 of 2013, the proposed start date is 01/07/2013, which the
        // later tests rely on.
        Module1::tipoTassi = table;
        Module1::ultimoMese = mese;
        Module1::ultimoAnno = anno;
        AggiornTassi* e = AggiornTassi::instance();
        e->show();
        return e;
    }

    // setText fills the fields directly, without going through key validation or the date mask's
    // typing.
    void type(AggiornTassi* e, const QString& rate, const QString& date)
    {
        e->efTassoPerc()->setText(rate);
        e->efDecorr()->setText(date);
    }
};

TEST_F(RateEditorTest, HeadingAndDecimalsFollowTheTable)
{
    struct Case {
        const char* table;
        const char* heading;
        const char* typed;
        const char* shownAfterLeaving;
    };
    // Leaving the field formats the rate: 2,5 becomes 2,50 and 3 becomes 3,00, while 4,125 keeps
    // its three decimals. An empty field stays empty.
    const Case cases[] = {
        {"TassoLeg", "Tassi di interesse legale", "2,5", "2,50"},
        {"PRate", "Prime Rate Interbancario", "4,125", "4,125"},
        {"TSconto", "Tasso Ufficiale di Riferimento (ex TUS)", "3", "3,00"},
        // Nothing typed stays nothing, so that "OK" refuses it.
        {"TassoLeg", "Tassi di interesse legale", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        AggiornTassi* e = openEditor(c.table);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Aggiornamento tassi"));
        EXPECT_EQ(e->StaticText1()->text(), QString::fromUtf8(c.heading));
        e->efTassoPerc()->setText(c.typed);
        // leave() takes the focus out of the field, which triggers the formatting checked on the
        // next line.
        leave(e->efTassoPerc());
        EXPECT_EQ(e->efTassoPerc()->text(), QString::fromLatin1(c.shownAfterLeaving));
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RateEditorTest, TheRateFieldTakesDigitsAndOneDecimalComma)
{
    AggiornTassi* e = openEditor(kLegale);
    QLineEdit* f = e->efTassoPerc();
    f->setFocus();
    // The 'x' is dropped and the point is turned into a comma, so the four keys leave "2,5".
    QTest::keyClicks(f, "2.5x");
    EXPECT_EQ(f->text(), QStringLiteral("2,5")) << "a typed point is the decimal comma";
    f->clear();
    QTest::keyClicks(f, "12345");
    // The 4 and the 5 are not accepted, so at most three digits stand before a comma.
    EXPECT_EQ(f->text(), QStringLiteral("123"));
}

// Mended: a rate copied from a spreadsheet cell, its line end included,
// was refused without a word.
TEST_F(RateEditorTest, APastedRateIsTakenAsAPersonReadsItAndARefusalIsTold)
{
    AggiornTassi* e = openEditor(kLegale);
    // The window is made active first, so that the Ctrl+V shortcut reaches the focused field.
    QApplication::setActiveWindow(e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(e, testsupport::kGenerousWaitMs));
    QLineEdit* f = e->efTassoPerc();
    f->setFocus();
    // The pasted text has a leading space and a CR LF line end. The field ends up holding "2,5",
    // with its point turned into a comma and no beep.
    QGuiApplication::clipboard()->setText(QStringLiteral(" 2.5\r\n"));
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("2,5"));
    EXPECT_EQ(rec().beeps, 0);

    QGuiApplication::clipboard()->setText(QStringLiteral("2,5 %"));
    // Ctrl+A selects the whole field so that the paste would replace it. "2,5 %" is refused: the
    // text stays as it was and exactly one beep is counted.
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("2,5"));
    EXPECT_EQ(rec().beeps, 1);
}

TEST_F(RateEditorTest, ProposesTheFirstDayOfTheMonthAfterTheLastListedRate)
{
    struct Case {
        int mese, anno;
        const char* proposal;
        int meseAfter, annoAfter;
    };
    // Month 12 proposes January of the next year and rewrites the stored values to month 0 of
    // 2014. The other months leave the stored values as they were.
    const Case cases[] = {
        {3, 2013, "01/04/2013", 3, 2013},
        {9, 2013, "01/10/2013", 9, 2013},
        {12, 2013, "01/01/2014", 0, 2014},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposal);
        AggiornTassi* e = openEditor(kLegale, c.mese, c.anno);
        EXPECT_EQ(e->efDecorr()->text(), QString::fromLatin1(c.proposal));
        EXPECT_EQ(Module1::ultimoMese, c.meseAfter);
        EXPECT_EQ(Module1::ultimoAnno, c.annoAfter);
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RateEditorTest, AConfirmedRateIsAppendedLastWithTheTextsOfTheFile)
{
    struct Case {
        const char* table;
        const char* rate;
        const char* date;
        const char* question;
        QStringList stored;
    };
    // The question shows the rate with three decimals and the date with the month's name. The
    // stored rate keeps the table's own decimals, for example 2.50 for the legal rates and 4.125
    // for PRate, and the new row gets "1" in its third column.
    const Case cases[] = {
        {"TassoLeg", "2,5", "01/07/2013", "Tasso:2,500 %\nDecorrenza: 01 Luglio 2013\nConfermi?",
         {"2.50", "2013-07-01", "1"}},
        {"PRate", "4,125", "15/03/2014", "Tasso:4,125 %\nDecorrenza: 15 Marzo 2014\nConfermi?",
         {"4.125", "2014-03-15", "1"}},
        // A rate of 0 typed on purpose is a real rate.
        {"TSconto", "0", "16/03/2016", "Tasso:0,000 %\nDecorrenza: 16 Marzo 2016\nConfermi?",
         {"0.00", "2016-03-16", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        rec().clear();
        // Rows written with two columns read back with an empty third column, which the check on
        // the first row below confirms.
        data.writeTable(c.table, {{"5.00", "1942-04-21"}, {"3.00", "2013-01-01"}});
        QPointer<AggiornTassi> e = openEditor(c.table);
        type(e, c.rate, c.date);
        // The single answer given to the confirmation question is yes.
        rec().yesNoAnswers = {true};
        e->pbOK()->click();

        EXPECT_EQ(rec().log,
                  QStringList({QStringLiteral("ASK: Messaggio|") + QString::fromUtf8(c.question)}));
        const auto stored = rows(c.table);
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_EQ(stored.back(), c.stored);
        // The row stored first is left unchanged by the append.
        EXPECT_EQ(stored.front(), QStringList({"5.00", "1942-04-21", ""}));
        EXPECT_FALSE(e && e->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(RateEditorTest, NoLeavesTheDialogAsTypedAndAsksAgain)
{
    data.writeTable(kLegale, {{"3.00", "2013-01-01"}});
    const QByteArray before = bytes(kLegale);
    AggiornTassi* e = openEditor(kLegale);
    type(e, "2,5", "01/07/2013");
    // Each of the two OK clicks below gets a "no". The log then holds exactly two entries, one
    // question per click, and the file stays byte for byte as it was.
    rec().yesNoAnswers = {false, false};
    e->pbOK()->click();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->efTassoPerc()->text(), QStringLiteral("2,5"));
    EXPECT_EQ(e->efDecorr()->text(), QStringLiteral("01/07/2013"));
    e->pbOK()->click();
    EXPECT_EQ(rec().log.size(), 2);
    EXPECT_EQ(bytes(kLegale), before);
}

// The date mask overwrites from the caret: a click that brings the focus
// into the proposed date takes it whole, so the date typed replaces it.
TEST_F(RateEditorTest, ADateTypedAfterAClickReplacesTheProposedOne)
{
    data.writeTable(kLegale, {{"3.00", "2013-01-01"}});
    AggiornTassi* e = openEditor(kLegale);
    QApplication::setActiveWindow(e);
    ASSERT_TRUE(QTest::qWaitForWindowActive(e, testsupport::kGenerousWaitMs));
    QLineEdit* f = e->efDecorr();
    ASSERT_EQ(f->text(), QStringLiteral("01/07/2013"));
    // The focus is moved out of the date and the caret is placed inside it, at position 4, so that
    // the click below lands in the middle of the text.
    e->efTassoPerc()->setFocus();
    f->setCursorPosition(4);
    // The click point is taken from the caret's rectangle, moved 3 pixels to the right, so that it
    // falls on the text and not on the field's edge.
    const QPoint middle = f->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(3, 0);
    QTest::mouseClick(f, Qt::LeftButton, {}, middle);
    ASSERT_TRUE(f->hasFocus());
    QTest::keyClicks(f, QStringLiteral("15/09/2013"));
    EXPECT_EQ(f->text(), QStringLiteral("15/09/2013"));
}

// The focus is often already in the date when the user clicks it: entered
// by Tab, after "OK" refused by Return, back from another window.
TEST_F(RateEditorTest, ADateTypedAfterAClickInTheFocusedDateReplacesItWhole)
{
    data.writeTable(kLegale, {{"3.00", "2013-01-01"}});
    AggiornTassi* e = openEditor(kLegale);
    // The rate field and the message it gives for an invalid rate are handed to the shared helper
    // together with the date field.
    expectATypedDateReplacesTheWholeDateAfterAClick(
        e, e->efDecorr(), e->efTassoPerc(),
        QStringLiteral("Inserire un tasso valido (per esempio 2,50)."));
}

TEST_F(RateEditorTest, RefusesWhatWouldBreakTheTableAndKeepsTheTyping)
{
    const QString rateMsg = QStringLiteral("Inserire un tasso valido (per esempio 2,50).");
    const QString dateMsg = QStringLiteral("Data errata!");
    const QString orderMsg = QStringLiteral(
        "La decorrenza deve essere successiva a quella dell'ultimo tasso registrato (01/01/2013).");
    struct Case {
        const char* name;
        const char* rate;
        const char* date;
        QString message;
    };
    // Every case is refused with a message and no question. The yes answer prepared for each case
    // is never used, since the log holds only the message.
    const Case cases[] = {
        {"empty rate", "", "01/07/2013", rateMsg},
        {"comma alone", ",", "01/07/2013", rateMsg},
        {"day 32", "2,5", "32/07/2013", dateMsg},
        {"month 13", "2,5", "01/13/2013", dateMsg},
        {"month 0", "2,5", "01/00/2013", dateMsg},
        {"31 April", "2,5", "31/04/2013", dateMsg},
        {"half a date", "2,5", "15/03/", dateMsg},
        {"the last stored date", "2,5", "01/01/2013", orderMsg},
        {"before the last stored date", "2,5", "15/06/2012", orderMsg},
    };
    // The latest start date is not the last stored row's: each must be exceeded.
    data.writeTable(kLegale, {{"3.00", "2013-01-01"}, {"2.00", "2012-01-01"}});
    // The file's bytes are taken before the loop, to show that none of the nine refusals wrote to
    // the file.
    const QByteArray before = bytes(kLegale);
    // A single editor stays open through all the cases. The recorded log is cleared before each
    // one.
    AggiornTassi* e = openEditor(kLegale);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec().clear();
        rec().yesNoAnswers = {true};
        type(e, c.rate, c.date);
        e->pbOK()->click();
        EXPECT_EQ(rec().log, QStringList({QStringLiteral("MSG: ") + c.message}));
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->efTassoPerc()->text(), QString::fromLatin1(c.rate));
    }
    EXPECT_EQ(bytes(kLegale), before);
}

TEST_F(RateEditorTest, AFileThatCannotBeOpenedIsReportedAndNothingIsLost)
{
    AggiornTassi* e = openEditor(kLegale);
    type(e, "2,5", "01/07/2013");
    rec().yesNoAnswers = {true};
    e->pbOK()->click();
    // There is no file at all, since no table was written. The log shows only a beep and the
    // message, with no question, and the typed values stay in the fields.
    EXPECT_EQ(rec().log, QStringList({"BEEP", "MSG: Non riesco ad aprire il database TassoLeg."}));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->efTassoPerc()->text(), QStringLiteral("2,5"));
    EXPECT_EQ(e->efDecorr()->text(), QStringLiteral("01/07/2013"));
    EXPECT_FALSE(QFile::exists(data.file("TassoLeg.rsd"))) << "no file is created";
}

TEST_F(RateEditorTest, AWriteThatFailsIsReportedAndLeavesTheFileAsItWas)
{
    data.writeTable(kLegale, {{"3.00", "2013-01-01"}});
    const QByteArray before = bytes(kLegale);
    AggiornTassi* e = openEditor(kLegale);
    type(e, "2,5", "01/07/2013");
    rec().yesNoAnswers = {true};
    {
        // The file is read-only only inside this block. Once the block ends it can be written
        // again, which the second OK below relies on.
        tablestest::UnwritableFile readOnly(data.file("TassoLeg.rsd"));
        e->pbOK()->click();
    }
    // Three entries are expected. Only the last two are checked here, the beep and the write
    // error.
    ASSERT_EQ(rec().log.size(), 3);
    EXPECT_EQ(rec().log.at(1), QStringLiteral("BEEP"));
    EXPECT_EQ(rec().log.at(2), QStringLiteral("MSG: Non riesco a scrivere nel database TassoLeg: il "
                                              "dato non è stato registrato."));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->efTassoPerc()->text(), QStringLiteral("2,5"));
    EXPECT_EQ(bytes(kLegale), before);
    // Still one row: the failed write left no part of the new row behind.
    EXPECT_EQ(rows(kLegale).size(), 1u);

    // Once the file can be written again the same "OK" appends the row.
    rec().yesNoAnswers = {true};
    e->pbOK()->click();
    EXPECT_EQ(rows(kLegale).back(), QStringList({"2.50", "2013-07-01", "1"}));
}

// The whole road from the "Dati" menu: the supplied legal rates listed, the
// month after the last one proposed, the new rate appended and used by the
// next legal-interest calculation.
TEST_F(RateEditorTest, ARateAppendedFromTheMenuIsUsedByTheNextCalculation)
{
    data.copySupplied(kLegale);
    Window1* w = Window1::instance();
    ASSERT_TRUE(w->_DatiVisualizzazionetassidiinteresselegale_Action());
    VisualIntLeg* v = VisualIntLeg::instance();
    ASSERT_EQ(v->ListBox1()->rowCount(), 24);
    v->pbAggiorna()->click();

    AggiornTassi* e = tablestest::visibleWindow<AggiornTassi>();
    ASSERT_NE(e, nullptr);
    // The shipped table ends with January 2026, so the proposal is 01/02/2026.
    EXPECT_EQ(e->efDecorr()->text(), QStringLiteral("01/02/2026"));
    e->efTassoPerc()->setText(QStringLiteral("10"));
    rec().yesNoAnswers = {true};
    e->pbOK()->click();
    EXPECT_EQ(rows(kLegale).back(), QStringList({"10.00", "2026-02-01", "1"}));

    // Interest on 1.000,00 runs from 31/01/2026, the day after the start: one
    // day at 1,60 % (0,04), then ten at the new 10 % (2,74).
    w->ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(1);
    w->ctl<QLineEdit>(QStringLiteral("efDataDecor"))->setText(QStringLiteral("30/01/2026"));
    w->ctl<QLineEdit>(QStringLiteral("efDataScad"))->setText(QStringLiteral("10/02/2026"));
    w->ctl<QLineEdit>(QStringLiteral("efCapitale"))->setText(QStringLiteral("1000"));
    w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
    EXPECT_FALSE(w->errImmDati);
    // The total is the sum of the two periods: 0,04 plus 2,74 gives 2,78.
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("stTotInter_1"))->text(), QStringLiteral("2,78"));
}

} // namespace

namespace {

// A legal rate appended with the editor is used at once by the revaluation's
// legal interest on the revalued capital and by the legal-interest tab.
TEST_F(RateEditorTest, ALegalRateAppendedIsUsedByEveryTabAtOnce)
{
    data.copyAllSupplied();
    Window1* w = Window1::instance();
    // Runs one calculation on the given tab over the same period and capital. It returns the
    // result label of that tab: stIntLeg1 for tab 0, stTotInter_1 for any other tab.
    auto calcola = [w](int tab) {
        w->ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(tab);
        w->ctl<QLineEdit>(QStringLiteral("efDataDecor"))->setText(QStringLiteral("31/01/2026"));
        w->ctl<QLineEdit>(QStringLiteral("efDataScad"))->setText(QStringLiteral("28/02/2026"));
        w->ctl<QLineEdit>(QStringLiteral("efCapitale"))->setText(QStringLiteral("10000"));
        w->ctl<QPushButton>(QStringLiteral("btCalcolo"))->click();
        EXPECT_FALSE(w->errImmDati);
        return w->ctl<QLabel>(tab == 0 ? QStringLiteral("stIntLeg1")
                                       : QStringLiteral("stTotInter_1"))
            ->text();
    };
    // rbIntLegCalc is clicked once, before any calculation. The tab-0 result is then read from
    // stIntLeg1.
    w->findChild<QAbstractButton*>(QStringLiteral("rbIntLegCalc"))->click();
    EXPECT_EQ(calcola(0), QStringLiteral("12,34"));

    ASSERT_TRUE(w->_DatiVisualizzazionetassidiinteresselegale_Action());
    VisualIntLeg::instance()->pbAggiorna()->click();
    AggiornTassi* e = tablestest::visibleWindow<AggiornTassi>();
    ASSERT_NE(e, nullptr);
    e->efTassoPerc()->setText(QStringLiteral("2,5"));
    e->efDecorr()->setText(QStringLiteral("01/02/2026"));
    rec().yesNoAnswers = {true};
    e->pbOK()->click();
    ASSERT_EQ(rows(kLegale).back(), QStringList({"2.50", "2026-02-01", "1"}));

    // The same calculation on tab 0 gives a different result after the append. This shows the new
    // February rate is used without restarting the program.
    EXPECT_EQ(calcola(0), QStringLiteral("19,27"));
    // 10.000,00 at 2,50 % for the 28 days of February.
    EXPECT_EQ(calcola(1), QStringLiteral("19,18"));
}

// Another copy of the program stores a later rate while the question is
// open: the dates are checked again inside the write's transaction.
TEST_F(RateEditorTest, ARateStoredMeanwhileByAnotherProgramIsNotFollowedByAnEarlierOne)
{
    // With the only stored row in March 2013 and the month set to 3 of 2013, the typed date
    // 01/04/2013 passes the first check against the stored dates.
    data.writeTable(kLegale, {{"2.5", "2013-03-01", ""}});
    Module1::tipoTassi = kLegale;
    Module1::ultimoMese = 3;
    Module1::ultimoAnno = 2013;
    AggiornTassi* e = AggiornTassi::instance();
    e->show();
    e->efTassoPerc()->setText(QStringLiteral("3"));
    e->efDecorr()->setText(QStringLiteral("01/04/2013"));

    rec().yesNoAnswers = {true};
    // Runs while the confirmation question is open. A second connection inserts a row dated
    // 2013-05-01 and commits it, before the editor starts its write.
    rec().whileAsking = [] {
        plat::Database other;
        other.setFile(kLegale + QStringLiteral(".rsd"));
        // An ASSERT inside the lambda returns only from the lambda. The test then fails through
        // the later checks.
        ASSERT_TRUE(other.connect());
        plat::DatabaseRecord riga;
        riga.column(QStringLiteral("TASSO"), QStringLiteral("4.00"));
        riga.column(QStringLiteral("DECORRENZA"), QStringLiteral("2013-05-01"));
        ASSERT_TRUE(other.insertRecord(kLegale, riga));
        ASSERT_TRUE(other.commit());
    };
    e->pbOK()->click();
    // The refusal names the date the other connection stored, not the one stored when the editor
    // opened.
    EXPECT_EQ(rec().messages, QStringList({"La decorrenza deve essere successiva a quella "
                                           "dell'ultimo tasso registrato (01/05/2013)."}));
    EXPECT_TRUE(e->isVisible());
    // Two rows: the March row and the one the other connection added. The editor's rate is not
    // appended.
    EXPECT_EQ(rows(kLegale).size(), 2u);
}

} // namespace
