/*
 * Keeps the rows of the alacaktip table. It checks for a missing name or interest type, reads the
 * rows in position order and saves new and changed rows. It also counts the judgment items that
 * use a type, deletes types, and rewrites positions after a move. Updates and deletes carry the
 * row version read, and renumber saves the whole list in one transaction.
 */
#include "claims/claimtypes.h"

#include "schema/rowconflict.h"

namespace icra::claims {

QString claimTypeMissingMessage() { return QStringLiteral("Alacak Tip ve Faiz Tip alanlarını doldurunuz!"); }

QString claimTypeInUseMessage(int count)
{
    return QString::number(count) + QStringLiteral(" Kayıt Bağlı, Bu yüzden Silme işlemi yürütülemez ...");
}

QString claimTypeProblem(const ClaimType& t)
{
    // A name of only spaces counts as missing, and an interest type of -1 means none was chosen.
    if (t.name.trimmed().isEmpty() || t.interestType < 0)
        return claimTypeMissingMessage();
    return {};
}

std::vector<ClaimType> ClaimTypeStore::load()
{
    std::vector<ClaimType> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select Alacaktip_no, Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, "
                                                    "Alacaktip_durum, Satir_surum from alacaktip order by Alacaktip_pos, Alacaktip_no"))) {
        ClaimType t;
        t.no = r.integer(QStringLiteral("Alacaktip_no"));
        t.name = r.text(QStringLiteral("Alacaktip_adi"));
        // A null interest type reads as -1, so claimTypeProblem reports it on the next save.
        t.interestType = r.isNull(QStringLiteral("Alacaktip_faiztip")) ? -1 : int(r.integer(QStringLiteral("Alacaktip_faiztip")));
        t.pos = int(r.integer(QStringLiteral("Alacaktip_pos")));
        t.offered = r.flag(QStringLiteral("Alacaktip_durum"));
        t.version = int(r.integer(db::kRowVersion));
        out.push_back(t);
    }
    return out;
}

void ClaimTypeStore::save(ClaimType& t)
{
    const QString problem = claimTypeProblem(t);
    if (!problem.isEmpty())
        throw db::DbError(problem);
    // The name is trimmed and cut to 30 characters, so "  Abc  " is saved as "Abc". The offered
    // flag binds as 1 or 0.
    const QVariantList values{t.name.trimmed().left(30), t.interestType, t.pos, t.offered ? 1 : 0};
    // A number of 0 marks a row that the database has not numbered yet.
    if (t.no == 0) {
        t.no = db_.insertReturningId(QStringLiteral("insert into alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, "
                                                    "Alacaktip_durum) values (?, ?, ?, ?)"),
                                     QStringLiteral("Alacaktip_no"), values);
        t.version = 1;
        return;
    }
    QVariantList params = values;
    params << t.no;
    t.version = db::updateVersioned(db_, QStringLiteral("alacaktip"),
                                    QStringLiteral("Alacaktip_adi = ?, Alacaktip_faiztip = ?, Alacaktip_pos = ?, Alacaktip_durum = ?"),
                                    QStringLiteral("Alacaktip_no = ?"), params, t.version);
}

int ClaimTypeStore::usage(qint64 no)
{
    // Counts the tip05301 items whose Tip_alacaktip is this type's number.
    return db_.scalar(QStringLiteral("select count(*) Kayitsayisi from tip05301 where Tip_alacaktip = ?"), {no}).toInt();
}

void ClaimTypeStore::remove(const ClaimType& t)
{
    db::deleteVersioned(db_, QStringLiteral("alacaktip"), QStringLiteral("Alacaktip_no = ?"), {t.no}, t.version);
}

void ClaimTypeStore::renumber(std::vector<ClaimType>& list)
{
    // Worked on a copy: the list keeps the versions read until all of it is written.
    std::vector<ClaimType> written = list;
    // If any save throws, tx is left uncommitted and the assignment to list below is skipped.
    db::Transaction tx(db_);
    int pos = 1;
    for (ClaimType& t : written) {
        // Positions restart at 1 in list order; three rows get 1, 2 and 3 whatever they held
        // before.
        t.pos = pos++;
        save(t);
    }
    tx.commit();
    list = std::move(written);
}

bool moveClaimType(std::vector<ClaimType>& list, int from, int to)
{
    const int n = int(list.size());
    // Equal indices or indices out of range change nothing.
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return false;
    ClaimType moved = list[size_t(from)];
    // The row is erased and then inserted at to. For example, in [A,B,C], moving 0 to 2 gives
    // [B,C,A] and moving 2 to 0 gives [C,A,B].
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, moved);
    return true;
}

}  // namespace icra::claims
