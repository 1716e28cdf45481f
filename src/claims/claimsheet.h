#pragma once
// The items of one claim table of a file as its entry grid edits them.
//
// Enter reads the file's values, the lists and the items afresh. A new
// value in a cell runs the triggers of the form on a copy of the item; a
// rate table without a usable rate refuses the value and the item keeps
// what it had. An item is stored when it is saved (the grid saves it when
// the cursor leaves it): the save steps of the form run first, and a save
// the database refuses as a duplicate keeps the item as typed, unsaved,
// with every other item as it was.

#include "claims/claimcatalogs.h"
#include "claims/claimform.h"
#include "claims/claimitem.h"
#include "claims/claimrecompute.h"
#include "claims/claimstore.h"

#include <optional>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::claims {

// How an operation ended, and what to tell the user when it did not go through.
struct Outcome {
    enum class Kind {
        Done,
        Silent,   // not done, and nothing to say (a judgment item without claim type)
        Refused,  // not done: `text` (under `title`) says why
        ChangedElsewhere,  // not done: another workstation changed or deleted the item since it
                           // was read; `text` says so and the sheet is to be read again
    };
    Kind kind = Kind::Done;
    QString text;
    QString title;

    bool ok() const { return kind == Kind::Done; }
    static Outcome done() { return {}; }
    static Outcome silent() { return {Kind::Silent, {}, {}}; }
    static Outcome refused(const QString& text, const QString& title = {}) { return {Kind::Refused, text, title}; }
    static Outcome changedElsewhere(const QString& text) { return {Kind::ChangedElsewhere, text, {}}; }
};

class ClaimSheet {
public:
    ClaimSheet(db::Database& db, ClaimTable table, qint64 icraSira);

    const ClaimFormDef& form() const { return form_; }
    qint64 icraSira() const { return icraSira_; }
    const EntryContext& context() const { return context_; }

    // Enter: the interest types, the file's filing date, day basis,
    // parameters and rates, and its items, read afresh. Unsaved items are
    // dropped. `calculationDate` is the run's calculation date.
    void enter(QDate calculationDate);

    int count() const { return static_cast<int>(items_.size()); }
    const ClaimRow& row(int i) const { return at(i).row; }
    bool isStored(int i) const { return at(i).stored.has_value(); }
    // Typed into and not saved.
    bool isPending(int i) const;
    // A new item nothing was typed into.
    bool isUntouched(int i) const { return !isStored(i) && !at(i).touched; }
    int firstPending() const;  // -1 when none

    // Whether the user may type into `column` of item `i` ("Oran" only while
    // the interest type is 1; never a computed column).
    bool isTyped(int i, const GridColumn& column) const;

    // A new empty item at the end, or at `position`. On the judgment form it
    // takes the creditor of item `templateRow`, when that one has one.
    int append(int templateRow = -1);
    int insert(int position, int templateRow = -1);

    // A new value in a cell and what follows from it. An amount or rate below
    // zero is refused with "Tutar sıfırdan küçük olamaz!"; one whose charges
    // leave the range of the calculation with the overflow message.
    Outcome setCell(int i, const QString& column, const CellValue& value);
    // The save steps and the write of one item.
    Outcome save(int i);
    // Every unsaved item (leaving the screen); stops at the first that fails
    // and tells which one in `failedRow`.
    Outcome saveAll(int* failedRow = nullptr);
    // Deletes an item (a stored one from the database first).
    Outcome remove(int i);
    // Deletes a stored item from the database and keeps it in the list as a
    // new one; remove() then drops it without failing.
    Outcome deleteStored(int i);
    // Back to the stored values; a new item goes away. True when it went away.
    bool revert(int i);
    // F4: a copy of item `i` (saved first when typed into) with the interest
    // start one calendar month later, stored like any item. `copyRow` gets
    // the copy's place, or -1 when there was nothing to copy.
    Outcome copyNextMonth(int i, int* copyRow);

    // Drop-down lists. The creditors are read afresh on every call.
    const std::vector<Choice>& interestTypes() const { return interestTypes_; }
    const std::vector<Choice>& claimTypes() const { return claimTypes_; }
    std::vector<Choice> creditors();
    // The name of a code of a drop-down column.
    QString choiceName(CellKind kind, int code) const;

    // Sum of an amount column over the items as shown; nullopt when it lies
    // beyond the range of the calculation.
    std::optional<calc::Money> sum(const QString& column) const;

private:
    struct Item {
        ClaimRow row;
        std::optional<ClaimRow> stored;  // as in the database; none for a new item
        bool touched = false;
    };
    const Item& at(int i) const { return items_.at(static_cast<std::size_t>(i)); }
    Item& at(int i) { return items_.at(static_cast<std::size_t>(i)); }
    Item newItem(int templateRow) const;
    void rememberCreditors(const std::vector<Choice>& list);

    db::Database& db_;
    const ClaimFormDef& form_;
    qint64 icraSira_;
    ClaimStore store_;
    EntryContext context_;
    std::vector<Item> items_;
    std::vector<Choice> interestTypes_;
    std::vector<Choice> claimTypes_;
    std::vector<Choice> creditorNames_;  // every creditor named so far
};

}  // namespace icra::claims
