/*
 * Maps table names to the record names shown in conflict messages and to whether their rows carry
 * a row version. On that one list it builds the versioned update and delete, the lock number for
 * keyless rows and the list of changed columns. Every lookup goes through the list by a
 * case-insensitive name match, so recordName, hasRowVersion and the versioned writes always agree.
 * The versioned update and delete bind the row version last and pass the affected row count to
 * requireRow, which raises the conflict when that count is zero.
 */
#include "schema/rowconflict.h"

#include <QDate>

namespace icra::db {

namespace {

// `versioned` is false for tables whose rows have no key column; they are listed only so their
// rows get a readable name in messages.
struct RecordKind {
    const char* table;
    const char* record;  // UTF-8
    bool versioned;
};

// The tables people edit in windows, with the name of one of their rows.
// Tables without a key column are listed for their name only: their rows
// are found by all of their values.
const RecordKind kRecords[] = {
    {"icra", "icra dosyası", true},
    {"muvekkil", "müvekkil", true},
    {"borclu", "borçlu", true},
    {"avukat", "avukat", true},
    {"buro", "büro bilgileri", true},
    {"IbanIcra", "icra dairesi hesap bilgisi", true},
    {"tip04901", "alacak kalemi", true},
    {"tip04902", "alacak kalemi", true},
    {"tip04903", "alacak kalemi", true},
    {"tip04904", "alacak kalemi", true},
    {"tip04905", "alacak kalemi", true},
    {"tip04907", "alacak kalemi", true},
    {"tip04908", "alacak kalemi", true},
    {"tip05301", "alacak kalemi", true},
    {"tip16301", "alacak kalemi", true},
    {"tip16302", "alacak kalemi", true},
    {"icratahsil", "tahsilat satırı", true},
    {"icratahsily", "tahsilat satırı", true},
    {"icratakiponcesitahsilat", "takip öncesi tahsilat satırı", true},
    {"icrateblig", "tebligat kaydı", true},
    {"icraihtiyati", "ihtiyati haciz kaydı", true},
    {"icranotlar", "dosya notları", true},
    {"icraislemlery", "izlence kaydı", true},
    {"icrailam", "ilam bilgileri", true},
    {"icrakira", "kira sözleşmesi bilgileri", true},
    {"icrasozlesme", "sözleşme bilgileri", true},
    {"icramerhun", "rehin bilgileri", true},
    {"icramuvekkilcari", "müvekkil cari hesap satırı", true},
    {"dosyataksit", "ödeme planı taksiti", true},
    {"iskonto", "iskonto bilgisi", true},
    {"alacaktip", "alacak tipi", true},
    {"faizadi", "faiz türü", true},
    {"faizadix", "faiz türü", true},
    {"faiz", "faiz oranı", true},
    {"faizx", "faiz oranı", true},
    {"parametre", "harç ve masraf parametresi", true},
    {"parametreav", "avukatlık ücret tarifesi satırı", true},
    {"avukatlikasgari", "asgari avukatlık ücreti", true},
    {"kurtablosu", "döviz kuru", true},
    {"dilekceler", "dilekçe şablonu", true},
    {"icratahsilxx", "tahsilat satırı", false},
    {"icramasraf", "masraf satırı", false},
    {"icramasrafy", "masraf satırı", false},
    {"icrahaciz", "haciz kaydı", false},
    {"icrailkmasraf", "ilk masraf satırı", false},
    {"icrahesaptablosu", "hesap tablosu satırı", false},
    {"borcluadres", "borçlu", false},
    {"borclutapu", "borçlu", false},
    {"borcluarac", "borçlu", false},
};

// Linear, case-insensitive search: the first entry with that name wins, and nullptr means the
// table is not listed.
const RecordKind* find(const QString& table)
{
    for (const RecordKind& r : kRecords) {
        if (table.compare(QLatin1String(r.table), Qt::CaseInsensitive) == 0)
            return &r;
    }
    return nullptr;
}

// The text of a value as the user reads it and as same() compares it. A null, an invalid value or
// text that is blank after trimming gives "(boş)", a date gives dd.MM.yyyy, and a bool gives evet
// or hayır; for example, "  " and a null both give "(boş)".
QString shown(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("(boş)");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("evet") : QStringLiteral("hayır");
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? QStringLiteral("(boş)") : s;
}

// Compares display text rather than raw values, so a null and an empty string, or a number and its
// text form, count as unchanged.
bool same(const QVariant& a, const QVariant& b)
{
    return shown(a) == shown(b);
}

}  // namespace

bool hasRowVersion(const QString& table)
{
    // A table missing from the list gives false.
    const RecordKind* r = find(table);
    return r && r->versioned;
}

QStringList versionedTables()
{
    // Follows the order of the list and skips the keyless tables.
    QStringList out;
    for (const RecordKind& r : kRecords) {
        if (r.versioned)
            out << QString::fromLatin1(r.table);
    }
    return out;
}

QString recordName(const QString& table)
{
    const RecordKind* r = find(table);
    return r ? QString::fromUtf8(r->record) : table;
}

int updateVersioned(Database& db, const QString& table, const QString& assignments, const QString& where,
                    QVariantList params, int version)
{
    // The bump is appended to the caller's assignments; with no assignments it is the whole SET
    // clause, "Satir_surum = Satir_surum + 1".
    const QString bump = QStringLiteral("%1 = %1 + 1").arg(kRowVersion);
    const QString sets = assignments.trimmed().isEmpty() ? bump : assignments + QStringLiteral(", ") + bump;
    // The version goes last because its "?" follows those of the assignments and of `where`.
    params << version;
    requireRow(db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE (%3) AND %4 = ?").arg(table, sets, where, kRowVersion),
                       params),
               recordName(table));
    // The row now holds the read version plus one: read 3, written 4. requireRow has already
    // thrown if no row matched.
    return version + 1;
}

