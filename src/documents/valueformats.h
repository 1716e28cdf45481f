#pragma once
// How documents turn amounts, dates and currencies into text.

#include "calc/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace icra::documents {

// "1.234,50": "." thousands, "," decimals, no currency sign; rounded half
// away from zero at the last shown decimal (0 to 4 decimals), as every shown
// amount is (calc::Money::toDisplay).
QString FormatAmount(calc::Money amount, int decimals);

// 2, except 0 for a lira file ("TL") filed before 1 January 2005.
int AmountDecimals(const QString& currency, const QDate& filingDate);

// "YTL" for a filing date from 1 January 2005 up to 31 December 2008,
// otherwise "TL".
QString CurrencyWordForDate(const QDate& filingDate);

// The short date, "05.03.2024"; empty for no date.
QString FormatDate(const QDate& date);
// A date column: its date, and its time after a blank when not midnight.
QString FormatDate(const QDateTime& value);

}  // namespace icra::documents
