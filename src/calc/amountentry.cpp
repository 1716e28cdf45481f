/*
 * Parses typed amounts, with a comma as the decimal point and dots as thousands separators, and
 * formats Money values back for editing and display. ReadAmountEntry reduces the text to a plain
 * machine string and lets Money::parse do the conversion. AmountRefusal turns the Invalid state it
 * leaves into a message, and should be given the same maxDecimals.
 */
#include "calc/amountentry.h"

#include <QStringList>

#include <algorithm>

namespace icra::calc {

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

namespace {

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

AmountEntry ReadAmountEntry(const QString& typed, int maxDecimals)
{
    QString s = typed.trimmed();
    s.remove(QLatin1Char(' '));
    AmountEntry e;
    if (s.isEmpty())
        return e;
    // From here every early return leaves the entry Invalid; only a blank text stays Empty.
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
    // With a comma present, any dots before it must form thousands groups: "1.234,5" is 1234,5,
    // while "1.23,5" is refused.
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
        // Without a comma the dots are tried as thousands groups first, and only a single dot that
        // fails the grouping is a decimal point. So "1.234" is 1234, "1.5" is 1,5, "0.500" is 0,5
        // (a lone 0 is no group), and "1.2.3" is refused.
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
    // A lone "-", "," or "." leaves both parts empty.
    if (whole.isEmpty() && fraction.isEmpty())
        return e;
    if ((!whole.isEmpty() && !allDigits(whole)) || (!fraction.isEmpty() && !allDigits(fraction)))
        return e;
    if (whole.size() > qsizetype(MaxAmountDigits))
        return e;
    // Trailing zeros say nothing more: "12,500" is 12,5 in a field of two decimals.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // The limit is clamped to 0..4, so no field can take a fifth decimal beyond Money's scale.
    if (fraction.size() > qsizetype(std::clamp(maxDecimals, 0, StoredDecimals))) {
        e.tooManyDecimals = true;
        return e;
    }
    // ",5" reaches Money::parse as "0.5", and the sign is applied afterwards.
    const QString machine = (whole.isEmpty() ? QStringLiteral("0") : whole)
                            + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
    const std::optional<Money> m = Money::parse(machine);
    if (!m)
        return e;
    e.state = AmountEntry::State::Valid;
    e.value = negative ? -*m : *m;
    return e;
}

QString AmountRefusal(const AmountEntry& entry, int maxDecimals)
{
    if (entry.state != AmountEntry::State::Invalid)
        return {};
    if (entry.tooManyDecimals)
        return maxDecimals <= 0 ? QStringLiteral("Bu alana ondalıklı sayı girilemez.")
                                : QStringLiteral("Bu alana virgülden sonra en fazla %1 basamak girilebilir.").arg(maxDecimals);
    return QStringLiteral("Sayı bilgisini yanlış girdiniz!");
}

QString AmountEditText(Money value) { return value.toGeneral(); }

QString StoredValueText(Money value, int minDecimals)
{
    int decimals = std::clamp(minDecimals, 0, StoredDecimals);
    std::int64_t raw = value.raw() < 0 ? -value.raw() : value.raw();
    int needed = StoredDecimals;
    // Strips trailing zero digits of the raw scaled integer to find the decimals the value really
    // has. 0,075 is raw 750, which loses one zero and needs 3 decimals; 13 is raw 130000, which
    // needs none, so minDecimals 2 gives "13,00".
    while (needed > 0 && raw % 10 == 0) {
        raw /= 10;
        --needed;
    }
    return value.toDisplay(std::max(decimals, needed));
}

}  // namespace icra::calc
