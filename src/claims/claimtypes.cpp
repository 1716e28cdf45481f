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
    if (t.name.trimmed().isEmpty() || t.interestType < 0)
        return claimTypeMissingMessage();
    return {};
}

std::vector<ClaimType> ClaimTypeStore::load()
{
    std::vector<ClaimType> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select Alacaktip_no, Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, "
                                                    "Alacaktip_durum from alacaktip order by Alacaktip_pos, Alacaktip_no"))) {
        ClaimType t;
        t.no = r.integer(QStringLiteral("Alacaktip_no"));
        t.name = r.text(QStringLiteral("Alacaktip_adi"));
        t.interestType = r.isNull(QStringLiteral("Alacaktip_faiztip")) ? -1 : int(r.integer(QStringLiteral("Alacaktip_faiztip")));
        t.pos = int(r.integer(QStringLiteral("Alacaktip_pos")));
        t.offered = r.flag(QStringLiteral("Alacaktip_durum"));
        out.push_back(t);
    }
    return out;
}

void ClaimTypeStore::save(ClaimType& t)
{
    const QString problem = claimTypeProblem(t);
    if (!problem.isEmpty())
        throw db::DbError(problem);
    const QVariantList values{t.name.trimmed().left(30), t.interestType, t.pos, t.offered ? 1 : 0};
    if (t.no == 0) {
        t.no = db_.insertReturningId(QStringLiteral("insert into alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, "
                                                    "Alacaktip_durum) values (?, ?, ?, ?)"),
                                     QStringLiteral("Alacaktip_no"), values);
        return;
    }
    QVariantList params = values;
    params << t.no;
    db::requireRow(db_.exec(QStringLiteral("update alacaktip set Alacaktip_adi = ?, Alacaktip_faiztip = ?, Alacaktip_pos = ?, "
                                           "Alacaktip_durum = ? where Alacaktip_no = ?"),
                            params),
                   QStringLiteral("alacak tipi"));
}

int ClaimTypeStore::usage(qint64 no)
{
    return db_.scalar(QStringLiteral("select count(*) Kayitsayisi from tip05301 where Tip_alacaktip = ?"), {no}).toInt();
}

void ClaimTypeStore::remove(qint64 no)
{
    db::requireRow(db_.exec(QStringLiteral("delete from alacaktip where Alacaktip_no = ?"), {no}), QStringLiteral("alacak tipi"));
}

void ClaimTypeStore::renumber(std::vector<ClaimType>& list)
{
    db::Transaction tx(db_);
    int pos = 1;
    for (ClaimType& t : list) {
        t.pos = pos++;
        save(t);
    }
    tx.commit();
}

bool moveClaimType(std::vector<ClaimType>& list, int from, int to)
{
    const int n = int(list.size());
    if (from == to || from < 0 || to < 0 || from >= n || to >= n)
        return false;
    ClaimType moved = list[size_t(from)];
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, moved);
    return true;
}

}  // namespace icra::claims
