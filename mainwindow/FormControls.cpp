#include "mainwindow/FormControls.h"

#include "platform/Format.h"
#include "platform/Services.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <utility>

// ---- TextField ----

// Watches the user's acts across the program for the field that has the
// focus. A press on another control, on the menu bar or a menu, or in another
// of our windows, and a shortcut (Return pushing "Calcolo", a menu command's
// keys), are acts elsewhere even though the field keeps the focus through
// them. What the field itself receives it judges on its own.
class TextField::UserActsElsewhere : public QObject {
public:
    using QObject::QObject;

    static void watch()
    {
        static QPointer<UserActsElsewhere> watcher;
        if (!watcher && qApp) {
            watcher = new UserActsElsewhere(qApp);
            qApp->installEventFilter(watcher);
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!receiver->isWidgetType())
                break; // the window's press, which its widget receives next
            [[fallthrough]];
        case QEvent::Shortcut:
            if (auto* field = qobject_cast<TextField*>(QApplication::focusWidget());
                field && field->m_selectAllOnEntry && !inField(receiver, field))
                field->m_keepSelectionOnPress = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The field itself or its own context menu.
    static bool inField(const QObject* o, const TextField* field)
    {
        for (; o; o = o->parent())
            if (o == field)
                return true;
        return false;
    }
};

namespace {

// The figure in a pasted or dropped text: without the blanks, tabs and line
// ends a spreadsheet cell or a letter puts around it (non-breaking spaces
// too) and without a "€" written before or after it, with or without a blank.
QString pastedFigure(const QString& pasted)
{
    const QChar euro(0x20AC);
    QString figure = pasted.trimmed();
    if (figure.startsWith(euro))
        figure = figure.mid(1).trimmed();
    if (figure.endsWith(euro)) {
        figure.chop(1);
        figure = figure.trimmed();
    }
    return figure;
}

} // namespace

// The user's own input to the field, as against the program's setText(),
// which the field also checks: only a refusal of what the user did is told.
class TextField::UserInput {
public:
    explicit UserInput(TextField& field) : m_field(field)
    {
        if (m_field.m_userInput++ == 0)
            m_field.m_refused = false;
    }
    ~UserInput()
    {
        if (--m_field.m_userInput == 0 && std::exchange(m_field.m_refused, false))
            plat::services().beep();
    }
    UserInput(const UserInput&) = delete;
    UserInput& operator=(const UserInput&) = delete;

private:
    TextField& m_field;
};

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
    // Qt drops a refused character or paste without a word; the validator's
    // and the mask's refusals both come here.
    connect(this, &QLineEdit::inputRejected, this, [this] {
        if (m_userInput > 0)
            m_refused = true;
    });
}

TextField::~TextField() = default;

bool TextField::movesFocus(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
    case Qt::NoFocusReason:
        return false;
    }
    return false;
}

bool TextField::selectsAllOnEntry(Qt::FocusReason reason) const
{
    if (m_selectAllOnEntry) {
        switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        default:
            break; // back from another window or a menu: the caret stays
        }
    }
    // An amount left empty reads back as "0,00"; a click puts the caret before
    // that zero, and typing 1050 there would give 10.500,00. The zero is
    // selected instead, however the field is entered, so what is typed
    // replaces it.
    return qobject_cast<const AmountValidator*>(validator()) && !text().isEmpty()
        && plat::cdbl(text()) == 0;
}

void TextField::setSelectAllOnEntry(bool on)
{
    m_selectAllOnEntry = on;
    // The user has done nothing in the field yet: its first click takes the
    // whole text, even where no focus-in comes before it (a window that no
    // window manager activated at start-up).
    m_keepSelectionOnPress = on;
    if (on)
        UserActsElsewhere::watch();
}

void TextField::makeDateField()
{
    setInputMask(QStringLiteral("99/99/9999"));
    setSelectAllOnEntry(true);
}

bool TextField::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop: {
        const UserInput input(*this);
        return QLineEdit::event(event);
    }
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection where the system keeps one.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && !isReadOnly()
            && QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            pasteFrom(QClipboard::Selection);
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

void TextField::pasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const UserInput input(*this);
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    const QString figure = pastedFigure(pasted);
    if (figure.isEmpty()) {
        if (!pasted.isEmpty())
            m_refused = true; // nothing but blanks or a "€": nothing to take
        else if (hasSelectedText())
            del(); // an empty clipboard takes the selection away, as in any field
        return;
    }
    const QString before = text();
    insert(figure);
    // A masked field refuses the paste after taking out the selection it was
    // to replace: a refused paste leaves the field as it was.
    if (m_refused && text() != before)
        undo();
}

