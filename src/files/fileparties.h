#pragma once
// The creditors and debtors of one file: the link rows icradavaci (with the
// lawyers of each creditor in icradavacivekil) and icradavali. The clients
// and debtors themselves stay when a link is removed.

#include "schema/database.h"

#include <QString>
#include <functional>

namespace icra::files {

// "Muvekkil_adi + " Kaydı silinecek ..."" and the same for a debtor.
QString askRemoveParty(const QString& name);

// Creditors.
bool isCreditor(db::Database& db, qint64 icraSira, qint64 muvekkilSira);
// Links the client to the file; a client already linked is left alone.
// Returns true when a link was written.
bool attachCreditor(db::Database& db, qint64 icraSira, qint64 muvekkilSira);
// Before a client chosen from the list is shown for the file: its lawyer
// links in the file are replaced by the office's default lawyers
// (Avukat_durum set).
void linkDefaultLawyers(db::Database& db, qint64 icraSira, qint64 muvekkilSira);
// "Listeden Kayıt Ekle" for a client chosen from the list. A client already
// attached changes nothing (false, `showDetail` is not called). Otherwise
// the client gets the default lawyers in the file, `showDetail` shows the
// client (where the lawyers can be changed) and tells whether it still
// returns the client; then the client is attached. When it does not, the
// lawyer links written here are removed again.
bool addCreditorFromList(db::Database& db, qint64 icraSira, qint64 muvekkilSira,
                         const std::function<bool()>& showDetail);
// Removes the creditor's lawyer links and its link to the file.
void detachCreditor(db::Database& db, qint64 icraSira, qint64 muvekkilSira);
// A client typed by name into the empty card: saved with the office's first
// lawyer as its lawyer text, given the office's default lawyers in this file
// (as "Listeden Kayıt Ekle" does) and linked to the file. Returns its key.
qint64 addCreditorByName(db::Database& db, qint64 icraSira, const QString& name);

// Debtors.
bool isDebtor(db::Database& db, qint64 icraSira, qint64 borcluSira);
bool attachDebtor(db::Database& db, qint64 icraSira, qint64 borcluSira);
void detachDebtor(db::Database& db, qint64 icraSira, qint64 borcluSira);
qint64 addDebtorByName(db::Database& db, qint64 icraSira, const QString& name);

}  // namespace icra::files
