#include "claims/cellentry.h"

#include "shell/datelimits.h"

#include <QRegularExpression>
#include <QStringList>

namespace icra::claims {

namespace {

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

int fullYear(const QString& digits, QDate today)
{
    const int y = digits.toInt();
    if (digits.size() != 2)
        return y;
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
    if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4))
        return e;
    const QDate d(fullYear(year, today), month.toInt(), day.toInt());
    if (!d.isValid())
        return e;
    e.state = DateEntry::State::Complete;
    e.date = d;
    return e;
}

// "1.234.567": a first group of one to three digits (not a lone 0), then
// groups of exactly three.
bool thousandsGroups(const QStringList& groups)
{
    if (groups.size() < 2 || groups.front().isEmpty() || groups.front().size() > 3 || !allDigits(groups.front()))
        return false;
    if (groups.front() == QLatin1String("0"))
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3 || !allDigits(groups[i]))
            return false;
    return true;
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
        case 8: return fromParts(s.mid(0, 2), s.mid(2, 2), s.mid(4, 4), today);
        case 6: return fromParts(s.mid(0, 2), s.mid(2, 2), s.mid(4, 2), today);
        case 1:
        case 2:
        case 3:
        case 4: e.state = DateEntry::State::Incomplete; return e;
        default: e.state = DateEntry::State::Unreadable; return e;
        }
    }
    static const QRegularExpression separators(QStringLiteral("[./\\-\\s]+"));
    const QStringList parts = s.split(separators, Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        if (!allDigits(p)) {
            e.state = DateEntry::State::Unreadable;
            return e;
        }
    }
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
    if (entry.date < shell::earliestDate() || entry.date > shell::latestDate(today))
        return kWrongDate;
    return {};
}

AmountEntry ReadAmountEntry(const QString& typed)
{
    QString s = typed.trimmed();
    s.remove(QLatin1Char(' '));
    AmountEntry e;
    if (s.isEmpty())
        return e;
    e.state = AmountEntry::State::Invalid;
    bool negative = false;
    if (s.startsWith(QLatin1Char('-'))) {
        negative = true;
        s.remove(0, 1);
    }
    QString whole;
    QString fraction;
    if (s.count(QLatin1Char(',')) > 1)
        return e;
    if (s.contains(QLatin1Char(','))) {
        whole = s.section(QLatin1Char(','), 0, 0);
        fraction = s.section(QLatin1Char(','), 1);
        if (whole.contains(QLatin1Char('.'))) {
            const QStringList groups = whole.split(QLatin1Char('.'));
            if (!thousandsGroups(groups))
                return e;
            whole = groups.join(QString());
        }
    } else {
        const QStringList groups = s.split(QLatin1Char('.'));
        if (groups.size() == 1) {
            whole = s;
        } else if (thousandsGroups(groups)) {
            whole = groups.join(QString());
        } else if (groups.size() == 2) {
            whole = groups[0];
            fraction = groups[1];
        } else {
            return e;
        }
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return e;
    if ((!whole.isEmpty() && !allDigits(whole)) || (!fraction.isEmpty() && !allDigits(fraction)) || fraction.size() > 4)
        return e;
    if (whole.size() > qsizetype(MaxAmountDigits))
        return e;
    const QString machine = (whole.isEmpty() ? QStringLiteral("0") : whole)
                            + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    const std::optional<calc::Money> m = calc::Money::parse(machine);
    if (!m)
        return e;
    e.state = AmountEntry::State::Valid;
    e.value = negative ? -*m : *m;
    return e;
}

QString AmountEditText(calc::Money value) { return value.toGeneral(); }

}  // namespace icra::claims
