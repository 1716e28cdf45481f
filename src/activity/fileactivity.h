#pragma once
// The procedural record of an open file: seizures, notifications of the
// payment order, precautionary attachments and the notes document, with
// the collection-fee stage kept on the seizure screen.

#include "activity/cardtable.h"
#include "calc/money.h"

#include <QString>
#include <QStringList>

namespace icra::shell {
class Session;
}

namespace icra::activity {

CardTableDef seizureTable();       // icrahaciz
CardTableDef notificationTable();  // icrateblig
CardTableDef attachmentTable();    // icraihtiyati

inline const QString kAskDeleteCard = QStringLiteral("Kayıt silinecek ...");
inline const QString kAskSaveChanges = QStringLiteral("Değişiklikler kaydedilsin mi?...");
inline const QString kAskSaveLastChange = QStringLiteral("Son kayıt değişikliği kaydedilsin mi?...");
inline const QString kDuplicateRecord = QStringLiteral("Girmiş olduğunuz kaydın aynısı mevcuttur.");

// The names of the file's debtors for the "Borçlu Adı" pick lists.
QStringList debtorNames(db::Database& db, qint64 icraSira);

// "Kaydet" on the seizure screen writes the log line whether or not
// anything changed.
void logSeizureSave(shell::Session& session, qint64 icraSira);

// The collection-fee stage "Tahsil Harcı": its choices in order, and the
// rate of a stage ("0", "1", "2") among the parameters valid for the file.
QStringList collectionFeeStageChoices();  // "Hacizden Önce", "Hacizden Sonra", "Satıştan Sonra"
QString collectionFeeStage(db::Database& db, qint64 icraSira);
// Writes the stage and its rate into the file row; returns the rate.
calc::Money setCollectionFeeStage(shell::Session& session, qint64 icraSira, const QString& stage);

// Notifications: a refused write (a duplicate or any other database
// error) raises DuplicateNotification carrying kDuplicateRecord; a row
// changed elsewhere still raises db::RowChangedElsewhere.
class DuplicateNotification : public db::DbError {
public:
    DuplicateNotification() : db::DbError(kDuplicateRecord) {}
};
void saveNotification(CardTable& table, const Card& card);

// The notes document of a file (rich text in Notlar_metin). openNotes
// creates the file's empty row on the first opening.
QString openNotes(db::Database& db, qint64 icraSira);
void saveNotes(db::Database& db, qint64 icraSira, const QString& document);
// The notes row's version (openNotes has made the row); a save stating it is
// refused with db::RowChangedElsewhere when another workstation saved the
// notes meanwhile, and returns the version the row has now.
int notesVersion(db::Database& db, qint64 icraSira);
int saveNotes(db::Database& db, qint64 icraSira, const QString& document, int versionRead);

// The file's filing total in lira, to compare before and after a screen
// that changes a claim item (attachment, penalty clause).
calc::Money filingTotal(shell::Session& session, qint64 icraSira);
// Runs the filing totals again and, when the total moved from `before`,
// the advance fee that depends on it. Returns true when it moved.
bool refreshFilingTotals(shell::Session& session, qint64 icraSira, calc::Money before);

}  // namespace icra::activity
