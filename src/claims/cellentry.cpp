/*
 * Reads a typed date into a DateEntry state: empty, incomplete (still being typed), unreadable, or
 * complete with a date. Digits alone are split by length, and other text is split at separators.
 * DateRefusal turns the state into a refusal text and also refuses a complete date outside shell's
 * date limits.
 */
#include "claims/cellentry.h"

#include "calc/amountentry.h"
#include "shell/datelimits.h"

#include <QRegularExpression>
#include <QStringList>

namespace icra::claims {

namespace {

using calc::allDigits;

int fullYear(const QString& digits, QDate today)
{
    const int y = digits.toInt();
    if (digits.size() != 2)
        return y;
    // A two-digit year is placed in the century ending next year. If next year is 2031, then "31"
    // gives 2031 and "32" gives 1932.
    const int latest = today.year() + 1;
    int full = latest / 100 * 100 + y;
    if (full > latest)
        full -= 100;
    return full;
}

DateEntry fromParts(const QString& day, const QString& month, const QString& year, QDate today)
{
    DateEntry e;
    e.state = DateEntry::State::Unreadable;
    // Day and month may have at most two digits and the year two or four; an impossible day, such
    // as 31 in month 2, makes an invalid QDate.
    if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4))
        return e;
    const QDate d(fullYear(year, today), month.toInt(), day.toInt());
    if (!d.isValid())
        return e;
    e.state = DateEntry::State::Complete;
    e.date = d;
    return e;
}

}  // namespace

DateEntry ReadDateEntry(const QString& typed, QDate today)
{
    const QString s = typed.trimmed();
    DateEntry e;
    if (s.isEmpty())
        return e;
    if (allDigits(s)) {
        switch (s.size()) {
        // Eight digits are read as day, month and four-digit year, six digits as day, month and
        // two-digit year. One to four digits count as incomplete; five, or more than eight, are
        // unreadable.
        case 8: return fromParts(s.mid(0, 2), s.mid(2, 2), s.mid(4, 4), today);
        case 6: return fromParts(s.mid(0, 2), s.mid(2, 2), s.mid(4, 2), today);
        case 1:
        case 2:
        case 3:
        case 4: e.state = DateEntry::State::Incomplete; return e;
        default: e.state = DateEntry::State::Unreadable; return e;
        }
    }
    // Runs of dots, slashes, dashes and whitespace each count as one separator, and empty parts
    // are skipped.
    static const QRegularExpression separators(QStringLiteral("[./\\-\\s]+"));
    const QStringList parts = s.split(separators, Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (!allDigits(p)) {
            e.state = DateEntry::State::Unreadable;
            return e;
        }
    }
    // One or two parts count as still being typed.
    if (parts.size() == 1 || parts.size() == 2) {
        e.state = DateEntry::State::Incomplete;
        return e;
    }
    if (parts.size() != 3) {
        e.state = DateEntry::State::Unreadable;
        return e;
    }
    return fromParts(parts[0], parts[1], parts[2], today);
}

QString DateRefusal(const DateEntry& entry, QDate today)
{
    switch (entry.state) {
    case DateEntry::State::Empty: return {};
    case DateEntry::State::Incomplete: return kIncompleteDate;
    case DateEntry::State::Unreadable: return kWrongDate;
    case DateEntry::State::Complete: break;
    }
    // A complete date is refused when it falls outside the earliest and latest dates allowed.
    if (entry.date < shell::earliestDate() || entry.date > shell::latestDate(today))
        return kWrongDate;
    return {};
}

}  // namespace icra::claims
