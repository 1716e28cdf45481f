#pragma once
// Reading what the user types into a cell of an entry grid, the way a
// spreadsheet does: dates as "01032015", "1.3.2015" or "01.03.2015",
// amounts as "1.234,50" or "1234,5"; and the date check of the claim grids.

#include "calc/amountentry.h"

#include <QDate>
#include <QString>

namespace icra::claims {

inline const QString kIncompleteDate = QStringLiteral("Lütfen tarih bilgisini tam olarak giriniz.");
inline const QString kWrongDate = QStringLiteral("Tarih bilgisini yanlış girdiniz!");

struct DateEntry {
    enum class State {
        Empty,       // nothing typed: the date is cleared
        Complete,    // `date` holds it
        Incomplete,  // day and month without a year, or a day alone
        Unreadable,  // not a date of the calendar
    };
    State state = State::Empty;
    QDate date;
};

// Day, month and year in this order, separated by ".", "/", "-" or blanks,
// or run together as ddMMyyyy / ddMMyy. A two-digit year is of this
// century up to next year, of the last one after it.
DateEntry ReadDateEntry(const QString& typed, QDate today = QDate::currentDate());

// The message that refuses a date typed into a claim grid, or "" when the
// date is accepted: an incomplete date, one that cannot be read, and one
// before 1 January 1990 or after 31 December of next year are refused.
QString DateRefusal(const DateEntry& entry, QDate today = QDate::currentDate());

// Amounts are read the one way of the program (calc/amountentry.h).
using calc::AmountEditText;
using calc::AmountEntry;
using calc::MaxAmountDigits;
using calc::ReadAmountEntry;

}  // namespace icra::claims
