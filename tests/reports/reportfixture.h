/*
 * Writes a small office straight into the database for report tests: file rows with their own
 * defaults, clients and debtors linked to files, claim items and collections. Clients and debtors
 * are remembered by name in two hashes, so a name used on several files makes one party row and
 * several link rows. Every method inserts at once through the shared Database reference, which
 * must outlive the fixture.
 */
#pragma once
// A small office for the report tests: files with their office, folder,
// dates, currency and state, clients and debtors with their places.

#include "schema/database.h"

#include <QDate>
#include <QHash>
#include <QString>

namespace icra::reports::test {

class Office {
public:
    explicit Office(db::Database& db) : db_(db) {}

    // Fields left at their defaults give a TL file in state "0" of type "04905" with no date; the
    // QVariant fields start null.
    struct File {
        int foyYil = 2020;
        int foyNo = 1;
        QString klasor{};
        QString mudurlukAdi{};
        QVariant mudurlukNo{};
        QString dosyaYil{};
        QVariant dosyaNo{};
        QDate takip{};
        QString currency = QStringLiteral("TL");
        QString state = QStringLiteral("0");
        QString type = QStringLiteral("04905");
        double rate = 0;
    };

    // Returns the new Icra_sira. An invalid takip date is stored as null, and Icra_gun365 and
    // Icra_tahsilharci are always written as "365" and "0".
    qint64 file(const File& f)
    {
        return db_.insertReturningId(
            "insert into icra (Icra_foyyil, Icra_foyno, Icra_klasor, Icra_mudurluguadi, Icra_mudurlugu, Icra_dosyayil, "
            "Icra_dosyano, Icra_takiptarihi, Icra_parabirimi, Icra_durum, Icra_takiptip, Icra_dovizkuru, Icra_gun365, "
            "Icra_tahsilharci) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            "Icra_sira",
            {f.foyYil, f.foyNo, f.klasor, f.mudurlukAdi, f.mudurlukNo, f.dosyaYil, f.dosyaNo,
             f.takip.isValid() ? QVariant(f.takip) : QVariant(), f.currency, f.state, f.type, f.rate,
             QStringLiteral("365"), QStringLiteral("0")});
    }
    // A client by name, created once.
    void client(qint64 file, const QString& name)
    {
        // Only the first call for a name inserts the client; the link row below is added on every
        // call, even for a file already linked.
        if (!clients_.contains(name))
            clients_.insert(name, db_.insertReturningId("insert into muvekkil (Muvekkil_adi) values (?)", "Muvekkil_sira",
                                                        {name}));
        db_.exec("insert into icradavaci (Icradavaci_kartsira, Icradavaci_davacisira) values (?, ?)",
                 {file, clients_.value(name)});
    }
    // A debtor by name, created once with its province and district.
    void debtor(qint64 file, const QString& name, const QString& il = {}, const QString& ilce = {})
    {
        // The province and district of the first call for a name are the ones kept; later calls
        // reuse that row and ignore il and ilce.
        if (!debtors_.contains(name))
            debtors_.insert(name, db_.insertReturningId("insert into borclu (Borclu_adi, Borclu_il, Borclu_ilce) "
                                                        "values (?, ?, ?)",
                                                        "Borclu_sira", {name, il, ilce}));
        db_.exec("insert into icradavali (Icradavali_kartsira, Icradavali_davalisira) values (?, ?)",
                 {file, debtors_.value(name)});
    }
    void item(qint64 file, const QString& table, double amount, QDate start, int interestType)
    {
        // The table name is spliced into the SQL by arg, so the caller chooses which item table
        // gets the row; rate and interest always start at zero.
        db_.exec(QStringLiteral("insert into %1 (Tip_sira, Tip_alacak, Tip_fbt, Tip_faiztip, Tip_oran, Tip_faiz) "
                                "values (?, ?, ?, ?, ?, ?)")
                     .arg(table),
                 {file, amount, start, interestType, 0.0, 0.0});
    }
    void collection(qint64 file, const QString& table, double amount, QDate when)
    {
        db_.exec(QStringLiteral("insert into %1 (Tahsil_sira, Tahsil_tutar, Tahsil_tarih) values (?, ?, ?)").arg(table),
                 {file, amount, when});
    }

private:
    db::Database& db_;
    QHash<QString, qint64> clients_;
    QHash<QString, qint64> debtors_;
};

}  // namespace icra::reports::test
