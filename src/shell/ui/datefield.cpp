/*
 * A line edit for dd.MM.yyyy dates with an input mask, a calendar popup and range bounds that
 * default to earliestDate and latestDate. refusal() is the one check used by Tab, Enter, leaving
 * the field and announce. With no digits it returns the message set by setRequired. With fewer
 * than eight it returns the incomplete-date message, and for an invalid or out-of-range date the
 * wrong-date one. Otherwise it returns nothing. Digit and dot keys are gathered in run_, so a
 * whole date typed in one go replaces the text at once. announce emits dateChanged only when the
 * accepted value differs from the last one announced.
 */
#include "shell/ui/datefield.h"

#include "shell/datelimits.h"
#include "shell/messages.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>

namespace icra::shell {

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");

// The small arrow at the end of the field that opens the calendar.
QIcon arrowIcon(const QWidget* w)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QStyleOption option;
    option.initFrom(w);
    option.rect = pixmap.rect();
    w->style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &p, w);
    return QIcon(pixmap);
}

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr;
}

}  // namespace

DateField::DateField(QWidget* parent) : QLineEdit(parent), first_(earliestDate()), last_(latestDate())
{
    // The mask shows unfilled places as '_', so emptiness and completeness are judged by counting
    // digits, not by the text.
    setInputMask(QStringLiteral("99.99.9999;_"));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    QAction* open = addAction(arrowIcon(this), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Takvim (F4)"));
    connect(open, &QAction::triggered, this, &DateField::showCalendar);
    connect(this, &QLineEdit::editingFinished, this, &DateField::announce);
}

// Any remaining '_' makes the parse fail, giving an invalid date.
QDate DateField::typed() const { return QDate::fromString(displayText(), kFormat); }

bool DateField::isEmpty() const
{
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

QString DateField::refusal() const
{
    int digits = 0;
    for (const QChar c : displayText())
        digits += c.isDigit() ? 1 : 0;
    if (digits == 0)
        return requiredMessage_;
    // Example: "12.05.20__" has 6 digits, so it is incomplete rather than wrong.
    if (digits < 8)
        return incompleteDateMessage();
    const QDate d = typed();
    if (!d.isValid() || d < first_ || d > last_)
        return wrongDateMessage();
    return {};
}

// An empty field gives an invalid QDate even when emptiness is allowed.
QDate DateField::value() const { return refusal().isEmpty() && !isEmpty() ? typed() : QDate(); }

void DateField::setValue(const QDate& d)
{
    // Keys gathered before a programmatic set must not join with keys typed after it.
    run_.clear();
    setText(d.isValid() ? d.toString(kFormat) : QString());
    setCursorPosition(0);
    setModified(false);
    announce();
}

void DateField::setRange(const QDate& first, const QDate& last)
{
    first_ = first;
    last_ = last;
    if (calendar_)
        calendar_->setDateRange(first_, last_);
}

void DateField::setRequired(const QString& message) { requiredMessage_ = message; }

bool DateField::confirm()
{
    if (refusal().isEmpty())
        return true;
    tell();
    return false;
}

void DateField::tell()
{
    run_.clear();
    messages().warn(refusal());
    setFocus();
}

void DateField::announce()
{
    if (!refusal().isEmpty())
        return;
    const QDate d = value();
    // taken_ is the last announced date, so repeated editingFinished signals with an unchanged
    // date emit nothing.
    if (d == taken_)
        return;
    taken_ = d;
    emit dateChanged(d);
}

void DateField::showCalendar()
{
    if (!calendar_) {
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        calendar_->setFirstDayOfWeek(Qt::Monday);
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar_->setDateRange(first_, last_);
        connect(calendar_, &QCalendarWidget::clicked, this, &DateField::picked);
        connect(calendar_, &QCalendarWidget::activated, this, &DateField::picked);
    }
    // With no valid value, today is shown, clamped into the range so the page is never outside it.
    const QDate shown = value().isValid() ? value() : std::clamp(QDate::currentDate(), first_, last_);
    calendar_->setSelectedDate(shown);
    calendar_->setCurrentPage(shown.year(), shown.month());
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(rect().bottomLeft()));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateField::picked(const QDate& d)
{
    calendar_->hide();
    setValue(d);
    // setText does not emit textEdited, so a pick is marked modified and announced as an edit like
    // typing.
    setModified(true);
    emit textEdited(text());
    setFocus(Qt::PopupFocusReason);
}

QSize DateField::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Room for a date's text with one spare character, plus a fixed margin for the trailing arrow.
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000"));
    const QSize wanted = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text + 28, base.height()), this);
    return {wanted.width(), base.height()};
}

// Tab is caught here because QWidget::event uses it for focus changes before keyPressEvent is ever
// called.
bool DateField::event(QEvent* e)
{
    // Tab and Shift+Tab leave the field only with a date that is taken.
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !refusal().isEmpty()) {
            tell();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void DateField::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_F4 || ((key == Qt::Key_Down || key == Qt::Key_Up) && (e->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        run_.clear();
        if (!refusal().isEmpty()) {
            tell();
            e->accept();
            return;
        }
        // The base class emits editingFinished, which runs announce.
        QLineEdit::keyPressEvent(e);  // editingFinished; the key goes on to the window
        return;
    }
    if (isModifierKey(key)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QString keyText = e->text();
    const bool typing = keyText.size() == 1 && (keyText.at(0).isDigit() || keyText.at(0) == QLatin1Char('.'))
                        && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!typing) {
        run_.clear();
        QLineEdit::keyPressEvent(e);
        return;
    }
    // An empty field is typed from its start, wherever it was clicked.
    if (run_.isEmpty() && isEmpty() && !hasSelectedText())
        setCursorPosition(0);
    run_ += keyText;
    // Accepts "12052024", "12.05.2024" or mixes such as "12.052024". Each key before the last goes
    // through the mask; the key that completes the match replaces the whole text.
    static const QRegularExpression whole(QStringLiteral("^(\\d{2})\\.?(\\d{2})\\.?(\\d{4})$"));
    const QRegularExpressionMatch m = whole.match(run_);
    if (!m.hasMatch()) {
        // A run that is not yet a whole date is typed into the mask normally.
        QLineEdit::keyPressEvent(e);
        return;
    }
    // A whole date was typed: it is the field's text, as typed.
    run_.clear();
    setText(m.captured(1) + QLatin1Char('.') + m.captured(2) + QLatin1Char('.') + m.captured(3));
    setModified(true);
    emit textEdited(text());
    if (refusal().isEmpty())
        announce();
}

void DateField::focusInEvent(QFocusEvent* e)
{
    run_.clear();
    QLineEdit::focusInEvent(e);  // reached by Tab: the cursor is on the day
}

void DateField::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    const Qt::FocusReason r = e->reason();
    // No warning when focus goes to the calendar popup or another window, when the date is
    // acceptable, or unless toldOnLeaving_ is set.
    if (!toldOnLeaving_ || r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason || refusal().isEmpty())
        return;
    // Once the click that took the focus is over.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !hasFocus() && !refusal().isEmpty())
            tell();
    });
}

void DateField::mousePressEvent(QMouseEvent* e)
{
    run_.clear();
    QLineEdit::mousePressEvent(e);
    // A click anywhere in an empty field starts typing at the day, as in keyPressEvent.
    if (isEmpty() && !hasSelectedText())
        setCursorPosition(0);
}

}  // namespace icra::shell
