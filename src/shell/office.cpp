/*
 * Holds the office's own data. The free functions check single fields and rows of the lawyers
 * grid, and they return message texts instead of throwing. Office wraps a database reference and
 * reads and writes the lawyer and office rows. Each row carries the Satir_surum version it was
 * read with, and the versioned update and delete helpers take that version. Because of this, a
 * save or delete has to start from a row read earlier through lawyers or office. The province and
 * district lists come from the iller table, in the dialect's Turkish sort order.
 */
#include "shell/office.h"

#include "schema/rowconflict.h"

#include <QRegularExpression>

namespace icra::shell {

namespace {
// Both the exact length and the digits-only pattern must hold: with count 11, "12345678901"
// passes, but "1234567890a" and a ten-digit value fail.
bool digitsOnly(const QString& s, int count)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return s.size() == count && digits.match(s).hasMatch();
}
}  // namespace

QString checkTcKimlikNo(const QString& value)
{
    const QString v = value.trimmed();
    // An empty value passes, so the field may be left blank; any other value must be exactly
    // eleven digits.
    return v.isEmpty() || digitsOnly(v, 11) ? QString() : officeText::TcLength;
}

QString checkVergiNo(const QString& value)
{
    const QString v = value.trimmed();
    return v.isEmpty() || digitsOnly(v, 10) ? QString() : officeText::TaxLength;
}

int firstLawyerWithoutTaxNumber(const std::vector<Lawyer>& lawyers)
{
    for (size_t i = 0; i < lawyers.size(); ++i) {
        const Lawyer& l = lawyers[i];
        // Only named lawyers with Tip 0 are checked, so a blank row, or a row with any Tip set,
        // passes without a tax number.
        if (!l.isBlank() && l.Avukat_tip == 0 && l.Avukat_vergino.trimmed().isEmpty())
            return static_cast<int>(i);
    }
    return -1;
}

QString checkOfficePlace(const OfficeRow& office)
{
    return office.Buro_il.trimmed().isEmpty() || office.Buro_ilce.trimmed().isEmpty() ? officeText::PlaceMissing
                                                                                       : QString();
}

std::vector<Lawyer> Office::lawyers()
{
    std::vector<Lawyer> out;
    db::Query q = db_.query(QStringLiteral("SELECT * FROM avukat ORDER BY Avukat_sira"));
    while (q.next()) {
        Lawyer l;
        l.Avukat_sira = q.integer(QStringLiteral("Avukat_sira"));
        l.Avukat_adi = q.text(QStringLiteral("Avukat_adi"));
        l.Avukat_tckimlikno = q.text(QStringLiteral("Avukat_tckimlikno"));
        l.Avukat_vergino = q.text(QStringLiteral("Avukat_vergino"));
        l.Avukat_tip = static_cast<int>(q.integer(QStringLiteral("Avukat_tip")));
        l.Avukat_durum = q.flag(QStringLiteral("Avukat_durum"));
        l.Avukat_IbanSubeAdi = q.text(QStringLiteral("Avukat_IbanSubeAdi"));
        l.Avukat_IbanHesapNo = q.text(QStringLiteral("Avukat_IbanHesapNo"));
        // The version read here is later passed back as the expected version when this lawyer is
        // updated or deleted.
        l.Satir_surum = static_cast<int>(q.integer(db::kRowVersion));
        out.push_back(l);
    }
    return out;
}

