#pragma once
// The claim types of judgment-based files (`alacaktip`) as the window
// "Alacak Tipleri" keeps them: their order, their interest type, whether
// the judgment entry screen offers them, and the check before a deletion.

#include "schema/database.h"

#include <QString>
#include <vector>

namespace icra::claims {

struct ClaimType {
    qint64 no = 0;  // Alacaktip_no; 0 until the database assigns it
    QString name;   // Alacaktip_adi, up to 30 characters
    int interestType = -1;  // Alacaktip_faiztip; -1 when not chosen
    int pos = 0;
    bool offered = true;  // Alacaktip_durum
    int version = 0;      // Satir_surum as read; 0 for a new row
};

// The message of a row without a name or interest type; empty when it can be saved.
QString claimTypeProblem(const ClaimType& t);

class ClaimTypeStore {
public:
    explicit ClaimTypeStore(db::Database& db) : db_(db) {}

    // Every claim type in the order of Alacaktip_pos.
    std::vector<ClaimType> load();
    // Inserts a new row (setting its number) or updates the row of its
    // number while it still has the version read (setting the new version);
    // raises db::DbError with the problem text when it cannot be saved and
    // db::RowChangedElsewhere when another workstation changed or deleted
    // the row since it was read.
    void save(ClaimType& t);
    // How many claim items of the judgment form use the type.
    int usage(qint64 no);
    // Deletes the type as read; raises RowChangedElsewhere when it is gone
    // or was changed since.
    void remove(const ClaimType& t);
    // Numbers Alacaktip_pos 1, 2, 3 ... in the order of `list` and saves
    // every row, in one transaction: each row must still be as it was read,
    // otherwise nothing is written and RowChangedElsewhere is raised.
    void renumber(std::vector<ClaimType>& list);

private:
    db::Database& db_;
};

// Moves the row at `from` onto the row at `to`: moved downwards it lands
// right after the target, upwards right before it (which, in the list
// after the removal, is the index `to` both ways). Returns false when
// nothing moves.
bool moveClaimType(std::vector<ClaimType>& list, int from, int to);

// " Kayıt Bağlı..." message for `count` linked items.
QString claimTypeInUseMessage(int count);
QString claimTypeMissingMessage();

}  // namespace icra::claims
