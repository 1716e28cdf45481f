#pragma once
// Amounts as the collection and expense grids show and take them.

#include "calc/money.h"

#include <QString>
#include <optional>

namespace icra::activity {

enum class AmountFormat {
    Cents,     // ",0.00": 1.234,50
    UpToCents  // ",0.##": 1.234,5 and 1.234
};

QString amountText(calc::Money amount, AmountFormat format);

// The amount in an editor: "1234,5" (no thousands separators, no trailing zeros).
QString amountEditText(calc::Money amount);

// A typed amount, at most two decimals: "1.234,50", "1234,5", "1234.5",
// "1.234" (a thousands group), "-15". An empty text is 0. Anything else
// gives nullopt.
std::optional<calc::Money> parseAmount(const QString& typed);

}  // namespace icra::activity
