#pragma once
// Debtors (`borclu`) with their further address, land registry entry and
// vehicle: the list, the checks and the saving of the debtor detail window,
// and deletion.

#include "files/fields.h"
#include "files/partylist.h"

#include <QStringList>

namespace icra::files {

// The list: name, then address, district, province and the three telephones on the cards.
const PartyListSource& debtorListSource();
QStringList debtorDetailCaptions();
inline PartyList listDebtors(db::Database& db, ListFilter filter, const QString& text = {})
{
    return listParties(db, debtorListSource(), filter, text);
}

// A debtor as the detail window edits it: the debtor row and the first row
// of each further table (without its debtor key column; empty values when
// the debtor has no such row).
struct Debtor {
    Fields debtor;        // borclu
    Fields address;       // borcluadres
    Fields landRegistry;  // borclutapu
    Fields vehicle;       // borcluarac
};

// The debtor `key`; a key that does not exist (0 for a new debtor) gives empty values.
Debtor loadDebtor(db::Database& db, int key);

// The checks of "Tamam", in their order; the first that fails is returned.
CheckResult checkDebtor(const Fields& debtor);
// Questions for an identity number whose check digits are wrong.
QStringList debtorDoubts(const Fields& debtor);

// Saves what changed, in one transaction and in this order: the debtor row
// (inserted when key is 0), the further address, the land registry entry and
// the vehicle, each under the debtor's key. Returns the debtor's key.
// The debtor's row version covers its further rows: any change writes the
// debtor row under the version it was read with, so a debtor changed on
// another workstation meanwhile raises db::RowChangedElsewhere and nothing
// is written.
int saveDebtor(db::Database& db, int key, const Debtor& original, const Debtor& edited);

// Deletes a debtor attached to no file, with its further rows, while the
// debtor still has row version `version` (db::RowChangedElsewhere otherwise).
DeleteResult deleteDebtor(db::Database& db, int key, int version);

// A debtor known only by name, as typed into a file's empty debtor card.
int insertDebtorByName(db::Database& db, const QString& name);

}  // namespace icra::files
