/*
 * Represents an empty date by the day before the allowed range, displayed blank as the special
 * value, unless the field is always filled. Each key press records whether a single digit was
 * typed, so the dateChanged handler can tell when a typed month or year made the field cut the day
 * down.
 */
#include "shell/ui/optionaldateedit.h"

#include "shell/datelimits.h"
#include "shell/messages.h"

#include <QKeyEvent>
#include <QTimer>

namespace icra::shell {

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setSpecialValueText(QStringLiteral(" "));
    setRange(earliestDate(), latestDate());
    clearValue();
    shown_ = date();
    connect(this, &QDateEdit::dateChanged, this, &OptionalDateEdit::dateTyped);
}

void OptionalDateEdit::keyPressEvent(QKeyEvent* event)
{
    digitTyped_ = event->text().size() == 1 && event->text().at(0).isDigit();
    QDateEdit::keyPressEvent(event);
    digitTyped_ = false;
}

void OptionalDateEdit::dateTyped(const QDate& d)
{
    const QDate before = shown_;
    shown_ = d;
    // A month or year typed after the day: a day past the month's end was cut
    // down to its last day by the field itself.
    if (!digitTyped_ || currentSection() == QDateTimeEdit::DaySection || !before.isValid() || before == emptyMark()
        || d == emptyMark() || before.day() <= d.daysInMonth() || d.day() >= before.day())
        return;
    // Example: with 31.01 shown, typing month 02 gives 28.02; 31 > 28 and 28 < 31, so the warning
    // is posted. It is deferred so the field finishes the key before focus moves.
    QTimer::singleShot(0, this, [this] {
        messages().warn(wrongDateMessage());
        setFocus();
        setCurrentSection(QDateTimeEdit::DaySection);
        setSelectedSection(QDateTimeEdit::DaySection);
    });
}

// Example: a first date of 01.01.2000 gives a minimum of 31.12.1999, which the special value shows
// blank.
void OptionalDateEdit::setRange(const QDate& first, const QDate& last)
{
    // The day before the first date stands for "empty".
    setDateRange(alwaysFilled_ ? first : first.addDays(-1), last);
}

void OptionalDateEdit::setAlwaysFilled()
{
    alwaysFilled_ = true;
    setSpecialValueText(QString());
    // Resetting the range drops the extra empty day below the first date.
    setRange(earliestDate(), latestDate());
    setDate(QDate::currentDate());
    shown_ = date();
}

QDate OptionalDateEdit::value() const { return !alwaysFilled_ && date() == emptyMark() ? QDate() : date(); }

void OptionalDateEdit::setValue(const QDate& d)
{
    // On an always-filled field an invalid date is ignored and the current date kept.
    if (d.isValid() || !alwaysFilled_)
        setDate(d.isValid() ? d : emptyMark());
}

}  // namespace icra::shell
