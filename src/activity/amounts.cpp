#include "activity/amounts.h"

#include <QRegularExpression>

namespace icra::activity {

QString amountText(calc::Money amount, AmountFormat format)
{
    QString s = amount.toDisplay(2);
    if (format == AmountFormat::UpToCents) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

QString amountEditText(calc::Money amount)
{
    return amount.roundCents().toGeneral();
}

std::optional<calc::Money> parseAmount(const QString& typed)
{
    QString s = typed.trimmed();
    s.remove(QLatin1Char(' '));
    if (s.isEmpty())
        return calc::Money();
    static const QRegularExpression thousands(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (thousands.match(s).hasMatch()) {
        s.remove(QLatin1Char('.'));
    }
    static const QRegularExpression plain(QStringLiteral("^-?\\d+(\\.\\d{1,2})?$"));
    if (!plain.match(s).hasMatch())
        return std::nullopt;
    return calc::Money::parse(s);
}

}  // namespace icra::activity