void TextField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's "Incolla" pastes as Ctrl+V does. Qt connects it to paste()
    // by name or by pointer, depending on its version.
    for (QAction* action : menu->actions())
        if (disconnect(action, &QAction::triggered, this, &QLineEdit::paste)
            || disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this, &TextField::pasteClipboard);
    menu->popup(event->globalPos());
}

void TextField::dropEvent(QDropEvent* event)
{
    const QString dropped = event->mimeData()->text();
    const QString figure = pastedFigure(dropped);
    if (event->source() == this || figure == dropped || isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (figure.isEmpty()) {
        m_refused = true;
        event->ignore();
        return;
    }
    QMimeData data;
    data.setText(figure);
    QDropEvent cleaned(event->position(), event->possibleActions(), &data, event->buttons(),
                       event->modifiers());
    cleaned.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cleaned);
    event->setDropAction(cleaned.dropAction());
    event->setAccepted(cleaned.isAccepted());
}

void TextField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    m_heldPress.reset();
    const Qt::FocusReason reason = event->reason();
    const bool selects = selectsAllOnEntry(reason);
    if (selects)
        selectAll();
    if (!m_selectAllOnEntry)
        m_keepSelectionOnPress = selects && reason == Qt::MouseFocusReason;
    else if (reason != Qt::PopupFocusReason)
        m_keepSelectionOnPress = true; // whatever brought the focus, not a click or key here
    // Back from a pop-up the field stays as it was: its own context menu
    // leaves the user's act in the field, and any other menu or list was
    // opened by a press or a shortcut elsewhere, which counted already.
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    // The next focus-in decides how the next click is taken.
    m_heldPress.reset();
    QLineEdit::focusOutEvent(event);
    if (movesFocus(event->reason()))
        emit lostFocus();
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // Ctrl+Shift+Insert pastes the selection where the system keeps one.
        const bool selection = event->key() == Qt::Key_Insert
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && QGuiApplication::clipboard()->supportsSelection();
        // A paste is the user's act in the field, like typing.
        m_keepSelectionOnPress = false;
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (!m_selectAllOnEntry) {
        // Whatever comes from the keyboard ends the click that brought the focus.
        m_keepSelectionOnPress = false;
        return;
    }
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return; // held for what comes next, no act of its own
    default:
        break;
    }
    // A key the field takes is the user's typing in it; one it leaves to the
    // window (Return or Escape for a dialog's buttons) runs a command there.
    m_keepSelectionOnPress = !event->isAccepted();
}

void TextField::mousePressEvent(QMouseEvent* event)
{
    // A click into a window that is not active comes from another program,
    // whatever the order in which the system hands over the activation.
    const bool keep = std::exchange(m_keepSelectionOnPress, false)
                      || (m_selectAllOnEntry && !isActiveWindow());
    m_heldPress.reset();
    if (keep && event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        // The focus may have been here all along, with the caret anywhere.
        selectAll();
        m_heldPress.reset(static_cast<QMouseEvent*>(event->clone()));
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void TextField::mouseMoveEvent(QMouseEvent* event)
{
    if (m_heldPress) {
        if (!(event->buttons() & Qt::LeftButton)) {
            m_heldPress.reset();
        } else if ((event->position() - m_heldPress->position()).manhattanLength()
                   < QApplication::startDragDistance()) {
            return; // a hand that shakes a little is still a click
        } else {
            // A drag: it selects from where it started, as in any field.
            const std::unique_ptr<QMouseEvent> press = std::move(m_heldPress);
            QLineEdit::mousePressEvent(press.get());
        }
    }
    QLineEdit::mouseMoveEvent(event);
}

void TextField::mouseReleaseEvent(QMouseEvent* event)
{
    m_heldPress.reset();
    QLineEdit::mouseReleaseEvent(event);
}

void TextField::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_heldPress.reset();
    m_keepSelectionOnPress = false;
    QLineEdit::mouseDoubleClickEvent(event);
}

// ---- AmountValidator ----

QValidator::State AmountValidator::validate(QString& input, int&) const
{
    const qsizetype comma = input.indexOf(QLatin1Char(','));
    if (comma >= 0 && input.indexOf(QLatin1Char(','), comma + 1) >= 0)
        return Invalid;
    // The decimal point is found as the amount will be read: the ",", or
    // without one the last "." unless exactly three digits follow it. So the
    // keypad's "." after the thousands ("999.999.999.99") is not counted as
    // more integer digits, and no more decimals are taken after it than after
    // a ",".
    qsizetype point = comma;
    if (point < 0) {
        const qsizetype lastDot = input.lastIndexOf(QLatin1Char('.'));
        if (lastDot >= 0 && input.size() - lastDot - 1 != 3)
            point = lastDot;
    }
    const QString integer = point >= 0 ? input.left(point) : input;
    const QString decimals = point >= 0 ? input.mid(point + 1) : QString();

    int digits = 0;
    for (QChar c : integer) {
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (c != QLatin1Char('.'))
            return Invalid;
    }
    if (digits > 9 || decimals.size() > 2)
        return Invalid;
    for (QChar c : decimals)
        if (!(c.isDigit() && c.unicode() < 128))
            return Invalid;

    // Grouping points belong after the first one to three digits and then
    // every three; elsewhere the text is still being edited.
    if (integer.contains(QLatin1Char('.'))) {
        const QStringList groups = integer.split(QLatin1Char('.'));
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return Intermediate;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3)
                return Intermediate;
    }
    return Acceptable;
}

