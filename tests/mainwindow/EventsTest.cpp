// What the main window does on its own events and on its controls' events.
#include "tests/mainwindow/MainWindowFixture.h"

#include "app/MenuBar1.h"
#include "detail/Dettaglio.h"
#include "mainwindow/FormControls.h"
#include "tests/support/UserActs.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class EventsTest : public MainWindowTest {};

// ---- Opening and closing ----

TEST_F(EventsTest, OpeningWritesTodayInBothDatesAndFillsTheMonths)
{
    rec().todayValue = QDate(2013, 3, 5);
    Module1::mesi << QStringLiteral("left over");
    open();
    EXPECT_EQ(field("efDataDecor")->text(), QStringLiteral("05/03/2013"));
    EXPECT_EQ(field("efDataScad")->text(), QStringLiteral("05/03/2013"));
    ASSERT_EQ(Module1::mesi.size(), 12);
    EXPECT_EQ(Module1::mesi.first(), QStringLiteral("Gennaio"));
    EXPECT_EQ(Module1::mesi.at(7), QStringLiteral("Agosto"));
    EXPECT_EQ(Module1::mesi.last(), QStringLiteral("Dicembre"));
    EXPECT_TRUE(rec().messages.isEmpty());
}

TEST_F(EventsTest, MonthsAreFilledEvenWithoutTheLegalRateTable)
{
    QFile::remove(data->file(QStringLiteral("TassoLeg.rsd")));
    open();
    EXPECT_EQ(Module1::mesi.size(), 12);
    EXPECT_EQ(field("efDataDecor")->text(), QStringLiteral("15/03/2024"));
}

TEST_F(EventsTest, ClosingTheWindowOrChiudiQuitsWithStatusZero)
{
    Window1& w = openShown();
    EXPECT_TRUE(w.close());
    EXPECT_EQ(rec().quitStatus, 0);

    rec().clear();
    openShown();
    EXPECT_FALSE(window->_ArchivioChiudi_Action());
    EXPECT_EQ(rec().quitStatus, 0);
    EXPECT_FALSE(window->isVisible());
}

// ---- Capital reformatting ----

struct CapitalCase {
    const char* name;
    const char* capitale;
    int valuta;
    int tab;
    const char* finale;
    const char* expectedCapitale;
    const char* expectedFinale;
};

const CapitalCase kCapitalCases[] = {
    {"euro_two_decimals", "1234,5", 0, 0, "", "1.234,50", ""},
    {"lire_rounds_to_whole", "1234,56", 1, 0, "", "1.235", ""},
    {"formatted_text_reads_back", "1.234,50", 0, 1, "", "1.234,50", ""},
    {"nine_digits", "999999999,99", 0, 2, "", "999.999.999,99", ""},
    {"empty_is_zero", "", 0, 0, "", "0,00", ""},
    {"not_a_number_is_zero", "abc", 1, 0, "", "0", ""},
    {"final_capital_only_on_inverse_tab", "10", 0, 2, "1234,5", "10,00", "1234,5"},
    {"final_capital_on_inverse_tab", "10", 0, 3, "1234,5", "10,00", "1.234,50"},
    {"final_capital_in_lire", "10", 1, 3, "", "10", "0"},
};

void PrintTo(const CapitalCase& c, std::ostream* os) { *os << c.name; }

class CapitalTest : public MainWindowTest, public ::testing::WithParamInterface<CapitalCase> {};

TEST_P(CapitalTest, FormattaCapitaleRewritesInTheCurrencyPattern)
{
    const CapitalCase& c = GetParam();
    open();
    popup("pmValuta")->setCurrentIndex(c.valuta);
    tabs()->setCurrentIndex(c.tab);
    field("efCapitale")->setText(QString::fromUtf8(c.capitale));
    field("efCapFinale")->setText(QString::fromUtf8(c.finale));
    window->FormattaCapitale();
    EXPECT_EQ(field("efCapitale")->text(), QString::fromUtf8(c.expectedCapitale));
    EXPECT_EQ(field("efCapFinale")->text(), QString::fromUtf8(c.expectedFinale));
}

INSTANTIATE_TEST_SUITE_P(Cases, CapitalTest, ::testing::ValuesIn(kCapitalCases),
                         [](const auto& info) { return std::string(info.param.name); });


TEST_F(EventsTest, CurrencyChangeReformatsWithoutExchange)
{
    open();
    field("efCapitale")->setText(QStringLiteral("1.234,56"));
    popup("pmValuta")->setCurrentIndex(1);
    EXPECT_EQ(field("efCapitale")->text(), QStringLiteral("1.235"));
    popup("pmValuta")->setCurrentIndex(0);
    EXPECT_EQ(field("efCapitale")->text(), QStringLiteral("1.235,00"));
}

TEST_F(EventsTest, LeavingTheCapitalFieldByTabReformatsIt)
{
    openShown();
    field("efCapitale")->setFocus();
    QTest::keyClicks(field("efCapitale"), QStringLiteral("1234,5"));
    QTest::keyClick(field("efCapitale"), Qt::Key_Tab);
    EXPECT_FALSE(field("efCapitale")->hasFocus());
    EXPECT_EQ(field("efCapitale")->text(), QStringLiteral("1.234,50"));

    // The final capital on its own tab, by a click into another field.
    tabs()->setCurrentIndex(3);
    field("efCapFinale")->setFocus();
    QTest::keyClicks(field("efCapFinale"), QStringLiteral("2000"));
    QTest::mouseClick(field("efDataScad"), Qt::LeftButton);
    EXPECT_EQ(field("efCapFinale")->text(), QStringLiteral("2.000,00"));
}

