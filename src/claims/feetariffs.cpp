/*
 * Reads and writes the fee tariffs keyed by start date: dates lists the distinct start dates, load
 * gathers one tariff's bracket rows in position order with each row's version plus the separate
 * minimum-fee row, and save writes a tariff back against what load returned. The StoredTariff from
 * load is the baseline for conflict checks: save compares row counts, passes each stored version
 * to the versioned update and delete helpers, then replaces the baseline with what it wrote, so
 * the next save starts from the new versions. Call load before save for the same date; a new
 * tariff starts from an empty StoredTariff.
 */
#include "claims/feetariffs.h"

#include "schema/rowconflict.h"
#include "shell/datelimits.h"

namespace icra::claims {

QString tariffHeading(const QDate& date)
{
    // Day and month are zero-padded, so 1 January 2015 gives "01.01.2015" ahead of the fixed
    // title.
    return date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" başlangıç tarihli TBB Avukatlık Asgari Ücret Tarifesi");
}

QString unknownMinimumText() { return QStringLiteral("Bu tarifenin asgari ücreti bilinmiyor"); }

std::vector<QDate> FeeTariffStore::dates()
{
    std::vector<QDate> out;
    // "distinct" lists a date once however many bracket rows it holds.
    for (const db::Row& r :
         db_.rows(QStringLiteral("select distinct Parametreav_tarih from parametreav order by Parametreav_tarih desc")))
        out.push_back(r.date(QStringLiteral("Parametreav_tarih")));
    return out;
}

StoredTariff FeeTariffStore::load(const QDate& date)
{
    StoredTariff out;
    // versions[i] belongs to brackets[i] because both are pushed in the same loop, in
    // Parametreav_pos order.
    for (const db::Row& r : db_.rows(QStringLiteral("select * from parametreav where Parametreav_tarih = ? order by Parametreav_pos"),
                                     {date})) {
        reference::TariffBracket b;
        b.position = int(r.integer(QStringLiteral("Parametreav_pos")));
        b.lower = r.real(QStringLiteral("Parametreav_dilimalt"));
        b.upper = r.real(QStringLiteral("Parametreav_dilimust"));
        b.rate = r.real(QStringLiteral("Parametreav_oran"));
        b.accumulated = r.real(QStringLiteral("Parametreav_deger"));
        out.brackets.push_back(b);
        out.versions.push_back(int(r.integer(db::kRowVersion)));
    }
    const db::Row m = db_.first(QStringLiteral("select Avukatlikasgari_tutar, Satir_surum from avukatlikasgari "
                                               "where Avukatlikasgari_tarih = ?"),
                                {date});
    // When the minimum row exists its version is kept even if the amount is null, so
    // minimumVersion above zero marks an existing row whose amount is unknown.
    if (m.has(QStringLiteral("Avukatlikasgari_tutar"))) {
        out.minimumVersion = int(m.integer(db::kRowVersion));
        if (!m.isNull(QStringLiteral("Avukatlikasgari_tutar")))
            out.minimum = m.real(QStringLiteral("Avukatlikasgari_tutar"));
    }
    return out;
}

void FeeTariffStore::save(const QDate& date, std::vector<reference::TariffBracket>& brackets, std::optional<double> minimum,
                          StoredTariff& read)
{
    if (!date.isValid() || date < shell::earliestDate() || date > shell::latestDate())
        throw db::DbError(shell::wrongDateMessage());
    // Positions are renumbered 1..n from the vector order, so position minus one indexes
    // read.versions below; the caller's vector is changed. Three brackets get positions 1, 2 and 3
    // whatever they held before.
    for (size_t i = 0; i < brackets.size(); ++i)
        brackets[i].position = int(i) + 1;
    const QString problem = reference::bracketProblem(brackets);
    if (!problem.isEmpty())
        throw db::DbError(QStringLiteral("Tarife kaydedilemedi: %1.").arg(problem));
    // Runs only after the check passes; the caller's brackets then carry the same accumulated fees
    // that are written.
    reference::computeAccumulated(brackets);

    const QString table = QStringLiteral("parametreav");
    const QString bracketWhere = QStringLiteral("Parametreav_tarih = ? and Parametreav_pos = ?");
    StoredTariff written;
    // commit is reached only after every check and write below succeeded.
    db::Transaction tx(db_);
    // A bracket another workstation added since the tariff was read (or a
    // whole tariff of the same date made meanwhile) is a change too.
    if (db_.scalar(QStringLiteral("select count(*) from parametreav where Parametreav_tarih = ?"), {date}).toInt()
        != int(read.versions.size()))
        throw db::RowChangedElsewhere(db::recordName(table));
    // A position that was read is updated against its read version; a higher one is inserted and
    // recorded with version 1. Read with 3 rows and saved with 5: positions 1–3 are updated, 4 and
    // 5 inserted; saved with 2, position 3 is deleted by the loop after this one.
    for (const reference::TariffBracket& b : brackets) {
        const size_t i = size_t(b.position - 1);
        int version = 1;
        if (i < read.versions.size())
            version = db::updateVersioned(db_, table,
                                          QStringLiteral("Parametreav_dilimalt = ?, Parametreav_dilimust = ?, "
                                                         "Parametreav_oran = ?, Parametreav_deger = ?"),
                                          bracketWhere, {b.lower, b.upper, b.rate, b.accumulated, date, b.position},
                                          read.versions[i]);
        else
            db_.exec(QStringLiteral("insert into parametreav (Parametreav_tarih, Parametreav_pos, Parametreav_dilimalt, "
                                    "Parametreav_dilimust, Parametreav_oran, Parametreav_deger) values (?, ?, ?, ?, ?, ?)"),
                     {date, b.position, b.lower, b.upper, b.rate, b.accumulated});
        written.brackets.push_back(b);
        written.versions.push_back(version);
    }
    // Brackets the tariff no longer has.
    for (size_t i = brackets.size(); i < read.versions.size(); ++i)
        db::deleteVersioned(db_, table, bracketWhere, {date, int(i) + 1}, read.versions[i]);

    // Starts from the read version, so an unchanged minimum keeps it.
    written.minimum = minimum;
    written.minimumVersion = read.minimumVersion;
    const QString minimumTable = QStringLiteral("avukatlikasgari");
    // An empty minimum becomes a null of type double, so the update stores a database null.
    const QVariant amount = minimum ? QVariant(*minimum) : QVariant(QMetaType(QMetaType::Double));
    // An existing row is written only when the amount differs; clearing the minimum updates it to
    // null and the row stays.
    if (read.minimumVersion > 0) {
        if (minimum != read.minimum)
            written.minimumVersion = db::updateVersioned(db_, minimumTable, QStringLiteral("Avukatlikasgari_tutar = ?"),
                                                         QStringLiteral("Avukatlikasgari_tarih = ?"), {amount, date},
                                                         read.minimumVersion);
    } else if (minimum) {
        // No minimum row was read, so one found now was added elsewhere.
        if (db_.scalar(QStringLiteral("select count(*) from avukatlikasgari where Avukatlikasgari_tarih = ?"), {date}).toInt() > 0)
            throw db::RowChangedElsewhere(db::recordName(minimumTable));
        db_.exec(QStringLiteral("insert into avukatlikasgari (Avukatlikasgari_tarih, Avukatlikasgari_tutar) values (?, ?)"),
                 {date, amount});
        written.minimumVersion = 1;
    }
    tx.commit();
    // read is replaced only after commit; when anything throws, it keeps the values from load.
    read = std::move(written);
}

}  // namespace icra::claims