// ---- DecimalValidator ----

DecimalValidator::DecimalValidator(int integerDigits, int decimals, QObject* parent)
    : QValidator(parent), m_integerDigits(integerDigits), m_decimals(decimals)
{
}

QValidator::State DecimalValidator::validate(QString& input, int&) const
{
    if (m_decimals > 0)
        input.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype comma = input.indexOf(QLatin1Char(','));
    if (comma >= 0 && (m_decimals == 0 || input.indexOf(QLatin1Char(','), comma + 1) >= 0))
        return Invalid;
    const QString integer = comma >= 0 ? input.left(comma) : input;
    const QString decimals = comma >= 0 ? input.mid(comma + 1) : QString();
    for (const QString& part : {integer, decimals})
        for (QChar c : part)
            if (!(c.isDigit() && c.unicode() < 128))
                return Invalid;
    if (integer.size() > m_integerDigits || decimals.size() > m_decimals)
        return Invalid;
    return Acceptable;
}

// ---- UpDownArrows ----

namespace {

class ArrowButton : public QAbstractButton {
public:
    ArrowButton(Qt::ArrowType arrow, QWidget* parent) : QAbstractButton(parent), m_arrow(arrow)
    {
        setFocusPolicy(Qt::NoFocus);
        setAutoRepeat(true);
    }

    QSize sizeHint() const override { return {13, 11}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionButton panel;
        panel.initFrom(this);
        panel.rect = rect();
        if (isDown())
            panel.state |= QStyle::State_Sunken;
        else
            panel.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &p, this);

        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(m_arrow == Qt::UpArrow ? QStyle::PE_IndicatorArrowUp
                                                      : QStyle::PE_IndicatorArrowDown,
                               &arrow, &p, this);
    }

private:
    Qt::ArrowType m_arrow;
};

} // namespace

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new ArrowButton(Qt::UpArrow, this)),
      m_down(new ArrowButton(Qt::DownArrow, this))
{
    setFocusPolicy(Qt::NoFocus);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    connect(m_up, &QAbstractButton::clicked, this, &UpDownArrows::up);
    connect(m_down, &QAbstractButton::clicked, this, &UpDownArrows::down);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

// ---- ResultLabel ----

QFont ResultLabel::shownFont() const
{
    const int room = contentsRect().width() - 2 * margin() - std::max(indent(), 0);
    QFont f = font();
    if (room <= 0 || QFontMetricsF(f).horizontalAdvance(text()) <= room)
        return f;
    // Scale down by the missing width, then step until the text fits: glyph
    // widths do not shrink exactly in proportion to the size.
    const bool points = f.pointSizeF() > 0;
    double size = points ? f.pointSizeF() : f.pixelSize();
    const double minimum = points ? 0.5 : 1.0;
    size *= room / QFontMetricsF(f).horizontalAdvance(text());
    for (;;) {
        size = std::max(minimum, std::floor(size * 4) / 4); // quarter steps
        if (points)
            f.setPointSizeF(size);
        else
            f.setPixelSize(static_cast<int>(size));
        if (size <= minimum || QFontMetricsF(f).horizontalAdvance(text()) <= room)
            return f;
        size -= points ? 0.25 : 1.0;
    }
}

void ResultLabel::paintEvent(QPaintEvent* event)
{
    const QFont f = shownFont();
    if (f == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(f);
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), text(), foregroundRole());
}

// ---- TabPanel ----

QRect TabPanel::pageRect() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}
