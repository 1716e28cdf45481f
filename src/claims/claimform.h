#pragma once
// The claim item forms: for each claim table the columns its entry grid
// shows, left to right (caption, kind of cell, whether the user types it),
// the charges its items carry and the grid keys it offers; and which entry
// screen a proceeding type gets.

#include "calc/inputs.h"

#include <QString>

#include <vector>

namespace icra::claims {

using calc::ClaimTable;

enum class CellKind {
    Amount,  // money: two decimals with thousands separators, summed in the footer
    Rate,    // % a year
    Date,
    InterestType,  // drop-down of `faizadi` and `faizadix`; stores `Faizadi_tip`
    Creditor,      // drop-down of the file's creditors; stores `Muvekkil_sira`
    ClaimType,     // drop-down of `alacaktip`; stores `Alacaktip_no`
    Text,          // free text of at most `width` characters
    Marker,        // tick stored as "T" / "F" (`Tip_durum`; empty means "F")
    Flag,          // tick stored as a bit (`Tip_kefil`)
};

enum class Entry {
    Typed,          // the user types or chooses it
    Computed,       // read-only: the item recomputation fills it
    FixedRateOnly,  // "Oran": typed only while the item's interest type is 1
};

struct GridColumn {
    QString column;
    QString caption;
    CellKind kind = CellKind::Amount;
    Entry entry = Entry::Typed;
    int width = 0;  // Text: the column's width in characters
};

// The charge a form's items carry on their interest (and on the interest
// accrued before the start date).
enum class InterestCharge {
    None,
    Bsmv,  // bank claims: `Parametre_bsmv` %
    Vat,   // water utility penalties: 18 %
};

// The value-added tax rate on the penalties of water utility claims.
inline constexpr int PenaltyVatPercent = 18;

struct ClaimFormDef {
    ClaimTable table = ClaimTable::Tip04905;
    QString tableName;
    std::vector<GridColumn> columns;  // shown, left to right
    std::vector<GridColumn> hidden;   // stored and copied, not shown
    InterestCharge charge = InterestCharge::None;
    bool commission = false;      // `Tip_komisyon` follows the tick `Tip_durum`
    bool compensation = false;    // `Tip_tazminat`: cheque compensation
    bool copyNextMonth = false;   // F4: copy with the interest start a month later
    bool insertAtCursor = false;  // F3: a new item at the current position
    bool judgment = false;        // creditor and claim type of `tip05301`

    // Shown and hidden columns together.
    std::vector<GridColumn> stored() const;
    // The shown column of that name, or nullptr.
    const GridColumn* find(const QString& column) const;
    int indexOf(const QString& column) const;  // -1 when not shown
};

const ClaimFormDef& claimForm(ClaimTable table);

// The entry screens. `None`: a proceeding type without a screen.
enum class ClaimScreen { None, Empty, F04901, F04902, F04903, F04904, F04905, F04907, F04908, F05301, F16301 };

// Where a screen is shown: in the file editor, or read-only in the window
// "Alacak Bilgileri" (which shows the rent screen for the eviction types).
enum class ScreenUse { Entry, Information };

ClaimScreen screenForType(const QString& proceedingType, ScreenUse use = ScreenUse::Entry);
// The claim tables of a screen in grid order (upper, lower); none for the
// empty screen.
std::vector<ClaimTable> screenTables(ClaimScreen screen);

}  // namespace icra::claims
