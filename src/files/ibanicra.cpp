/*
 * Reads and writes the rows of IbanIcra as OfficeAccount values and checks the typed fields before
 * they are saved. fromRow turns a result row into an account, and values() gives the four stored
 * columns in the order that both the INSERT and the UPDATE bind them, so the name is stored
 * through officeName() in both cases. Updates and deletes go through the versioned helpers, which
 * compare the row version that fromRow read.
 */
#include "files/ibanicra.h"

#include "schema/rowconflict.h"

#include "files/checkdigits.h"
#include "schema/turkishtext.h"

namespace icra::files {

const QString kCheckTheEntries = QStringLiteral("Lütfen, bilgilerin doğruluğunu kontrol edin !");
const QString kOfficeNumberWrong =
    QStringLiteral("İcra müdürlüğünün numarası 1 ile 99 arasında bir sayı olmalıdır; tek müdürlüğü olan yerlerde boş "
                   "bırakınız.");

namespace {

OfficeAccount fromRow(const db::Row& r)
{
    OfficeAccount a;
    a.key = int(r.integer(QStringLiteral("Iban_sira")));
    a.name = r.text(QStringLiteral("Iban_IcraDairesiAdi"));
    // A null Iban_IcraDairesiNo leaves number empty, which marks a place with a single office.
    if (!r.isNull(QStringLiteral("Iban_IcraDairesiNo")))
        a.number = int(r.integer(QStringLiteral("Iban_IcraDairesiNo")));
    a.iban = r.text(QStringLiteral("Iban_HesapNo"));
    a.branch = r.text(QStringLiteral("Iban_SubeAdi"));
    // The version is kept so that updateOfficeAccount and deleteOfficeAccount can detect a change
    // made meanwhile on another workstation.
    a.version = int(r.integer(db::kRowVersion));
    return a;
}

// An absent number binds as a null QVariant, so the column is stored as NULL and not as 0.
QVariant numberValue(const std::optional<int>& n) { return n ? QVariant(*n) : QVariant(); }

QVariantList values(const OfficeAccount& a)
{
    // This order must match the placeholders of both the INSERT and the UPDATE; the UPDATE appends
    // its key after these four.
    return {officeName(a.name), numberValue(a.number), a.iban.trimmed(), a.branch.trimmed()};
}

}  // namespace

std::vector<OfficeAccount> officeAccounts(db::Database& db)
{
    std::vector<OfficeAccount> out;
    // COALESCE maps a null number to -1, so a place without number sorts before its numbered
    // offices; Iban_sira orders rows that tie on name and number.
    auto q = db.query(QStringLiteral("SELECT * FROM IbanIcra ORDER BY %1, COALESCE(Iban_IcraDairesiNo, -1), Iban_sira")
                          .arg(db.dialect().orderTurkish(QStringLiteral("Iban_IcraDairesiAdi"))));
    while (q.next())
        out.push_back(fromRow(q));
    return out;
}

std::optional<OfficeAccount> findOfficeAccount(db::Database& db, const QString& name, std::optional<int> number)
{
    QString sql = QStringLiteral("SELECT * FROM IbanIcra WHERE %1")
                      .arg(db.dialect().equalsFolded(QStringLiteral("Iban_IcraDairesiAdi")));
    QVariantList params{name.trimmed()};
    // A missing number needs IS NULL, because "= ?" with a null parameter matches no row.
    if (number) {
        sql += QStringLiteral(" AND Iban_IcraDairesiNo = ?");
        params << *number;
    } else {
        sql += QStringLiteral(" AND Iban_IcraDairesiNo IS NULL");
    }
    // When several rows match, the one with the lowest key is taken.
    const db::Row r = db.first(sql + QStringLiteral(" ORDER BY Iban_sira"), params);
    // An empty result row lacks the key column; that is how "no match" is recognised.
    if (!r.has(QStringLiteral("Iban_sira")))
        return std::nullopt;
    return fromRow(r);
}

QString officeName(const QString& typed) { return text::turkishUpper(typed.trimmed()); }

bool readOfficeNumber(const QString& typed, std::optional<int>* number)
{
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        number->reset();
        return true;
    }
    // Text longer than two characters is refused by its length alone, e.g. "123"; shorter text
    // must also pass one of the two digit checks.
    if (t.size() > 2 || !(hasDigits(t, 1) || hasDigits(t, 2)))
        return false;
    const int n = t.toInt();
    // A text that reads as 0, such as "0", is below the range 1..99.
    if (n < 1)
        return false;
    *number = n;
    return true;
}

QString checkOfficeAccount(const QString& name, const QString& numberText, const QString& iban, const QString& branch)
{
    // The name, IBAN length and branch are checked before the number, so a form with faults in
    // both shows only the general message.
    if (name.trimmed().isEmpty() || iban.trimmed().size() != kIbanLength || branch.trimmed().isEmpty())
        return kCheckTheEntries;
    // The parsed number is discarded; only whether the text parses matters here.
    std::optional<int> number;
    if (!readOfficeNumber(numberText, &number))
        return kOfficeNumberWrong;
    return {};
}

int addOfficeAccount(db::Database& db, const OfficeAccount& a)
{
    // The new key is returned by the insert itself through Iban_sira.
    return int(db.insertReturningId(QStringLiteral("INSERT INTO IbanIcra (Iban_IcraDairesiAdi, Iban_IcraDairesiNo, "
                                                   "Iban_HesapNo, Iban_SubeAdi) VALUES (?, ?, ?, ?)"),
                                    QStringLiteral("Iban_sira"), values(a)));
}

int updateOfficeAccount(db::Database& db, const OfficeAccount& a)
{
    QVariantList p = values(a);
    // The key binds last, to the "Iban_sira = ?" of the WHERE clause.
    p << a.key;
    return db::updateVersioned(db, QStringLiteral("IbanIcra"),
                               QStringLiteral("Iban_IcraDairesiAdi = ?, Iban_IcraDairesiNo = ?, Iban_HesapNo = ?, "
                                              "Iban_SubeAdi = ?"),
                               QStringLiteral("Iban_sira = ?"), p, a.version);
}

void deleteOfficeAccount(db::Database& db, int key, int version)
{
    db::deleteVersioned(db, QStringLiteral("IbanIcra"), QStringLiteral("Iban_sira = ?"), {key}, version);
}

}  // namespace icra::files
