#include "documents/valueformats.h"

namespace icra::documents {

QString FormatAmount(calc::Money amount, int decimals)
{
    decimals = qBound(0, decimals, 4);
    std::int64_t factor = 1;
    for (int i = decimals; i < 4; ++i)
        factor *= 10;
    const std::int64_t raw = amount.raw();
    const bool negative = raw < 0;
    // magnitude in units of the last shown decimal, half away from zero
    const unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    unsigned long long q = mag / static_cast<unsigned long long>(factor);
    const unsigned long long rem = mag % static_cast<unsigned long long>(factor);
    if (factor > 1 && rem * 2 >= static_cast<unsigned long long>(factor))
        ++q;
    QString digits = QString::number(q);
    if (decimals > 0)
        digits = digits.rightJustified(decimals + 1, QLatin1Char('0'));
    QString whole = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char('.'));
    QString out = (negative && q != 0) ? QStringLiteral("-") + whole : whole;
    if (decimals > 0)
        out += QLatin1Char(',') + frac;
    return out;
}

int AmountDecimals(const QString& currency, const QDate& filingDate)
{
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
    if (value.time().isValid() && value.time() != QTime(0, 0))
        s += QLatin1Char(' ') + value.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

}  // namespace icra::documents
