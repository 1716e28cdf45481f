/*
 * Keeps the lawyer choice of one creditor in one file. prepare copies the lawyer table into a
 * connection-local work table and loads its rows into lawyers_; setTicked keeps each tick in both
 * the work table and the vector; writeLinks replaces the stored links from the vector alone.
 * prepare must run first, since setTicked relies on the work table and both rely on the vector it
 * fills.
 */
#include "files/lawyerchoice.h"

namespace icra::files {

namespace {
const QString kWorkTable = QStringLiteral("#avukattemp");
}

void LawyerChoice::prepare(db::Database& db, int fileKey, int clientKey)
{
    // tempName gives the connection's actual name of the work table, used by the statements below.
    const QString work = db.tempName(kWorkTable);
    db.createTempAs(kWorkTable, QStringLiteral("SELECT Avukat_sira, Avukat_adi, Avukat_durum FROM avukat"));
    // For an existing client the default flags copied from avukat are cleared, and then only the
    // lawyers linked to this client in this file are ticked.
    if (clientKey > 0) {
        db.exec(QStringLiteral("UPDATE %1 SET Avukat_durum = NULL").arg(work));
        db.exec(QStringLiteral("UPDATE %1 SET Avukat_durum = 1 WHERE Avukat_sira IN "
                               "(SELECT Icradavacivekil_avukatsira FROM icradavacivekil "
                               "WHERE Icradavacivekil_kartsira = ? AND Icradavacivekil_davacisira = ?)")
                    .arg(work),
                {fileKey, clientKey});
    }
    // The vector is refilled from the work table so its ticks match what was just written there.
    lawyers_.clear();
    auto q = db.query(QStringLiteral("SELECT Avukat_sira, Avukat_adi, Avukat_durum FROM %1 ORDER BY Avukat_sira").arg(work));
    while (q.next())
        lawyers_.push_back({int(q.integer(QStringLiteral("Avukat_sira"))), q.text(QStringLiteral("Avukat_adi")),
                            q.flag(QStringLiteral("Avukat_durum"))});
    changed_ = false;
}

void LawyerChoice::setTicked(db::Database& db, int index, bool ticked)
{
    // An index out of range, or a tick that is already as requested, does nothing and leaves
    // changed_ as it is.
    if (index < 0 || index >= int(lawyers_.size()) || lawyers_[size_t(index)].ticked == ticked)
        return;
    LawyerTick& l = lawyers_[size_t(index)];
    db.exec(QStringLiteral("UPDATE %1 SET Avukat_durum = ? WHERE Avukat_sira = ?").arg(db.tempName(kWorkTable)),
            {ticked, l.key});
    l.ticked = ticked;
    changed_ = true;
}

void LawyerChoice::writeLinks(db::Database& db, int fileKey, int clientKey) const
{
    // The delete and the inserts run in one transaction, so they are committed together.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM icradavacivekil WHERE Icradavacivekil_kartsira = ? "
                           "AND Icradavacivekil_davacisira = ?"),
            {fileKey, clientKey});
    for (const LawyerTick& l : lawyers_) {
        // Unticked lawyers simply get no row; the earlier delete has already removed any old link.
        if (l.ticked)
            db.exec(QStringLiteral("INSERT INTO icradavacivekil (Icradavacivekil_kartsira, Icradavacivekil_davacisira, "
                                   "Icradavacivekil_avukatsira) VALUES (?, ?, ?)"),
                    {fileKey, clientKey, l.key});
    }
    tx.commit();
}

std::vector<int> linkedLawyers(db::Database& db, int fileKey, int clientKey)
{
    std::vector<int> out;
    auto q = db.query(QStringLiteral("SELECT Icradavacivekil_avukatsira FROM icradavacivekil "
                                     "WHERE Icradavacivekil_kartsira = ? AND Icradavacivekil_davacisira = ? "
                                     "ORDER BY Icradavacivekil_avukatsira"),
                      {fileKey, clientKey});
    while (q.next())
        out.push_back(int(q.integer(QStringLiteral("Icradavacivekil_avukatsira"))));
    return out;
}

}  // namespace icra::files
