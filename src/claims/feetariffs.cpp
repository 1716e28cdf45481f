#include "claims/feetariffs.h"

#include "schema/rowconflict.h"
#include "shell/datelimits.h"

namespace icra::claims {

QString tariffHeading(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" başlangıç tarihli TBB Avukatlık Asgari Ücret Tarifesi");
}

QString unknownMinimumText() { return QStringLiteral("Bu tarifenin asgari ücreti bilinmiyor"); }

std::vector<QDate> FeeTariffStore::dates()
{
    std::vector<QDate> out;
    for (const db::Row& r :
         db_.rows(QStringLiteral("select distinct Parametreav_tarih from parametreav order by Parametreav_tarih desc")))
        out.push_back(r.date(QStringLiteral("Parametreav_tarih")));
    return out;
}

std::vector<reference::TariffBracket> FeeTariffStore::brackets(const QDate& date)
{
    std::vector<reference::TariffBracket> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select * from parametreav where Parametreav_tarih = ? order by Parametreav_pos"),
                                     {date})) {
        reference::TariffBracket b;
        b.position = int(r.integer(QStringLiteral("Parametreav_pos")));
        b.lower = r.real(QStringLiteral("Parametreav_dilimalt"));
        b.upper = r.real(QStringLiteral("Parametreav_dilimust"));
        b.rate = r.real(QStringLiteral("Parametreav_oran"));
        b.accumulated = r.real(QStringLiteral("Parametreav_deger"));
        out.push_back(b);
    }
    return out;
}

void FeeTariffStore::save(const QDate& date, std::vector<reference::TariffBracket>& brackets, int stored)
{
    if (!date.isValid() || date < shell::earliestDate() || date > shell::latestDate())
        throw db::DbError(shell::wrongDateMessage());
    for (size_t i = 0; i < brackets.size(); ++i)
        brackets[i].position = int(i) + 1;
    const QString problem = reference::bracketProblem(brackets);
    if (!problem.isEmpty())
        throw db::DbError(QStringLiteral("Tarife kaydedilemedi: %1.").arg(problem));
    reference::computeAccumulated(brackets);
    db::Transaction tx(db_);
    for (const reference::TariffBracket& b : brackets) {
        if (b.position <= stored)
            db::requireRow(db_.exec(QStringLiteral("update parametreav set Parametreav_dilimalt = ?, Parametreav_dilimust = ?, "
                                                   "Parametreav_oran = ?, Parametreav_deger = ? "
                                                   "where Parametreav_tarih = ? and Parametreav_pos = ?"),
                                    {b.lower, b.upper, b.rate, b.accumulated, date, b.position}),
                           QStringLiteral("avukat ücret tarifesi"));
        else
            db_.exec(QStringLiteral("insert into parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, "
                                    "Parametreav_dilimust, Parametreav_oran, Parametreav_deger) values (?, ?, ?, ?, ?, ?)"),
                     {date, b.position, b.lower, b.upper, b.rate, b.accumulated});
    }
    tx.commit();
}

std::optional<double> FeeTariffStore::minimum(const QDate& date)
{
    const db::Row r = db_.first(QStringLiteral("select Avukatlikasgari_tutar from avukatlikasgari where Avukatlikasgari_tarih = ?"),
                                {date});
    if (!r.has(QStringLiteral("Avukatlikasgari_tutar")) || r.isNull(QStringLiteral("Avukatlikasgari_tutar")))
        return std::nullopt;
    return r.real(QStringLiteral("Avukatlikasgari_tutar"));
}

void FeeTariffStore::setMinimum(const QDate& date, std::optional<double> amount)
{
    const QVariant v = amount ? QVariant(*amount) : QVariant(QMetaType(QMetaType::Double));
    db::Transaction tx(db_);
    const int n = db_.exec(QStringLiteral("update avukatlikasgari set Avukatlikasgari_tutar = ? where Avukatlikasgari_tarih = ?"),
                           {v, date});
    if (n == 0)
        db_.exec(QStringLiteral("insert into avukatlikasgari (Avukatlikasgari_tarih, Avukatlikasgari_tutar) values (?, ?)"), {date, v});
    tx.commit();
}

}  // namespace icra::claims