int deleteVersioned(Database& db, const QString& table, const QString& where, QVariantList params, int version)
{
    params << version;
    // `where` is put in parentheses so that an OR inside it cannot bypass the version check.
    const int n = db.exec(QStringLiteral("DELETE FROM %1 WHERE (%2) AND %3 = ?").arg(table, where, kRowVersion), params);
    requireRow(n, recordName(table));
    return n;
}

qint64 keylessLockKey(const QString& table, qint64 owner)
{
    // FNV-1a of the table name, folded to 16 bits: the same number in every
    // program and on every workstation.
    quint32 h = 2166136261u;
    // Lowercasing first gives "IcraMasraf" and "icramasraf" the same lock, matching the
    // case-insensitive table lookup.
    for (const char c : table.toLower().toLatin1()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    // XORs the high half of the hash into the low half and keeps 16 bits.
    const quint64 tableBits = (h ^ (h >> 16)) & 0xFFFFu;
    constexpr quint64 kKeylessTag = 0x4B4Cu;  // keeps these apart from the program's other locks
    // The tag fills bits 48–63, the table bits 32–47, and the owner the low 32 bits. For example,
    // owner 7 sets only the lowest bits, and owners that agree in their low 32 bits share a lock.
    return qint64((kKeylessTag << 48) | (tableBits << 32) | (quint64(owner) & 0xFFFFFFFFu));
}

void lockKeylessRows(Database& db, const QString& table, qint64 owner)
{
    db.lockExclusively(keylessLockKey(table, owner));
}

QStringList describeChanges(const QVariantMap& opened, const QVariantMap& now, int limit)
{
    QStringList out;
    // Walks `now` in key order and stops once `limit` lines are collected. The row version and
    // columns that `opened` lacks are skipped.
    for (auto it = now.cbegin(); it != now.cend() && out.size() < limit; ++it) {
        if (it.key() == kRowVersion || !opened.contains(it.key()))
            continue;
        const QVariant before = opened.value(it.key());
        if (!same(before, it.value()))
            out << QStringLiteral("%1: %2 → %3").arg(it.key(), shown(before), shown(it.value()));
    }
    return out;
}

}  // namespace icra::db