TEST_F(EventsTest, ClickingIntoAZeroAmountReplacesTheZeroWithWhatIsTyped)
{
    openShown();
    tabs()->setCurrentIndex(3);
    // Left empty, the final capital has been rewritten as the formatted zero.
    field("efCapFinale")->setFocus();
    QTest::keyClick(field("efCapFinale"), Qt::Key_Tab);
    ASSERT_EQ(field("efCapFinale")->text(), QStringLiteral("0,00"));

    QTest::mouseClick(field("efCapFinale"), Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::processEvents();
    QTest::keyClicks(field("efCapFinale"), QStringLiteral("1050"));
    EXPECT_EQ(field("efCapFinale")->text(), QStringLiteral("1050"));

    // A figure already there is edited where the user clicks, as usual.
    QTest::mouseClick(field("efDataScad"), Qt::LeftButton);
    ASSERT_EQ(field("efCapFinale")->text(), QStringLiteral("1.050,00"));
    QTest::mouseClick(field("efCapFinale"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(field("efCapFinale")->hasSelectedText());
}

TEST_F(EventsTest, ClickingAButtonOrAnOptionDoesNotCountAsLeavingTheField)
{
    openShown();
    QSignalSpy calcolo(button("btCalcolo"), &QAbstractButton::clicked);
    field("efCapitale")->setFocus();
    QTest::keyClicks(field("efCapitale"), QStringLiteral("0"));
    QTest::mouseClick(button("rbIndiceSM"), Qt::LeftButton);
    QTest::mouseClick(button("btCalcolo"), Qt::LeftButton);
    EXPECT_EQ(calcolo.count(), 1);
    EXPECT_TRUE(field("efCapitale")->hasFocus());
    // A zero capital stops the request before anything is rewritten.
    EXPECT_EQ(field("efCapitale")->text(), QStringLiteral("0"));
}

TEST_F(EventsTest, FocusLostToAnotherWindowOrAMenuDoesNotReformat)
{
    open();
    auto* capitale = field("efCapitale");
    capitale->setText(QStringLiteral("1234,5"));
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason,
                                   Qt::MenuBarFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(capitale, &out);
        EXPECT_EQ(capitale->text(), QStringLiteral("1234,5")) << reason;
    }
    QFocusEvent byMouse(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(capitale, &byMouse);
    EXPECT_EQ(capitale->text(), QStringLiteral("1.234,50"));
}

// ---- Entering the date fields ----

// Where a click lands on the text of a field: on the character at `index`.
QPoint onCharacter(QLineEdit* f, int index)
{
    f->setCursorPosition(index);
    return f->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(3, 0);
}

// The mask overwrites from the caret: a click that left the caret inside
// the old date used to mix the two (14/12/2026, click, 01/01/2020 gave
// 14/10/1012). A click that brings the focus in takes the whole date, as Tab
// does; a click in the focused field places the caret.
TEST_F(EventsTest, ADateTypedAfterAClickReplacesTheWholeOldDate)
{
    rec().todayValue = QDate(2026, 12, 14);
    openShown();
    for (const char* name : {"efDataDecor", "efDataScad"}) {
        SCOPED_TRACE(name);
        QLineEdit* f = field(name);
        f->setText(QStringLiteral("14/12/2026"));
        field("efCapitale")->setFocus();
        const QPoint middle = onCharacter(f, 4);
        QTest::mouseClick(f, Qt::LeftButton, {}, middle);
        ASSERT_TRUE(f->hasFocus());
        EXPECT_EQ(f->selectedText(), QStringLiteral("14/12/2026"));
        QTest::keyClicks(f, QStringLiteral("01/01/2020"));
        EXPECT_EQ(f->text(), QStringLiteral("01/01/2020"));

        // In the field that has the focus, a click places the caret.
        QTest::mouseClick(f, Qt::LeftButton, {}, onCharacter(f, 1));
        EXPECT_FALSE(f->hasSelectedText());
        EXPECT_EQ(f->cursorPosition(), 1);
        QTest::keyClicks(f, QStringLiteral("5"));
        EXPECT_EQ(f->text(), QStringLiteral("05/01/2020"));
    }

    // Tab and Shift+Tab take the whole date too.
    field("efDataDecor")->setFocus();
    QTest::keyClick(field("efDataDecor"), Qt::Key_Tab);
    ASSERT_TRUE(field("efDataScad")->hasFocus());
    EXPECT_EQ(field("efDataScad")->selectedText(), QStringLiteral("05/01/2020"));
    QTest::keyClicks(field("efDataScad"), QStringLiteral("31122020"));
    EXPECT_EQ(field("efDataScad")->text(), QStringLiteral("31/12/2020"));
    QTest::keyClick(field("efDataScad"), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(field("efDataDecor")->hasFocus());
    EXPECT_EQ(field("efDataDecor")->selectedText(), QStringLiteral("05/01/2020"));
}

TEST_F(EventsTest, DragAndDoubleClickInADateFieldSelectAsInAnyField)
{
    openShown();
    QLineEdit* f = field("efDataDecor");
    f->setText(QStringLiteral("14/12/2026"));

    // A drag that starts with the focusing click selects from where it started.
    field("efCapitale")->setFocus();
    const QPoint from = onCharacter(f, 3);
    const QPoint to = onCharacter(f, 9) + QPoint(4, 0);
    QTest::mousePress(f, Qt::LeftButton, {}, from);
    EXPECT_EQ(f->selectedText(), f->text()) << "held, not yet a drag";
    QMouseEvent move(QEvent::MouseMove, to, f->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(f, &move);
    QTest::mouseRelease(f, Qt::LeftButton, {}, to);
    EXPECT_EQ(f->selectedText(), QStringLiteral("12/2026"));

    // A double click, focusing or not, selects the part under the mouse.
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused" : "focusing");
        if (!focused)
            field("efCapitale")->setFocus();
        const QPoint year = onCharacter(f, 7);
        QTest::mouseClick(f, Qt::LeftButton, {}, year);
        QTest::mousePress(f, Qt::LeftButton, {}, year);
        QTest::mouseDClick(f, Qt::LeftButton, {}, year);
        QTest::mouseRelease(f, Qt::LeftButton, {}, year);
        EXPECT_EQ(f->selectedText(), QStringLiteral("2026"));
    }
}

// ---- A date typed after a click, wherever the focus came from ----

// The focus is very often already in the date field the user clicks: at
// start-up, after a calculation that left it there, back from a message box
// or another window. A click there used to place the caret, and the typed
// date mixed with the old one (14/10/1012, 14/12/2020). The first click
// after anything but the user's own click or typing in the field takes the
// whole date, as a click from another field does.

enum class Situation {
    StartUp,
    CalcoloByButton,
    CalcoloByReturn,
    CalcoloByKeypadEnter,
    CalcoloByMenu,
    CalcoloByShortcut,
    DettaglioByButton,
    DateMessageBox,
    BackFromAnotherWindow,
};

struct SituationCase {
    const char* name;
    Situation situation;
};

const SituationCase kSituations[] = {
    {"start_up", Situation::StartUp},
    {"calcolo_by_button", Situation::CalcoloByButton},
    {"calcolo_by_return", Situation::CalcoloByReturn},
    {"calcolo_by_keypad_enter", Situation::CalcoloByKeypadEnter},
    {"calcolo_by_menu", Situation::CalcoloByMenu},
    {"calcolo_by_shortcut", Situation::CalcoloByShortcut},
    {"dettaglio_by_button", Situation::DettaglioByButton},
    {"date_message_box", Situation::DateMessageBox},
    {"back_from_another_window", Situation::BackFromAnotherWindow},
};

struct ClickPosition {
    const char* name;
    int character; // the character clicked on; -1 past the end of the date
};

const ClickPosition kClickPositions[] = {
    {"day", 1},
    {"month", 4},
    {"year", 8},
    {"past_the_end", -1},
};

void PrintTo(const SituationCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const ClickPosition& p, std::ostream* os) { *os << p.name; }

QPoint clickPoint(QLineEdit* f, const ClickPosition& p)
{
    return testsupport::pointOnCharacter(f, p.character);
}

using testsupport::activateAnotherWindowAndComeBack;

class DateAfterSituationTest
    : public MainWindowTest,
      public ::testing::WithParamInterface<std::tuple<SituationCase, ClickPosition>> {
protected:
    void TearDown() override
    {
        delete Dettaglio::existing();
        MainWindowTest::TearDown();
    }

    // The window as the user leaves it before the situation: a capital, the
    // two dates typed, the field under test last, so the user's own last act
    // was typing in it.
    void typeTheInputs(const char* name, bool datesInOrder)
    {
        tabs()->setCurrentIndex(1);
        field("efCapitale")->setText(QStringLiteral("1000"));
        const char* other = qstrcmp(name, "efDataDecor") == 0 ? "efDataScad" : "efDataDecor";
        const char* earlier = datesInOrder ? "efDataDecor" : "efDataScad";
        for (const char* n : {other, name}) {
            QLineEdit* f = field(n);
            f->setFocus();
            f->selectAll();
            QTest::keyClicks(f, qstrcmp(n, earlier) == 0 ? QStringLiteral("14122016")
                                                         : QStringLiteral("14122026"));
        }
        ASSERT_TRUE(field(name)->hasFocus());
    }

    // What happens between the user's typing and the click.
    void happen(Situation s, QLineEdit* f)
    {
        auto* bar = qobject_cast<MenuBar1*>(window->menuBar());
        ASSERT_NE(bar, nullptr);
        switch (s) {
        case Situation::StartUp:
            break;
        case Situation::CalcoloByButton:
            QTest::mouseClick(button("btCalcolo"), Qt::LeftButton);
            break;
        case Situation::CalcoloByReturn:
            QTest::keyClick(f, Qt::Key_Return);
            break;
        case Situation::CalcoloByKeypadEnter:
            QTest::keyClick(f, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Situation::CalcoloByMenu: {
            QAction* funzioni = bar->item(QStringLiteral("FunzioniMenu"));
            ASSERT_NE(funzioni, nullptr);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(funzioni).center());
            QMenu* menu = funzioni->menu();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, testsupport::kGenerousWaitMs));
            QAction* calcolo = bar->item(QStringLiteral("FunzioniCalcolo"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(calcolo).center());
            EXPECT_FALSE(menu->isVisible());
            break;
        }
        case Situation::CalcoloByShortcut:
            QTest::keyClick(f, Qt::Key_Return, Qt::ControlModifier);
            break;
        case Situation::DettaglioByButton: {
            QTest::mouseClick(button("btDettaglio"), Qt::LeftButton);
            Dettaglio* detail = Dettaglio::existing();
            ASSERT_NE(detail, nullptr);
            QApplication::setActiveWindow(detail);
            ASSERT_TRUE(QTest::qWaitForWindowActive(detail, testsupport::kGenerousWaitMs));
            detail->close();
            QApplication::setActiveWindow(window.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testsupport::kGenerousWaitMs));
            break;
        }
        case Situation::DateMessageBox:
            // The box takes the activation while it is open and gives it back.
            rec().duringDialog = [this] { activateAnotherWindowAndComeBack(window.get()); };
            QTest::keyClick(f, Qt::Key_Return);
            rec().duringDialog = nullptr;
            EXPECT_EQ(rec().messages, QStringList{QStringLiteral("Errore nella verifica delle date")});
            break;
        case Situation::BackFromAnotherWindow:
            activateAnotherWindowAndComeBack(window.get());
            break;
        }
    }
};

TEST_P(DateAfterSituationTest, AClickThenATypedDateReplacesTheWholeDate)
{
    const auto& [situation, position] = GetParam();
    for (const char* name : {"efDataDecor", "efDataScad"}) {
        if (situation.situation == Situation::StartUp && qstrcmp(name, "efDataDecor") != 0)
            continue; // the focus starts in "Data di Decorrenza" only
        SCOPED_TRACE(name);
        rec().clear();
        rec().todayValue = QDate(2026, 12, 14);
        openShown();
        QLineEdit* f = field(name);
        const QPoint at = clickPoint(f, position);
        if (situation.situation != Situation::StartUp)
            typeTheInputs(name, situation.situation != Situation::DateMessageBox);
        happen(situation.situation, f);
        ASSERT_TRUE(f->hasFocus());
        const QString before = f->text();

        QTest::mouseClick(f, Qt::LeftButton, {}, at);
        EXPECT_EQ(f->selectedText(), before);
        QTest::keyClicks(f, QStringLiteral("01012015"));
        EXPECT_EQ(f->text(), QStringLiteral("01/01/2015"));
        window.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DateAfterSituationTest,
                         ::testing::Combine(::testing::ValuesIn(kSituations),
                                            ::testing::ValuesIn(kClickPositions)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_"
                                 + std::get<1>(info.param).name;
                         });

// A click that brings the window back from another program, where the system
// hands over the activation only after the click (as without a window
// manager, or where the desktop kept a new window from taking the focus),
// takes the whole date too, though the user's last act was typing in it.
class DateClickIntoInactiveWindowTest : public MainWindowTest,
                                        public ::testing::WithParamInterface<ClickPosition> {};

TEST_P(DateClickIntoInactiveWindowTest, TakesTheWholeDate)
{
    rec().todayValue = QDate(2026, 12, 14);
    openShown();
    QLineEdit* f = field("efDataDecor");
    f->setFocus();
    QTest::keyClick(f, Qt::Key_End);
    const QPoint at = clickPoint(f, GetParam());
    QWidget other;
    other.setGeometry(40, 40, 200, 100);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, testsupport::kGenerousWaitMs));
    ASSERT_FALSE(window->isActiveWindow());
    const QString before = f->text();

    QTest::mouseClick(f, Qt::LeftButton, {}, at);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), testsupport::kGenerousWaitMs));
    EXPECT_EQ(f->selectedText(), before);
    QTest::keyClicks(f, QStringLiteral("01012015"));
    EXPECT_EQ(f->text(), QStringLiteral("01/01/2015"));
}

