#pragma once
// Numbers in the maintenance windows: shown and read in the office's format
// ("1.234,50"); an empty cell is a missing value. A value is read the one way
// of the program (calc::ReadAmountEntry) and shown with every decimal it
// holds, so that what is shown is what is stored.

#include "calc/amountentry.h"

#include <QLocale>
#include <QString>
#include <cmath>
#include <optional>

namespace icra::claims::ui {

inline QString formatNumber(double v, int decimals)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(v, 'f', decimals);
}

inline QString formatNumber(const std::optional<double>& v, int decimals)
{
    return v ? formatNumber(*v, decimals) : QString();
}

// A stored value with at least `decimals` decimals and every further one
// it holds (up to four): 0,075 is shown "0,075", 13 "13,00".
inline QString storedNumber(const std::optional<double>& v, int decimals)
{
    if (!v)
        return QString();
    if (std::abs(*v) >= 1e13)  // beyond what is typed; no decimals to show
        return formatNumber(*v, 0);
    return calc::StoredValueText(calc::Money::fromDouble(*v), decimals);
}

// nullopt for an empty text; `ok` false for a text that is not a number or
// has more than `maxDecimals` decimals.
inline std::optional<double> readNumber(const QString& text, bool* ok = nullptr, int maxDecimals = calc::StoredDecimals)
{
    const calc::AmountEntry e = calc::ReadAmountEntry(text, maxDecimals);
    if (ok)
        *ok = e.state != calc::AmountEntry::State::Invalid;
    if (e.state != calc::AmountEntry::State::Valid)
        return std::nullopt;
    return e.value.toDouble();
}

// The message that refuses a typed number, or "" when it is read.
inline QString numberRefusal(const QString& text, int maxDecimals = calc::StoredDecimals)
{
    return calc::AmountRefusal(calc::ReadAmountEntry(text, maxDecimals), maxDecimals);
}

}  // namespace icra::claims::ui
