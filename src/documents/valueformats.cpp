/*
 * Turns money, dates and date-times into document text. The number of decimals and the currency
 * word depend on the filing date, and an invalid date always takes the default branch (2 decimals,
 * "TL").
 */
#include "documents/valueformats.h"

namespace icra::documents {

QString FormatAmount(calc::Money amount, int decimals)
{
    return amount.toDisplay(decimals);
}

int AmountDecimals(const QString& currency, const QDate& filingDate)
{
    // The currency is trimmed but compared case-sensitively, so " TL " counts and "tl" does not;
    // an invalid filing date gives 2.
    if (currency.trimmed() == QLatin1String("TL") && filingDate.isValid() && filingDate < QDate(2005, 1, 1))
        return 0;
    return 2;
}

QString CurrencyWordForDate(const QDate& filingDate)
{
    if (filingDate.isValid() && filingDate >= QDate(2005, 1, 1) && filingDate < QDate(2009, 1, 1))
        return QStringLiteral("YTL");
    return QStringLiteral("TL");
}

QString FormatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString FormatDate(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    QString s = FormatDate(value.date());
    // Midnight counts as no time: 05.03.2024 00:00 gives "05.03.2024", and 14:30 gives "05.03.2024
    // 14:30:00".
    if (value.time().isValid() && value.time() != QTime(0, 0))
        s += QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

}  // namespace icra::documents