INSTANTIATE_TEST_SUITE_P(Cases, DateClickIntoInactiveWindowTest, ::testing::ValuesIn(kClickPositions),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the user has clicked in the field, the next click places the caret, so
// one digit can be mended; a drag and a double click select as in any field.
TEST_F(EventsTest, AfterTheClickThatTookTheDateTheNextOnePlacesTheCaret)
{
    rec().todayValue = QDate(2026, 12, 14);
    openShown();
    QLineEdit* f = field("efDataDecor");
    const QPoint day = onCharacter(f, 1);
    const QPoint month = onCharacter(f, 4);
    const QPoint year = onCharacter(f, 7);
    ASSERT_TRUE(f->hasFocus());

    // Back from another window, then after "Calcolo" by Return.
    for (bool byReturn : {false, true}) {
        SCOPED_TRACE(byReturn ? "after Return" : "back from another window");
        if (byReturn)
            QTest::keyClick(f, Qt::Key_Return);
        else
            activateAnotherWindowAndComeBack(window.get());
        ASSERT_TRUE(f->hasFocus());
        const QString before = f->text();
        QTest::mouseClick(f, Qt::LeftButton, {}, month);
        EXPECT_EQ(f->selectedText(), before);
        QTest::mouseClick(f, Qt::LeftButton, {}, day);
        EXPECT_FALSE(f->hasSelectedText());
        EXPECT_EQ(f->cursorPosition(), 1);
        QTest::keyClicks(f, QStringLiteral("5"));
        EXPECT_EQ(f->text(), QString(before).replace(1, 1, QLatin1Char('5')));
    }

    // The first click's press, dragged, selects from where it started.
    QTest::keyClick(f, Qt::Key_Return);
    QTest::mousePress(f, Qt::LeftButton, {}, month);
    QMouseEvent move(QEvent::MouseMove, year + QPoint(30, 0), f->mapToGlobal(year + QPoint(30, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &move);
    QTest::mouseRelease(f, Qt::LeftButton, {}, year + QPoint(30, 0));
    EXPECT_EQ(f->selectedText(), f->text().mid(4));

    // A double click selects the part under the mouse.
    activateAnotherWindowAndComeBack(window.get());
    QTest::mouseClick(f, Qt::LeftButton, {}, year);
    QTest::mousePress(f, Qt::LeftButton, {}, year);
    QTest::mouseDClick(f, Qt::LeftButton, {}, year);
    QTest::mouseRelease(f, Qt::LeftButton, {}, year);
    EXPECT_EQ(f->selectedText(), f->text().mid(6));

    // Shift+click extends from the caret, as in any field.
    QTest::keyClick(f, Qt::Key_Return);
    f->setCursorPosition(0);
    QTest::mouseClick(f, Qt::LeftButton, Qt::ShiftModifier, month);
    EXPECT_EQ(f->selectedText(), f->text().left(f->cursorPosition()));
    EXPECT_EQ(f->cursorPosition(), 4);
}

// The field's own context menu is an act in the field: once closed, a click
// places the caret as before it opened.
TEST_F(EventsTest, TheDateFieldsOwnContextMenuLeavesTheNextClickPlacingTheCaret)
{
    openShown();
    QLineEdit* f = field("efDataDecor");
    const QPoint day = onCharacter(f, 1);
    const QPoint year = onCharacter(f, 8);
    QTest::mouseClick(f, Qt::LeftButton, {}, year); // takes the whole date
    QTest::mouseClick(f, Qt::LeftButton, {}, year); // places the caret

    QTest::mousePress(f, Qt::RightButton, {}, day);
    QContextMenuEvent request(QContextMenuEvent::Mouse, day, f->mapToGlobal(day));
    QApplication::sendEvent(f, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::mouseRelease(f, Qt::RightButton, {}, day);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(f->hasFocus());

    QTest::mouseClick(f, Qt::LeftButton, {}, day);
    EXPECT_FALSE(f->hasSelectedText());
    EXPECT_EQ(f->cursorPosition(), 1);
}

// An amount already there is edited where the user clicks, whatever came
// before: only a zero amount is taken whole.
TEST_F(EventsTest, AnAmountIsEditedWhereTheUserClicksAfterACommand)
{
    openShown();
    QLineEdit* f = field("efCapitale");
    f->setFocus();
    QTest::keyClicks(f, QStringLiteral("1000"));
    QTest::keyClick(f, Qt::Key_Return);
    ASSERT_TRUE(f->hasFocus());
    ASSERT_EQ(f->text(), QStringLiteral("1.000,00"));
    QTest::mouseClick(f, Qt::LeftButton, {}, onCharacter(f, 3));
    EXPECT_FALSE(f->hasSelectedText());
    EXPECT_EQ(f->cursorPosition(), 3);
}

// ---- What the fields take ----

struct TypingCase {
    const char* name;
    const char* field;
    const char* typed;
    const char* expected;
    int beeps; // one for each key the field refuses
};

const TypingCase kTypingCases[] = {
    {"amount_decimal_comma", "efCapitale", "1234,56", "1234,56", 0},
    {"amount_two_decimals_at_most", "efCapitale", "12,345", "12,34", 1},
    {"amount_nine_integer_digits", "efCapitale", "1234567890", "123456789", 1},
    {"amount_grouping_points", "efCapitale", "1.234.567,8", "1.234.567,8", 0},
    {"amount_letters_refused", "efCapFinale", "12a3-4", "1234", 2},
    {"amount_one_comma", "efCapFinale", "1,2,3", "1,23", 1},
    {"rate_comma", "efTassoFisso", "5,25", "5,25", 0},
    {"rate_point_becomes_comma", "efTassoFisso", "5.5", "5,5", 0},
    {"rate_three_integer_digits", "efTassoFisso", "1234", "123", 1},
    // Mended: the comma was refused without a word and 8,5 read 85.
    {"percentage_decimal_comma", "efRivParz", "8,5", "8,5", 0},
    {"percentage_point_becomes_comma", "efRivParz", "82.5", "82,5", 0},
    {"percentage_two_decimals_at_most", "efRivParz", "82,555", "82,55", 1},
    {"percentage_three_digits", "efRivParz", "1000", "100", 1},
    {"date_slashes_fixed", "efDataDecor", "15032024", "15/03/2024", 0},
    {"date_digits_only", "efDataDecor", "15a", "15//", 1},
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TypingTest : public MainWindowTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, FieldTakesOnlyWhatItsFormatAllows)
{
    const TypingCase& c = GetParam();
    open();
    QLineEdit* f = field(c.field);
    f->setEnabled(true);
    f->clear();
    rec().clear();
    QTest::keyClicks(f, QString::fromUtf8(c.typed));
    EXPECT_EQ(f->text(), QString::fromUtf8(c.expected));
    EXPECT_EQ(rec().beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(Cases, TypingTest, ::testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });


// ---- Pasting ----

// The clipboard holds `text`, as a spreadsheet or a letter leaves it, and the
// user pastes it with Ctrl+V over the field's whole text.
void pasteOver(QLineEdit* f, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    f->setFocus();
    QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
}

// Mended: "2500" and a line end, or an amount with blanks or a "€" around
// it, left the old amount in the field without a word.
TEST_F(EventsTest, APastedAmountIsTakenAsAPersonReadsIt)
{
    openShown();
    QLineEdit* f = field("efCapitale");
    struct Case {
        const char* pasted;
        const char* expected;
    };
    const Case taken[] = {
        {"2500\n", "2500"},
        {"2500\r\n", "2500"},
        {" 2.500,00 ", "2.500,00"},
        {"\t2500\t", "2500"},
        {"€ 1.500,00", "1.500,00"},
        {"1.500,00 €", "1.500,00"},
        {"€1.500,00", "1.500,00"},
        {"\u00a01.500,00\u00a0€\n", "1.500,00"}, // non-breaking spaces
    };
    for (const Case& c : taken) {
        SCOPED_TRACE(c.pasted);
        f->setText(QStringLiteral("1.000,00"));
        rec().clear();
        pasteOver(f, QString::fromUtf8(c.pasted));
        EXPECT_EQ(f->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(rec().beeps, 0);
    }

    // What the field's rules refuse leaves the old amount, and is told.
    for (const char* refused : {"abc", "2 500", "1.500,00 $", " \n"}) {
        SCOPED_TRACE(refused);
        f->setText(QStringLiteral("1.000,00"));
        rec().clear();
        pasteOver(f, QString::fromUtf8(refused));
        EXPECT_EQ(f->text(), QStringLiteral("1.000,00"));
        EXPECT_EQ(rec().beeps, 1);
    }

    // A paste into part of the text is an ordinary paste: at the caret, or
    // over the part selected.
    f->setText(QStringLiteral("1.000"));
    QTest::keyClick(f, Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral(",5\n"));
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("1.000,5"));
    f->setText(QStringLiteral("1000"));
    f->setSelection(0, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral(" 2 "));
    QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f->text(), QStringLiteral("2000"));
    EXPECT_EQ(rec().beeps, 1) << "no beep since the refused pastes";
}

TEST_F(EventsTest, EveryValueFieldTakesAPasteAsAPersonReadsIt)
{
    openShown();
    QTest::mouseClick(button("cbRivParz"), Qt::LeftButton);
    struct Case {
        int tab;
        const char* field;
        const char* pasted;
        const char* expected;
    };
    const Case cases[] = {
        {3, "efCapFinale", "€ 2.000,00\r\n", "2.000,00"},
        {2, "efTassoFisso", " 5,5\t", "5,5"},
        {2, "efTassoFisso", "7.25\n", "7,25"},
        {0, "efRivParz", "82,5\n", "82,5"},
        {0, "efDataDecor", " 15/03/2024\n", "15/03/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        tabs()->setCurrentIndex(c.tab);
        QCoreApplication::processEvents();
        rec().clear();
        pasteOver(field(c.field), QString::fromUtf8(c.pasted));
        EXPECT_EQ(field(c.field)->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(rec().beeps, 0);
    }

    // A date field refuses a paste without losing the date it had.
    rec().clear();
    pasteOver(field("efDataDecor"), QStringLiteral("abc"));
    EXPECT_EQ(field("efDataDecor")->text(), QStringLiteral("15/03/2024"));
    EXPECT_EQ(rec().beeps, 1);
}

// The paste item of a field's menu, by Qt's own text for it ("Incolla"
// where Qt's Italian translation is installed).
QAction* pasteItem(const QMenu* menu)
{
    const QString text = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == text)
            return a;
    return nullptr;
}

TEST_F(EventsTest, IncollaInEitherMenuAndADropTakeTheAmountAsCtrlVDoes)
{
    openShown();
    QLineEdit* f = field("efCapitale");

    // "Incolla" in the edit menu.
    QGuiApplication::clipboard()->setText(QStringLiteral("€ 1.500,00\n"));
    f->setFocus();
    f->selectAll();
    MenuBar1::instance()->item(QStringLiteral("EditPaste"))->trigger();
    EXPECT_EQ(f->text(), QStringLiteral("1.500,00"));

    // "Incolla" in the field's own menu, clicked.
    for (const char* pasted : {" 2.500,00 €\t", "abc"}) {
        SCOPED_TRACE(pasted);
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        f->selectAll();
        rec().clear();
        const QPoint at(5, 5);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, f->mapToGlobal(at));
        QApplication::sendEvent(f, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* paste = pasteItem(menu);
        ASSERT_NE(paste, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(f->text(), QStringLiteral("2.500,00"));
        EXPECT_EQ(rec().beeps, std::string(pasted) == "abc" ? 1 : 0);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A text dropped from another program.
    f->clear();
    QMimeData dragged;
    dragged.setText(QStringLiteral("€ 3.000,00\r\n"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(f->text(), QStringLiteral("3.000,00"));
}

TEST(AmountValidatorTest, AcceptsWhatTheProgramWritesBack)
{
    AmountValidator v;
    int pos = 0;
    // A last "." that is not followed by exactly three digits is the decimal
    // point, as the amount is read ("12.500.50" is 12.500,50).
    for (const char* ok : {"", "0,00", "1.234,50", "999.999.999,99", "1234", "12,", "1.2", ".5", "12.",
                           "12.500.50", "999.999.999.99"}) {
        QString s = QString::fromUtf8(ok);
        EXPECT_EQ(v.validate(s, pos), QValidator::Acceptable) << ok;
    }
    for (const char* editing : {"12.34.567", "1.23.4", "1234.567"}) {
        QString s = QString::fromUtf8(editing);
        EXPECT_EQ(v.validate(s, pos), QValidator::Intermediate) << editing;
    }
    for (const char* bad : {"1.000.000.000", "999.999.999.999", "1.2345", "-5", "1,234", "1,2.3",
                            "5 €"}) {
        QString s = QString::fromUtf8(bad);
        EXPECT_EQ(v.validate(s, pos), QValidator::Invalid) << bad;
    }
}

// ---- Arrows ----

struct ArrowCase {
    const char* name;
    const char* field;
    const char* start;
    bool up;
    const char* expected;
};

const ArrowCase kArrowCases[] = {
    {"percent_up", "efRivParz", "75", true, "76"},
    {"percent_down", "efRivParz", "75", false, "74"},
    {"percent_at_top", "efRivParz", "999", true, "999"},
    {"percent_at_bottom", "efRivParz", "0", false, "0"},
    {"percent_empty_up", "efRivParz", "", true, "1"},
    {"percent_empty_down", "efRivParz", "", false, ""},
    {"percent_decimal_up", "efRivParz", "82,5", true, "83,5"},
    {"percent_decimal_down", "efRivParz", "83,5", false, "82,5"},
    {"percent_decimal_down_stops_at_zero", "efRivParz", "0,5", false, "0"},
    {"percent_decimal_passes_top_by_less_than_a_step", "efRivParz", "998,5", true, "999,5"},
    {"rate_up", "efTassoFisso", "5", true, "5,25"},
    {"rate_down", "efTassoFisso", "5", false, "4,75"},
    {"rate_down_to_zero", "efTassoFisso", "0,25", false, "0"},
    {"rate_at_zero", "efTassoFisso", "0", false, "0"},
    {"rate_at_top", "efTassoFisso", "200", true, "200"},
    {"rate_passes_top_by_less_than_a_step", "efTassoFisso", "199,9", true, "200,15"},
    {"rate_typed_hundredths_up", "efTassoFisso", "7,78", true, "8,03"},
    {"rate_typed_hundredths_down", "efTassoFisso", "0,26", false, "0,01"},
    // Mended: the down arrow stopped below zero ("-0,15" from 0,1).
    {"rate_down_stops_at_zero", "efTassoFisso", "0,1", false, "0"},
    {"rate_down_from_hundredths_stops_at_zero", "efTassoFisso", "0,01", false, "0"},
    {"rate_empty_up", "efTassoFisso", "", true, "0,25"},
    {"rate_empty_down", "efTassoFisso", "", false, ""},
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowTest : public MainWindowTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowTest, ArrowsStepWithinTheirBounds)
{
    const ArrowCase& c = GetParam();
    open();
    field(c.field)->setText(QString::fromUtf8(c.start));
    const bool percent = std::string(c.field) == "efRivParz";
    if (percent)
        c.up ? window->UpDownArrows1_Up() : window->UpDownArrows1_Down();
    else
        c.up ? window->UpDownArrows2_Up() : window->UpDownArrows2_Down();
    EXPECT_EQ(field(c.field)->text(), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrowTest, ::testing::ValuesIn(kArrowCases),
                         [](const auto& info) { return std::string(info.param.name); });


TEST_F(EventsTest, ClickingTheArrowsStepsTheirField)
{
    openShown();
    auto* arrows = window->ctl<UpDownArrows>(QStringLiteral("UpDownArrows1"));
    // Disabled until the partial revaluation is ticked.
    QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
    EXPECT_EQ(field("efRivParz")->text(), QStringLiteral("75"));
    QTest::mouseClick(button("cbRivParz"), Qt::LeftButton);
    QTest::mouseClick(arrows->upButton(), Qt::LeftButton);
    EXPECT_EQ(field("efRivParz")->text(), QStringLiteral("76"));
    QTest::mouseClick(arrows->downButton(), Qt::LeftButton);
    QTest::mouseClick(arrows->downButton(), Qt::LeftButton);
    EXPECT_EQ(field("efRivParz")->text(), QStringLiteral("74"));

    tabs()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    auto* rate = window->ctl<UpDownArrows>(QStringLiteral("UpDownArrows2"));
    QTest::mouseClick(rate->upButton(), Qt::LeftButton);
    EXPECT_EQ(field("efTassoFisso")->text(), QStringLiteral("5,25"));
    QTest::mouseClick(rate->downButton(), Qt::LeftButton);
    QTest::mouseClick(rate->downButton(), Qt::LeftButton);
    EXPECT_EQ(field("efTassoFisso")->text(), QStringLiteral("4,75"));
}

// ---- Options that enable labels ----

TEST_F(EventsTest, PartialRevaluationBoxEnablesFieldAndArrowsKeepingTheText)
{
    openShown();
    QTest::mouseClick(button("cbRivParz"), Qt::LeftButton);
    EXPECT_TRUE(field("efRivParz")->isEnabled());
    EXPECT_TRUE(widget("UpDownArrows1")->isEnabled());
    EXPECT_EQ(field("efRivParz")->text(), QStringLiteral("75"));
    QTest::mouseClick(button("cbRivParz"), Qt::LeftButton);
    EXPECT_FALSE(field("efRivParz")->isEnabled());
    EXPECT_FALSE(widget("UpDownArrows1")->isEnabled());
    EXPECT_EQ(field("efRivParz")->text(), QStringLiteral("75"));
}

TEST_F(EventsTest, LegalInterestOptionsEnableTheirLabelsAndNoWritesZero)
{
    openShown();
    QTest::mouseClick(button("rbIntLegCalc"), Qt::LeftButton);
    for (const char* name : {"StaticText10", "stIntLeg1", "StaticText20"})
        EXPECT_TRUE(label(name)->isEnabled()) << name;
    label("stIntLeg1")->setText(QStringLiteral("1.234,00"));

    QTest::mouseClick(button("rbIntLegNo"), Qt::LeftButton);
    for (const char* name : {"StaticText10", "stIntLeg1", "StaticText20"})
        EXPECT_FALSE(label(name)->isEnabled()) << name;
    EXPECT_EQ(label("stIntLeg1")->text(), QStringLiteral("0"));

    QTest::mouseClick(button("rbIntLegCalc"), Qt::LeftButton);
    EXPECT_TRUE(label("stIntLeg1")->isEnabled());
    EXPECT_EQ(label("stIntLeg1")->text(), QStringLiteral("0"));
}

TEST_F(EventsTest, MaggiorDannoOptionsEnableTheLabelsOfTheirTabOnly)
{
    openShown();
    auto enabled = [&](int m) {
        return label("stEtMDanno", m)->isEnabled() && label("stMDanno", m)->isEnabled()
            && label("stMD", m)->isEnabled();
    };
    auto disabled = [&](int m) {
        return !label("stEtMDanno", m)->isEnabled() && !label("stMDanno", m)->isEnabled()
            && !label("stMD", m)->isEnabled();
    };
    tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    label("stMDanno", 1)->setText(QStringLiteral("12,00"));
    QTest::mouseClick(button("rbMDannoCalc", 1), Qt::LeftButton);
    EXPECT_TRUE(enabled(1));
    EXPECT_TRUE(disabled(2));

    QTest::mouseClick(button("rbMDannoNoCalc", 1), Qt::LeftButton);
    EXPECT_TRUE(disabled(1));
    // The amount stays until the next request writes it.
    EXPECT_EQ(label("stMDanno", 1)->text(), QStringLiteral("12,00"));

    tabs()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    QTest::mouseClick(button("rbMDannoCalcSM", 2), Qt::LeftButton);
    EXPECT_TRUE(enabled(2));
    EXPECT_TRUE(disabled(1));
    // Switching tabs keeps each tab's options and states.
    tabs()->setCurrentIndex(1);
    EXPECT_TRUE(button("rbMDannoNoCalc", 1)->isChecked());
    EXPECT_TRUE(button("rbMDannoCalcSM", 2)->isChecked());
}

TEST_F(EventsTest, RateKindShowsTheFixedRateOnlyForTassoFisso)
{
    open();
    field("efTassoFisso")->setText(QStringLiteral("7,5"));
    for (int kind : {1, 2}) {
        popup("pmTassoInt")->setCurrentIndex(kind);
        for (const char* name : {"efTassoFisso", "StaticText19", "UpDownArrows2"})
            EXPECT_TRUE(widget(name)->isHidden()) << name << " " << kind;
    }
    popup("pmTassoInt")->setCurrentIndex(0);
    for (const char* name : {"efTassoFisso", "StaticText19", "UpDownArrows2"})
        EXPECT_FALSE(widget(name)->isHidden()) << name;
    EXPECT_EQ(field("efTassoFisso")->text(), QStringLiteral("7,5"));
}

// ---- Keys and menu commands that push the buttons ----

TEST_F(EventsTest, ReturnAndEnterPushCalcoloWhereverTheFocusIs)
{
    openShown();
    QSignalSpy calcolo(button("btCalcolo"), &QAbstractButton::clicked);
    field("efCapitale")->setFocus();
    QTest::keyClick(field("efCapitale"), Qt::Key_Return);
    EXPECT_EQ(calcolo.count(), 1);
    QTest::keyClick(field("efCapitale"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(calcolo.count(), 2);

    button("rbIndiceVM")->setFocus();
    QTest::keyClick(button("rbIndiceVM"), Qt::Key_Return);
    EXPECT_EQ(calcolo.count(), 3);
    popup("pmValuta")->setFocus();
    QTest::keyClick(popup("pmValuta"), Qt::Key_Return);
    EXPECT_EQ(calcolo.count(), 4);

    // Ctrl+Return is the menu's "Calcolo"; Escape pushes nothing.
    field("efDataScad")->setFocus();
    QTest::keyClick(field("efDataScad"), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(calcolo.count(), 5);
    QTest::keyClick(field("efDataScad"), Qt::Key_Escape);
    EXPECT_EQ(calcolo.count(), 5);
}

// Mended: Return or Enter in an open pop-up list chose the item and ran
// "Calcolo" as well (with an empty capital, its message). Now the key only
// chooses, as a click does; with the list closed it pushes "Calcolo" again.
TEST_F(EventsTest, ReturnInAnOpenListOnlyChoosesTheItem)
{
    struct Case {
        const char* name;
        int tab;
        const char* popup;
        int downs;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"Lire by Return", 0, "pmValuta", 1, Qt::Key_Return, Qt::NoModifier},
        {"Lire by Enter", 1, "pmValuta", 1, Qt::Key_Enter, Qt::KeypadModifier},
        {"Prime Rate by Return", 2, "pmTassoInt", 1, Qt::Key_Return, Qt::NoModifier},
        {"Tasso di sconto by Enter", 2, "pmTassoInt", 2, Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openShown();
        rec().clear();
        tabs()->setCurrentIndex(c.tab);
        QSignalSpy calcolo(button("btCalcolo"), &QAbstractButton::clicked);
        QComboBox* list = popup(c.popup);
        list->setFocus();
        list->showPopup();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->view()->window(), testsupport::kGenerousWaitMs));
        for (int i = 0; i < c.downs; ++i)
            QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), c.key, c.modifiers);

        EXPECT_EQ(list->currentIndex(), c.downs);
        EXPECT_FALSE(list->view()->isVisible());
        EXPECT_EQ(calcolo.count(), 0);
        EXPECT_TRUE(rec().messages.isEmpty()) << rec().messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(label("stTotInter", 2)->text(), QStringLiteral("0"));

        // The list closed: the same key pushes "Calcolo" once.
        QTest::keyClick(list, c.key, c.modifiers);
        EXPECT_EQ(calcolo.count(), 1);
    }
}

TEST_F(EventsTest, MenuCommandsPushTheirButtons)
{
    openShown();
    QSignalSpy calcolo(button("btCalcolo"), &QAbstractButton::clicked);
    QSignalSpy dettaglio(button("btDettaglio"), &QAbstractButton::clicked);
    EXPECT_FALSE(window->_FunzioniCalcolo_Action());
    EXPECT_EQ(calcolo.count(), 1);

    auto* bar = qobject_cast<MenuBar1*>(window->menuBar());
    ASSERT_NE(bar, nullptr);
    bar->item(QStringLiteral("FunzioniCalcolo"))->trigger();
    EXPECT_EQ(calcolo.count(), 2);
    bar->item(QStringLiteral("FunzioniDettaglio"))->trigger();
    EXPECT_EQ(dettaglio.count(), 1);
    bar->item(QStringLiteral("ArchivioChiudi"))->trigger();
    EXPECT_EQ(rec().quitStatus, 0);
}

} // namespace
