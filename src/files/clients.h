#pragma once
// The office's clients (`muvekkil`), the creditors of its files: the list,
// the checks and the saving of the client detail window, deletion, and the
// display text of a client's lawyers.

#include "files/fields.h"
#include "files/lawyerchoice.h"
#include "files/partylist.h"

#include <QStringList>

namespace icra::files {

// The list: name, then address and the three telephones on the cards.
const PartyListSource& clientListSource();
// Captions of the card fields after "Ad".
QStringList clientDetailCaptions();
inline PartyList listClients(db::Database& db, ListFilter filter, const QString& text = {})
{
    return listParties(db, clientListSource(), filter, text);
}

// Every column of the client (empty values for a key that does not exist).
Fields loadClient(db::Database& db, int key);
// A new client: empty, with the names of all the office's lawyers as its
// lawyer display text.
Fields newClient(db::Database& db);

// Names of all the office's lawyers in their order, joined by " - ".
QString allLawyerNames(db::Database& db);
// Name of the office's first lawyer; empty when there is none.
QString firstLawyerName(db::Database& db);
int lawyerCount(db::Database& db);

// The checks of "Tamam", in their order; the first that fails is returned.
CheckResult checkClient(const Fields& client);
// Questions for numbers whose check digits are wrong (identity number, IBAN).
QStringList clientDoubts(const Fields& client);

// Saves the client of the detail window in one transaction and returns its
// key. A new client (key 0) is inserted and, with a current file, gets the
// ticked lawyers as its links in that file. An existing client's row is
// written only when it changed, its links only when the ticks changed.
int saveClient(db::Database& db, int key, const Fields& original, const Fields& edited, const LawyerChoice& lawyers,
               int fileKey);

// True when the client has a lawyer in the file.
bool clientHasLawyerInFile(db::Database& db, int fileKey, int clientKey);

// Deletes a client attached to no file, with its lawyer links, while the
// client still has row version `version` (db::RowChangedElsewhere otherwise).
DeleteResult deleteClient(db::Database& db, int key, int version);

// A client known only by name, as typed into a file's empty creditor card;
// its lawyer display text is the office's first lawyer. Returns the new key.
int insertClientByName(db::Database& db, const QString& name);

}  // namespace icra::files
