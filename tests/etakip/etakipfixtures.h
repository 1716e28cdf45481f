#pragma once
// A small office for the E-Takip tests: a few provinces and districts, the
// office address, the claimed-right texts, and helpers that add files with
// their parties, lawyers and claim rows.

#include "schema/database.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace icra::test {

using Columns = QList<QPair<QString, QVariant>>;

// INSERT INTO table (columns) VALUES (...); the new key when `idColumn` is given.
inline qint64 insertRow(db::Database& db, const QString& table, const Columns& columns, const QString& idColumn = {})
{
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
    if (idColumn.isEmpty()) {
        db.exec(sql, values);
        return 0;
    }
    return db.insertReturningId(sql, idColumn, values);
}

inline void setClaimedRight(db::Database& db, const QString& lira, const QString& foreign)
{
    db.exec(QStringLiteral("UPDATE parametretalep SET Parametretalep_aciklama = ?, Parametretalep_aciklamaxx = ?"),
            {lira, foreign});
}

inline void setUpOffice(db::Database& db)
{
    // Provinces and districts come with the delivered reference data (ÇANKAYA
    // is 6/7, KADIKÖY 34/23); an empty table gets the few the tests use.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM iller")).toInt() == 0) {
        const Columns places[] = {
            {{"Iller_ilno", 6}, {"Iller_ilceno", 0}, {"Iller_adi", QStringLiteral("ANKARA")}},
            {{"Iller_ilno", 6}, {"Iller_ilceno", 7}, {"Iller_adi", QStringLiteral("ÇANKAYA")}},
            {{"Iller_ilno", 34}, {"Iller_ilceno", 0}, {"Iller_adi", QStringLiteral("İSTANBUL")}},
            {{"Iller_ilno", 34}, {"Iller_ilceno", 23}, {"Iller_adi", QStringLiteral("KADIKÖY")}},
        };
        for (const Columns& p : places)
            insertRow(db, QStringLiteral("iller"), p);
    }
    db.exec(QStringLiteral("UPDATE buro SET Buro_il = ?, Buro_ilce = ?, Buro_adres = ?"),
            {QStringLiteral("ANKARA"), QStringLiteral("ÇANKAYA"), QStringLiteral("Kızılay Cad. No:1")});
    setClaimedRight(db, QStringLiteral("Asıl alacağa >@faiz2< faiz & masraf  "),
                    QStringLiteral("Döviz >@döviztutari< alacağı <kur> \"fiili\" ödeme >@faiz2<"));
}

inline qint64 addFile(db::Database& db, int foyyil, int foyno, const QString& type, const QString& currency = "TL",
                      QDate filed = QDate(2024, 3, 5), bool bk84 = false)
{
    return insertRow(db, QStringLiteral("icra"),
                     {{"Icra_foyyil", foyyil},
                      {"Icra_foyno", foyno},
                      {"Icra_takiptip", type},
                      {"Icra_durum", QStringLiteral("0")},
                      {"Icra_parabirimi", currency},
                      {"Icra_takiptarihi", filed},
                      {"Icra_bk84", bk84}},
                     QStringLiteral("Icra_sira"));
}

// Replaces the columns of `c` named in `extra` and adds the others.
inline void overrideColumns(Columns& c, const Columns& extra)
{
    for (const auto& [k, v] : extra) {
        bool replaced = false;
        for (auto& col : c)
            if (col.first == k) {
                col.second = v;
                replaced = true;
            }
        if (!replaced)
            c.append({k, v});
    }
}

// A creditor of `file`; `extra` may override the defaults (a person in Ankara/Çankaya).
inline qint64 addCreditor(db::Database& db, qint64 file, const QString& name, const Columns& extra = {})
{
    Columns c = {{"Muvekkil_adi", name},
                 {"Muvekkil_tckimlikno", QStringLiteral("22222222222")},
                 {"Muvekkil_il", QStringLiteral("ANKARA")},
                 {"Muvekkil_ilce", QStringLiteral("ÇANKAYA")},
                 {"Muvekkil_adresi", QStringLiteral("Atatürk Bulvarı 5")},
                 {"Muvekkil_kurum", false}};
    overrideColumns(c, extra);
    const qint64 sira = insertRow(db, QStringLiteral("muvekkil"), c, QStringLiteral("Muvekkil_sira"));
    insertRow(db, QStringLiteral("icradavaci"), {{"Icradavaci_kartsira", file}, {"Icradavaci_davacisira", sira}});
    return sira;
}

// A debtor of `file`; `extra` may override the defaults (a person in İstanbul/Kadıköy).
inline qint64 addDebtor(db::Database& db, qint64 file, const QString& name, const Columns& extra = {})
{
    Columns c = {{"Borclu_adi", name},
                 {"Borclu_tckimlikno", QStringLiteral("33333333333")},
                 {"Borclu_il", QStringLiteral("İSTANBUL")},
                 {"Borclu_ilce", QStringLiteral("KADIKÖY")},
                 {"Borclu_adres", QStringLiteral("Moda Cad. 3")},
                 {"Borclu_kurum", false}};
    overrideColumns(c, extra);
    const qint64 sira = insertRow(db, QStringLiteral("borclu"), c, QStringLiteral("Borclu_sira"));
    insertRow(db, QStringLiteral("icradavali"), {{"Icradavali_kartsira", file}, {"Icradavali_davalisira", sira}});
    return sira;
}

inline qint64 addLawyer(db::Database& db, const QString& name, const QString& vergiNo, const QVariant& tip,
                        const QString& tc = QStringLiteral("11111111111"))
{
    return insertRow(db, QStringLiteral("avukat"),
                     {{"Avukat_adi", name}, {"Avukat_vergino", vergiNo}, {"Avukat_tip", tip}, {"Avukat_tckimlikno", tc}},
                     QStringLiteral("Avukat_sira"));
}

inline void linkLawyer(db::Database& db, qint64 file, qint64 creditor, qint64 lawyer)
{
    insertRow(db, QStringLiteral("icradavacivekil"),
              {{"Icradavacivekil_kartsira", file},
               {"Icradavacivekil_davacisira", creditor},
               {"Icradavacivekil_avukatsira", lawyer}});
}

// A claim row of `table` for `file`.
inline void addClaim(db::Database& db, const QString& table, qint64 file, const Columns& columns)
{
    Columns c = {{"Tip_sira", file}};
    c += columns;
    insertRow(db, table, c);
}

}  // namespace icra::test
