#include "shell/ui/optionaldateedit.h"

#include "shell/datelimits.h"

namespace icra::shell {

OptionalDateEdit::OptionalDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setSpecialValueText(QStringLiteral(" "));
    setRange(earliestDate(), latestDate());
    clearValue();
}

void OptionalDateEdit::setRange(const QDate& first, const QDate& last)
{
    // The day before the first date stands for "empty".
    setDateRange(first.addDays(-1), last);
}

QDate OptionalDateEdit::value() const { return date() == emptyMark() ? QDate() : date(); }

void OptionalDateEdit::setValue(const QDate& d) { setDate(d.isValid() ? d : emptyMark()); }

}  // namespace icra::shell
