/*
 * Sums a file's client account per side and describes the table its entry lists use. Both key the
 * rows by the same status letter, so a list and its total cover the same rows.
 */
#include "activity/clientaccount.h"

#include "calc/storedamount.h"

namespace icra::activity {

namespace {

QString statusLetter(ClientAccountSide side)
{
    // Received rows carry "A" and paid rows carry "V". Any side other than Received maps to "V".
    return side == ClientAccountSide::Received ? QStringLiteral("A") : QStringLiteral("V");
}

calc::Money sideSum(db::Database& db, qint64 icraSira, ClientAccountSide side)
{
    const QVariant sum = db.scalar(QStringLiteral("SELECT SUM(Muvekkilcari_tutar) FROM icramuvekkilcari "
                                                  "WHERE Muvekkilcari_sira = ? AND Muvekkilcari_durum = ?"),
                                   {icraSira, statusLetter(side)});
    return calc::StoredAmount(sum, QStringLiteral("icramuvekkilcari"), QStringLiteral("Muvekkilcari_tutar"), icraSira);
}

}  // namespace

EntryTableDef icramuvekkilcari(ClientAccountSide side)
{
    EntryTableDef def{QStringLiteral("icramuvekkilcari"), QStringLiteral("Muvekkilcari_"),
                      QStringLiteral("Muvekkilcari_num")};
    def.onlyStatus = statusLetter(side);
    return def;
}

calc::Money clientAccountBalance(db::Database& db, qint64 icraSira)
{
    // Two separate SUM queries run, one per side. For example, 1000 received and 250 paid gives
    // 750.
    return sideSum(db, icraSira, ClientAccountSide::Received) - sideSum(db, icraSira, ClientAccountSide::Paid);
}

}  // namespace icra::activity
