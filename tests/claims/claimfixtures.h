#pragma once
// A small office for the claim tests: rates and parameters of our own, and
// files of any proceeding type.
//
// Rates: type 7 at 9 % from 2015 and 10.5 % from 2016 (rate periods);
// type 2 at 10 % from 2010 and 20 % from October 2015 (yearly periods);
// type 20 and the yearly type 13 with a zero rate. Parameters: from 2015
// the fixed rate 12, commission 0.3 %, compensation 10 %, BSMV 5 %; from
// 2016 the fixed rate 18, the rest unchanged.

#include "calc/money.h"
#include "schema/database.h"

#include <QDate>
#include <QString>
#include <QTest>

namespace icra::claims::fixtures {

inline calc::Money M(const char* text)
{
    const auto m = calc::Money::parse(QString::fromLatin1(text));
    if (!m)
        qFatal("bad amount in test: %s", text);
    return *m;
}

inline void referenceRows(db::Database& db)
{
    for (const char* t : {"faiz", "faizx", "parametre"})
        db.exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    const auto rate = [&db](int type, QDate d, double r) {
        db.exec("insert into faiz (Faiz_tip, Faiz_tarih, Faiz_oran) values (?, ?, ?)", {type, d, r});
    };
    rate(7, QDate(2015, 1, 1), 9.0);
    rate(7, QDate(2016, 1, 1), 10.5);
    rate(2, QDate(2010, 1, 1), 10.0);
    rate(2, QDate(2015, 10, 1), 20.0);
    rate(20, QDate(2010, 1, 1), 0.0);
    rate(13, QDate(2010, 1, 1), 0.0);
    const auto parameters = [&db](QDate d, double faiz) {
        db.exec(
            "insert into parametre (Parametre_tarih, Parametre_faiz, Parametre_komisyon, Parametre_tazminat, "
            "Parametre_bsmv) values (?, ?, ?, ?, ?)",
            {d, faiz, 0.3, 10.0, 5.0});
    };
    parameters(QDate(2015, 1, 1), 12.0);
    parameters(QDate(2016, 1, 1), 18.0);
}

// A pending lira file of `type` filed on `filed` with day basis `gun365`.
inline qint64 file(db::Database& db, const QString& type, QDate filed, const QString& gun365 = QStringLiteral("360"))
{
    return db.insertReturningId(
        "insert into icra (Icra_takiptip, Icra_takiptarihi, Icra_parabirimi, Icra_durum, Icra_tahsilharci, "
        "Icra_gun365, Icra_bk84, Icra_tahsilharciharicen) values (?, ?, ?, ?, ?, ?, ?, ?)",
        "Icra_sira",
        {type, filed, QStringLiteral("TL"), QStringLiteral("0"), QStringLiteral("0"), gun365, true, false});
}

// A client made a creditor of the file; returns its `Muvekkil_sira`.
inline int creditor(db::Database& db, qint64 icraSira, const QString& name)
{
    const qint64 sira = db.insertReturningId("insert into muvekkil (Muvekkil_adi) values (?)", "Muvekkil_sira", {name});
    db.exec("insert into icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) values (?, ?)", {icraSira, sira});
    return static_cast<int>(sira);
}

// A claim type of our own with default interest type `faiztip`.
inline int claimType(db::Database& db, const QString& name, int faiztip)
{
    return static_cast<int>(db.insertReturningId(
        "insert into alacaktip (Alacaktip_adi, Alacaktip_faiztip, Alacaktip_pos, Alacaktip_durum) values (?, ?, ?, ?)",
        "Alacaktip_no", {name, faiztip, 90, true}));
}

}  // namespace icra::claims::fixtures
