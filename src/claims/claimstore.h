#pragma once
// Reading and writing the items of one claim table of a file. A write the
// database refuses because the same item is already there raises
// DuplicateItem; any other database failure raises db::DbError.

#include "claims/claimform.h"
#include "claims/claimitem.h"
#include "schema/database.h"

#include <vector>

namespace icra::claims {

inline const QString kDuplicateItem = QStringLiteral("Girmiş olduğunuz kaydın aynısı mevcuttur.");

class DuplicateItem : public db::DbError {
public:
    DuplicateItem() : db::DbError(kDuplicateItem) {}
};

// A failure of the unique key of claim table `table`, on either engine.
bool IsDuplicateFailure(const db::DbError& e, const QString& table);

class ClaimStore {
public:
    ClaimStore(db::Database& db, const ClaimFormDef& form) : db_(db), form_(form) {}

    // The items of the file in the order they were entered.
    std::vector<ClaimRow> load(qint64 icraSira);
    // Stores a new item of the file and sets its `Tip_num`.
    void insert(ClaimRow& row, qint64 icraSira);
    // Writes the columns of a stored item while it still has the row
    // version it was read with, and gives the row its new version. An item
    // changed or deleted on another workstation meanwhile raises
    // db::RowChangedElsewhere and nothing is written.
    void update(ClaimRow& row, qint64 icraSira);
    // Deletes a stored item under the same rule.
    void remove(const ClaimRow& stored, qint64 icraSira);

private:
    QVariantList values(const ClaimRow& row) const;
    db::Database& db_;
    const ClaimFormDef& form_;
};

}  // namespace icra::claims
