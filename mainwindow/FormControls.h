#pragma once

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QValidator>
#include <QWidget>

#include <memory>

// Controls of the program's forms that Qt has no exact counterpart for.

// A single-line text field with a LostFocus event.
//
// lostFocus() fires when the focus really moves elsewhere in the window: by
// Tab, by clicking another field, or when the field is hidden or disabled. It
// does not fire when the whole window loses the focus (a message box, another
// window) or while a menu or a pop-up list is open: the field keeps its focus
// then, and a reformatting there would change the text behind the user's
// back. Buttons, option buttons and pop-up menus of the form take the focus
// only from the keyboard, so clicking them leaves the field focused as well.
//
// A field can take its whole text as the thing to replace whenever the focus
// comes in by a click or from the keyboard, as Qt does for fields without a
// mask: a masked date field overwrites from the caret, so a date typed after
// a click that left the caret in the middle would mix with the old one (and
// Qt enters a masked field by Tab with the caret at the start, no selection).
// Such a field very often has the focus already when the user clicks it: at
// start-up, after a command run by a button, a key or the menu, back from a
// message box or another window. So its first plain click takes the whole
// text too, unless the user's own last act was a click or a key in this very
// field: then a click places the caret as usual, so that one digit can be
// mended. A drag that starts with the whole-taking click selects from where
// it started, as in any field.
//
// A pasted or dropped text comes from a spreadsheet cell or a letter: it is
// taken as a person reads it, without the blanks, tabs and line ends around
// it and without a "€" before or after the figure; what remains meets the
// field's own rules like typed text. Whatever the field refuses of the
// user's input, typed, pasted or dropped, is told with a beep: a refusal
// without a word let "82,5" become 825 and a pasted amount vanish.
class TextField : public QLineEdit {
    Q_OBJECT

public:
    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    // True for the focus-out reasons on which lostFocus() fires.
    static bool movesFocus(Qt::FocusReason reason);

    // Pastes the clipboard as Ctrl+V does, for the edit menu's "Incolla"
    // (QLineEdit::paste() would take the text as it comes).
    void pasteClipboard() { pasteFrom(QClipboard::Clipboard); }

    void setSelectAllOnEntry(bool on);
    // A "dd/mm/yyyy" date field: masked, and whole-selected on entry.
    void makeDateField();

signals:
    void lostFocus();

protected:
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    class UserActsElsewhere;
    class UserInput;

    bool selectsAllOnEntry(Qt::FocusReason reason) const;
    void pasteFrom(QClipboard::Mode mode);

    // Depth of the user's input being handled, and whether the field refused
    // any of it meanwhile: one beep when the outermost input ends.
    int m_userInput = 0;
    bool m_refused = false;

    bool m_selectAllOnEntry = false;
    // The next plain press takes the whole text and keeps it through the
    // release: the focus came in by that click, or (in a field that selects
    // all on entry) the user's last act was not in this field.
    bool m_keepSelectionOnPress = false;
    // That press, held back; played back if the mouse drags from it.
    std::unique_ptr<QMouseEvent> m_heldPress;
};

// An amount typed with the Italian convention: up to nine integer digits,
// optionally grouped by "." in threes, and up to two decimals after "," (or
// after a last "." that plat::cdbl() reads as the decimal point).
// Takes both what the user types ("1234,5") and the text the program writes
// back ("1.234,50", "999.999.999,99").
class AmountValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A short decimal number with "," for decimals: up to `integerDigits` digits
// and `decimals` decimals ("5", "5,25", "200,15"). A "." typed as the decimal
// point becomes ",", so 5.5 is never read as 55.
class DecimalValidator : public QValidator {
    Q_OBJECT

public:
    DecimalValidator(int integerDigits, int decimals, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    int m_integerDigits;
    int m_decimals;
};

// A pair of small arrow buttons, up above down, that step a neighbouring
// field. They take no keyboard focus and repeat while held down.
class UpDownArrows : public QWidget {
    Q_OBJECT

public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QAbstractButton* upButton() const { return m_up; }
    QAbstractButton* downButton() const { return m_down; }

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAbstractButton* m_up;
    QAbstractButton* m_down;
};

// A result label. Its geometry is the form's and never changes; a text too
// wide for it at the label's font is drawn in a smaller font, just small
// enough for the whole text to fit, rather than losing its leading digits
// (a cut "303.973.406.393,94" reads as a different, plausible amount). A
// text that fits is drawn exactly as by QLabel.
class ResultLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
    // The font the current text is drawn in: the label's own, or a smaller
    // one in which the whole text fits the contents rectangle.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The form's tab panel. Its controls are laid out in window coordinates, so
// the form needs to know where the pages stand before the panel is shown.
class TabPanel : public QTabWidget {
    Q_OBJECT

public:
    using QTabWidget::QTabWidget;
    // Where the pages go inside the panel at its current size and tabs: the
    // rectangle the panel itself gives them when it lays them out.
    QRect pageRect() const;
};
