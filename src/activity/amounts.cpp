/*
 * Converts amounts between Money and the texts of the grids and their editors. parseAmount returns
 * nullopt for text the entry reader rejects.
 */
#include "activity/amounts.h"

#include "calc/amountentry.h"

namespace icra::activity {

QString amountText(calc::Money amount, AmountFormat format)
{
    QString s = amount.toDisplay(2);
    // Trailing zeros are cut, then a bare comma: "1.234,50" becomes "1.234,5" and "1.234,00"
    // becomes "1.234".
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
    const calc::AmountEntry e = calc::ReadAmountEntry(typed, calc::AmountDecimals);
    switch (e.state) {
    case calc::AmountEntry::State::Empty: return calc::Money();
    case calc::AmountEntry::State::Valid: return e.value;
    case calc::AmountEntry::State::Invalid: break;
    }
    return std::nullopt;
}

}  // namespace icra::activity
