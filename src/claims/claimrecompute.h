#pragma once
// What an entry grid computes while the user types: the item's interest up
// to the filing date and its rate, the charges on that interest (BSMV of
// bank claims, the 18 % tax of water utility penalties), the commission of
// bills and cheques and the cheque compensation; and which of these follow
// a new value in a column (the triggers of the grid).
//
// A rate table that gives no usable rate throws calc::RateTableError; the
// caller works on a copy of the item, so the item keeps its previous values.

#include "calc/filekind.h"
#include "calc/inputs.h"
#include "claims/claimform.h"
#include "claims/claimitem.h"

#include <map>
#include <optional>

namespace icra::claims {

// What the recomputation reads about the file, taken when the screen is entered.
struct EntryContext {
    QDate filingDate;    // `Icra_takiptarihi`: the end of the interest up to filing
    int dayBasis = 360;  // `Icra_gun365` ("365" or "360")
    calc::Rounding rounding = calc::Rounding::Cents;
    calc::Parameters parameters;  // those of the filing date (LoadFilingParameters)
    calc::RateBook rates;
    // Default interest type of each claim type (`Alacaktip_faiztip`).
    std::map<int, std::optional<int>> claimTypeInterest;
};

// The interest type whose rate the user types.
inline constexpr int FixedRateType = 1;

// "Oran" may be typed: the item's interest type is 1.
bool RateIsTyped(const ClaimRow& row);

// Item recomputation: with principal, start and an interest type other than
// 1, the periods of the type's rate table (12-month periods for the yearly
// types) give `Tip_faiz` and the rate of the last period `Tip_oran`;
// otherwise `Tip_faiz` is the fixed-rate interest at the item's own rate
// (0 when something is missing). The charge on the interest follows.
void RecomputeItem(ClaimRow& row, const ClaimFormDef& form, const EntryContext& ctx);

// Commission of a bill or cheque: `Parametre_komisyon` % of the principal
// when the tick is set, empty otherwise.
void RecomputeCommission(ClaimRow& row, const EntryContext& ctx);

// Cheque compensation: `Parametre_tazminat` % of the principal.
void RecomputeCompensation(ClaimRow& row, const EntryContext& ctx);

// The effects of a new value, typed or computed, in `column`.
void ApplyChange(ClaimRow& row, const ClaimFormDef& form, const QString& column, const EntryContext& ctx);

// The steps every save runs on the item before it is written: the item
// recomputation, and the commission where the form has one.
void RecomputeForSave(ClaimRow& row, const ClaimFormDef& form, const EntryContext& ctx);

}  // namespace icra::claims
