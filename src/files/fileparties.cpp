/*
 * Maintains the link rows between a file, keyed by `icraSira`, and its creditors and debtors, plus
 * each creditor's lawyer rows in icradavacivekil. Party rows are only created here, by name, and
 * are never removed. The attach calls refuse non-positive keys and existing links, and they check
 * first and then insert as two statements. Replacing and removing a creditor's lawyer rows always
 * deletes by the file/creditor pair, so other creditors of the same file keep theirs.
 */
#include "files/fileparties.h"

#include "files/clients.h"
#include "files/debtors.h"

namespace icra::files {

QString askRemoveParty(const QString& name)
{
    // The name is trimmed, so "  X " gives "X Kaydı silinecek ...".
    return name.trimmed() + QStringLiteral(" Kaydı silinecek ...");
}

bool isCreditor(db::Database& db, qint64 icraSira, qint64 muvekkilSira)
{
    // Counts rows for the file/client pair; any count above 0 means the client is linked.
    return db.scalar(QStringLiteral("SELECT count(*) FROM icradavaci WHERE Icradavaci_kartsira = ? "
                                    "AND Icradavaci_davacisira = ?"),
                     {icraSira, muvekkilSira})
               .toInt()
           > 0;
}

bool attachCreditor(db::Database& db, qint64 icraSira, qint64 muvekkilSira)
{
    // Non-positive keys, as for an unsaved file or party, and an existing link return false
    // without writing.
    if (icraSira <= 0 || muvekkilSira <= 0 || isCreditor(db, icraSira, muvekkilSira))
        return false;
    db.exec(QStringLiteral("INSERT INTO icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) VALUES (?, ?)"),
            {icraSira, muvekkilSira});
    return true;
}

void linkDefaultLawyers(db::Database& db, qint64 icraSira, qint64 muvekkilSira)
{
    // Deleting and then inserting inside one transaction leaves the client with exactly the
    // office's current default lawyers (Avukat_durum true) in this file, whatever it had before.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM icradavacivekil WHERE Icradavacivekil_kartsira = ? "
                           "AND Icradavacivekil_davacisira = ?"),
            {icraSira, muvekkilSira});
    db.exec(QStringLiteral("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                           "Icradavacivekil_avukatsira) "
                           "SELECT ?, ?, Avukat_sira FROM avukat WHERE Avukat_durum = ?"),
            {icraSira, muvekkilSira, true});
    tx.commit();
}

bool addCreditorFromList(db::Database& db, qint64 icraSira, qint64 muvekkilSira,
                         const std::function<bool()>& showDetail)
{
    // The guard comes before linkDefaultLawyers so that an already attached client's lawyer
    // choices are not overwritten.
    if (icraSira <= 0 || muvekkilSira <= 0 || isCreditor(db, icraSira, muvekkilSira))
        return false;
    // The lawyer links are written before `showDetail` so the detail window can show and change
    // them.
    linkDefaultLawyers(db, icraSira, muvekkilSira);
    if (showDetail && !showDetail()) {
        // Lawyer links without the creditor would still count as the
        // file's lawyers for the lawyer's fee.
        db.exec(QStringLiteral("DELETE FROM icradavacivekil WHERE Icradavacivekil_kartsira = ? "
                               "AND Icradavacivekil_davacisira = ?"),
                {icraSira, muvekkilSira});
        return false;
    }
    // attachCreditor repeats the duplicate check, so a link made in the meantime makes this return
    // false.
    return attachCreditor(db, icraSira, muvekkilSira);
}

void detachCreditor(db::Database& db, qint64 icraSira, qint64 muvekkilSira)
{
    // The lawyer links go first and the creditor link second, and both commit together.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM icradavacivekil WHERE Icradavacivekil_kartsira = ? "
                           "AND Icradavacivekil_davacisira = ?"),
            {icraSira, muvekkilSira});
    db.exec(QStringLiteral("DELETE FROM icradavaci WHERE Icradavaci_kartsira = ? AND Icradavaci_davacisira = ?"),
            {icraSira, muvekkilSira});
    tx.commit();
}

qint64 addCreditorByName(db::Database& db, qint64 icraSira, const QString& name)
{
    db::Transaction tx(db);
    // The client row, its lawyer links and its file link are written under one transaction and
    // commit together.
    const qint64 key = insertClientByName(db, name);
    // The office's default lawyers act for it, as when a client is added from the list.
    linkDefaultLawyers(db, icraSira, key);
    attachCreditor(db, icraSira, key);
    tx.commit();
    return key;
}

bool isDebtor(db::Database& db, qint64 icraSira, qint64 borcluSira)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM icradavali WHERE Icradavali_kartsira = ? "
                                    "AND Icradavali_davalisira = ?"),
                     {icraSira, borcluSira})
               .toInt()
           > 0;
}

bool attachDebtor(db::Database& db, qint64 icraSira, qint64 borcluSira)
{
    if (icraSira <= 0 || borcluSira <= 0 || isDebtor(db, icraSira, borcluSira))
        return false;
    db.exec(QStringLiteral("INSERT INTO icradavali (Icradavali_kartsira, Icradavali_davalisira) VALUES (?, ?)"),
            {icraSira, borcluSira});
    return true;
}

void detachDebtor(db::Database& db, qint64 icraSira, qint64 borcluSira)
{
    // Only the link row is deleted; the debtor row stays.
    db.exec(QStringLiteral("DELETE FROM icradavali WHERE Icradavali_kartsira = ? AND Icradavali_davalisira = ?"),
            {icraSira, borcluSira});
}

qint64 addDebtorByName(db::Database& db, qint64 icraSira, const QString& name)
{
    db::Transaction tx(db);
    // The debtor row and its link commit together; the new key is returned to fill the card.
    const qint64 key = insertDebtorByName(db, name);
    attachDebtor(db, icraSira, key);
    tx.commit();
    return key;
}

}  // namespace icra::files