void Office::saveLawyer(Lawyer& l)
{
    const QString name = l.Avukat_adi.trimmed();
    // The unique index refuses a second lawyer of the same name; asking first
    // keeps the refusal the same on every engine and leaves no failed
    // statement inside a caller's transaction.
    const QVariant other = db_.scalar(QStringLiteral("SELECT count(*) FROM avukat WHERE Avukat_adi = ? AND Avukat_sira <> ?"),
                                      {name, l.Avukat_sira});
    // "Avukat_sira <> ?" leaves out the lawyer itself, so saving again under the same name is no
    // duplicate; a new lawyer has sira 0 here.
    if (other.toInt() > 0)
        throw DuplicateLawyerName();
    // Tip 0 is stored as a NULL of integer type rather than as 0.
    const QVariant tip = l.Avukat_tip == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(l.Avukat_tip);
    const QVariantList values{name,
                              l.Avukat_tckimlikno.trimmed(),
                              l.Avukat_vergino.trimmed(),
                              tip,
                              l.Avukat_durum,
                              l.Avukat_IbanSubeAdi.trimmed(),
                              l.Avukat_IbanHesapNo.trimmed()};
    try {
        if (l.Avukat_sira == 0) {
            l.Avukat_sira = db_.insertReturningId(
                QStringLiteral("INSERT INTO avukat (Avukat_adi, Avukat_tckimlikno, Avukat_vergino, Avukat_tip, "
                               "Avukat_durum, Avukat_IbanSubeAdi, Avukat_IbanHesapNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                QStringLiteral("Avukat_sira"), values);
            // A freshly inserted row starts at version 1, which the next update of this object
            // expects.
            l.Satir_surum = 1;
        } else {
            QVariantList p = values;
            p << l.Avukat_sira;
            // The version returned by updateVersioned replaces the one held, so a second save of
            // the same object is checked against what was just written.
            l.Satir_surum = db::updateVersioned(
                db_, QStringLiteral("avukat"),
                QStringLiteral("Avukat_adi = ?, Avukat_tckimlikno = ?, Avukat_vergino = ?, Avukat_tip = ?, "
                               "Avukat_durum = ?, Avukat_IbanSubeAdi = ?, Avukat_IbanHesapNo = ?"),
                QStringLiteral("Avukat_sira = ?"), p, l.Satir_surum);
        }
    } catch (const db::RowChangedElsewhere&) {
        // A version conflict is passed on unchanged, before the DbError clause can turn it into a
        // duplicate-name error.
        throw;
    } catch (const db::DbError& e) {
        // Two workstations adding the same name at once: the index decides.
        if (e.text().contains(QStringLiteral("ux_avukat_adi"), Qt::CaseInsensitive)
            || e.text().contains(QStringLiteral("UNIQUE"), Qt::CaseInsensitive)
            || e.text().contains(QStringLiteral("duplicate"), Qt::CaseInsensitive))
            throw DuplicateLawyerName();
        // Any other database error reaches the caller as it was raised.
        throw;
    }
}

bool Office::lawyerInUse(qint64 avukatSira)
{
    // A lawyer counts as in use when any icradavacivekil row refers to its sira.
    return db_.scalar(QStringLiteral("SELECT count(*) AS kayitsayisi FROM icradavacivekil WHERE Icradavacivekil_avukatsira = ?"),
                      {avukatSira})
               .toInt()
           > 0;
}

void Office::deleteLawyer(qint64 avukatSira, int version)
{
    db::deleteVersioned(db_, QStringLiteral("avukat"), QStringLiteral("Avukat_sira = ?"), {avukatSira}, version);
}

OfficeRow Office::office()
{
    // The table is expected to hold at most one row, and only the first is read.
    const db::Row r = db_.first(QStringLiteral("SELECT * FROM buro"));
    // When there is no row, an empty OfficeRow with Satir_surum 0 is returned, and saveOffice then
    // takes its insert path.
    if (!r.has(QStringLiteral("Buro_adres")))
        return {};
    return {r.text(QStringLiteral("Buro_adres")), r.text(QStringLiteral("Buro_il")), r.text(QStringLiteral("Buro_ilce")),
            r.text(QStringLiteral("Buro_tel")), static_cast<int>(r.integer(db::kRowVersion))};
}

void Office::saveOffice(const OfficeRow& row)
{
    const QVariantList values{row.Buro_adres.trimmed(), row.Buro_il.trimmed(), row.Buro_ilce.trimmed(),
                              row.Buro_tel.trimmed()};
    // Version 0 means no row was read. If a row now exists, another workstation wrote it first,
    // which is reported as a conflict instead of a second insert. The check and the write run in
    // one transaction, and the commit is reached only when neither threw.
    db::Transaction tx(db_);
    // The table holds one row: the row read is the one to write.
    if (row.Satir_surum > 0)
        db::updateVersioned(db_, QStringLiteral("buro"), QStringLiteral("Buro_adres = ?, Buro_il = ?, Buro_ilce = ?, Buro_tel = ?"),
                            QStringLiteral("1 = 1"), values, row.Satir_surum);
    else if (db_.scalar(QStringLiteral("SELECT count(*) FROM buro")).toInt() > 0)
        throw db::RowChangedElsewhere(db::recordName(QStringLiteral("buro")));
    else
        db_.exec(QStringLiteral("INSERT INTO buro (Buro_adres, Buro_il, Buro_ilce, Buro_tel) VALUES (?, ?, ?, ?)"),
                 values);
    tx.commit();
}

QStringList Office::provinces()
{
    QStringList out;
    // Rows whose Iller_ilceno is 0 are provinces, sorted by the dialect's Turkish ordering.
    for (const db::Row& r : db_.rows(QStringLiteral("SELECT Iller_adi FROM iller WHERE Iller_ilceno = 0 ORDER BY ")
                                         + db_.dialect().orderTurkish(QStringLiteral("Iller_adi"))))
        out << r.text(QStringLiteral("Iller_adi"));
    return out;
}

QStringList Office::districts(const QString& province)
{
    QStringList out;
    // A blank province returns an empty list without running a query.
    if (province.trimmed().isEmpty())
        return out;
    // Districts share Iller_ilno with their province row and have Iller_ilceno above 0.
    for (const db::Row& r : db_.rows(QStringLiteral("SELECT Iller_adi FROM iller WHERE Iller_ilceno > 0 AND Iller_ilno IN "
                                                    "(SELECT Iller_ilno FROM iller WHERE Iller_ilceno = 0 AND Iller_adi = ?) "
                                                    "ORDER BY ")
                                         + db_.dialect().orderTurkish(QStringLiteral("Iller_adi")),
                                     {province.trimmed()}))
        out << r.text(QStringLiteral("Iller_adi"));
    return out;
}

}  // namespace icra::shell
