#pragma once
// Reading an amount or a rate typed by the user. Every field and grid cell
// of the program reads what is typed this one way: "1.234,50", "1234,5",
// "-12", and with a plain "." as the decimal point "1234.5" (a "." followed
// by exactly three digits is a thousands separator: "1.234" is 1234).

#include "calc/money.h"

#include <QString>

namespace icra::calc {

struct AmountEntry {
    enum class State { Empty, Valid, Invalid };
    State state = State::Empty;
    Money value;
    // Invalid only because more decimals were typed than the field holds.
    bool tooManyDecimals = false;
};

// Digits before the decimals of a typed amount: up to 999 999 999 999,
// which keeps every charge and interest of it within the money range.
inline constexpr int MaxAmountDigits = 12;

// True for a non-empty text of the digits 0-9 only.
bool allDigits(const QString& s);

// The decimals a stored amount or rate keeps (the scale of Money, to which
// every value read from the database is rounded).
inline constexpr int StoredDecimals = 4;
// The decimals of an amount of money in lira or a currency: kuruş.
inline constexpr int AmountDecimals = 2;

// At most `maxDecimals` decimals (0 to 4); more makes the entry Invalid.
AmountEntry ReadAmountEntry(const QString& typed, int maxDecimals = StoredDecimals);

// The message that refuses an Invalid entry: too many decimals, or a text
// that is not a number. "" for an entry that is not Invalid.
QString AmountRefusal(const AmountEntry& entry, int maxDecimals = StoredDecimals);

// The text an amount is edited as: "1234,5" (no thousands separators, no
// trailing zeros).
QString AmountEditText(Money value);

// The text a stored value is shown as: at least `minDecimals` decimals, and
// as many more (up to four) as the value has, so that what is shown is what
// is stored: 0,075 with two decimals shows "0,075", 13 shows "13,00".
QString StoredValueText(Money value, int minDecimals);

}  // namespace icra::calc
