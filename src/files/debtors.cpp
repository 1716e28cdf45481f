/*
 * Operations on debtors (`borclu`) and on three side tables without keys of their own, where the
 * detail window edits only the first row of each. kFurther pairs each side table with the Debtor
 * member that holds its row, so loading, saving and deleting all loop over it the same way. The
 * checks follow the client rules with debtor columns; saving and deletion run in one transaction.
 */
#include "files/debtors.h"

#include "files/checkdigits.h"
#include "schema/rowconflict.h"

namespace icra::files {

namespace {

// One side table: its name, the column holding the debtor's key, and the Debtor member for its
// edited row.
struct FurtherTable {
    QString table;
    QString keyColumn;  // the first column: the debtor's key
    Fields Debtor::*part;
};

const FurtherTable kFurther[] = {
    {QStringLiteral("borcluadres"), QStringLiteral("Borcluadres_sira"), &Debtor::address},
    {QStringLiteral("borclutapu"), QStringLiteral("Borclutapu_sira"), &Debtor::landRegistry},
    {QStringLiteral("borcluarac"), QStringLiteral("Borcluarac_sira"), &Debtor::vehicle},
};

QString text(const Fields& f, const char* column) { return f.value(QString::fromLatin1(column)).toString().trimmed(); }

// Every row of the table for the debtor, in query order. The key column is removed so the rows
// look like the window's fields.
std::vector<Fields> furtherRows(db::Database& db, const FurtherTable& t, int key)
{
    std::vector<Fields> out;
    auto q = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(t.table, t.keyColumn), {key});
    while (q.next()) {
        Fields f = readFields(t.table, q);
        f.remove(t.keyColumn);
        out.push_back(std::move(f));
    }
    return out;
}

// The window edits the first row of the debtor. The rows carry no key of
// their own, so the debtor's rows are written again with the edited one
// first; further rows that came from elsewhere are kept unchanged.
void saveFirstRow(db::Database& db, const FurtherTable& t, int key, const Fields& original, const Fields& edited)
{
    if (!fieldsDiffer(original, edited))
        return;
    // Example: with stored rows R1, R2, R3 and edit E, all three are deleted, R1 is dropped, and
    // E, R2, R3 are inserted. If E is empty, R2, R3 remain and R2 becomes the first row.
    std::vector<Fields> rows = furtherRows(db, t, key);
    if (!rows.empty()) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.keyColumn), {key});
        rows.erase(rows.begin());
    }
    if (!fieldsEmpty(edited))
        rows.insert(rows.begin(), edited);
    for (Fields row : rows) {
        // The key is put back on each row because furtherRows removed it.
        row.insert(t.keyColumn, key);
        insertPlainFields(db, t.table, row);
    }
}

}  // namespace

const PartyListSource& debtorListSource()
{
    static const PartyListSource source{
        QStringLiteral("borclu"),
        QStringLiteral("Borclu_sira"),
        QStringLiteral("Borclu_adi"),
        {QStringLiteral("Borclu_adres"), QStringLiteral("Borclu_ilce"), QStringLiteral("Borclu_il"),
         QStringLiteral("Borclu_istel"), QStringLiteral("Borclu_evtel"), QStringLiteral("Borclu_ceptel")},
        QStringLiteral("icradavali"),
        QStringLiteral("Icradavali_davalisira"),
    };
    return source;
}

QStringList debtorDetailCaptions()
{
    return {QStringLiteral("Adres"),  QStringLiteral("İlçe"),   QStringLiteral("İl"),
            QStringLiteral("İş Tel"), QStringLiteral("Ev Tel"), QStringLiteral("Cep Tel")};
}

Debtor loadDebtor(db::Database& db, int key)
{
    Debtor d;
    d.debtor = readFields(QStringLiteral("borclu"),
                          db.first(QStringLiteral("SELECT * FROM borclu WHERE Borclu_sira = ?"), {key}));
    for (const FurtherTable& t : kFurther) {
        // A new debtor (key 0) has no side rows to read.
        std::vector<Fields> rows = key > 0 ? furtherRows(db, t, key) : std::vector<Fields>{};
        if (rows.empty()) {
            // With no rows, the member gets the table's empty fields without the key column, so
            // the window still has every column to edit.
            Fields empty = emptyFields(t.table);
            empty.remove(t.keyColumn);
            d.*t.part = empty;
        } else {
            d.*t.part = rows.front();
        }
    }
    return d;
}

CheckResult checkDebtor(const Fields& d)
{
    const QString identity = text(d, "Borclu_tckimlikno");
    const QString lawyerTax = text(d, "Borclu_vekilvergino");
    if (text(d, "Borclu_adi").isEmpty())
        return {QStringLiteral("Borçlunun Adı bilgilerini giriniz!"), QStringLiteral("Borclu_adi")};
    // When both are empty, the district is the field reported, unlike clients, which report the
    // province.
    if (text(d, "Borclu_il").isEmpty() || text(d, "Borclu_ilce").isEmpty())
        return {QStringLiteral("Borçlunun il ve ilçe bilgilerini giriniz!"),
                text(d, "Borclu_ilce").isEmpty() ? QStringLiteral("Borclu_ilce") : QStringLiteral("Borclu_il")};
    // The lawyer's province and district are required only when a lawyer name is entered.
    if (!text(d, "Borclu_vekiliadi").isEmpty() && (text(d, "Borclu_vekilil").isEmpty() || text(d, "Borclu_vekililce").isEmpty()))
        return {QStringLiteral("Borçlu vekilinin il ve ilçe bilgilerini giriniz!"),
                text(d, "Borclu_vekilil").isEmpty() ? QStringLiteral("Borclu_vekilil") : QStringLiteral("Borclu_vekililce")};
    if (!identity.isEmpty() && !hasDigits(identity, 11))
        return {QStringLiteral("TC kimlik no 11 haneli olmalıdır."), QStringLiteral("Borclu_tckimlikno")};
    if (!lawyerTax.isEmpty() && !hasDigits(lawyerTax, 10))
        return {QStringLiteral("Vergi numarası 10 haneli olmalıdır."), QStringLiteral("Borclu_vekilvergino")};
    return {};
}

QStringList debtorDoubts(const Fields& d)
{
    const QString identity = text(d, "Borclu_tckimlikno");
    // Only the identity number is questioned; debtors carry no IBAN check.
    if (!identity.isEmpty() && !identityNumberValid(identity))
        return {kIdentityCheckQuestion};
    return {};
}

int saveDebtor(db::Database& db, int key, const Debtor& original, const Debtor& edited)
{
    db::Transaction tx(db);
    bool further = false;
    // Whether any side table changed is worked out before anything is written.
    for (const FurtherTable& t : kFurther)
        further = further || fieldsDiffer(original.*t.part, edited.*t.part);
    if (key <= 0) {
        key = int(insertFields(db, QStringLiteral("borclu"), edited.debtor));
    } else if (fieldsDiffer(original.debtor, edited.debtor)) {
        updateFields(db, QStringLiteral("borclu"), QStringLiteral("Borclu_sira"), key, edited.debtor);
    } else if (further) {
        db::updateVersioned(db, QStringLiteral("borclu"), {}, QStringLiteral("Borclu_sira = ?"), {key},
                            readVersion(original.debtor));
    }
    // The side tables are written after the debtor row, so a new debtor already has its key.
    for (const FurtherTable& t : kFurther)
        saveFirstRow(db, t, key, original.*t.part, edited.*t.part);
    tx.commit();
    return key;
}

DeleteResult deleteDebtor(db::Database& db, int key, int version)
{
    db::Transaction tx(db);
    if (attachedFileCount(db, debtorListSource(), key) > 0)
        return DeleteResult::AttachedToFile;
    // The side rows of all three tables are deleted before the versioned delete of the debtor row.
    for (const FurtherTable& t : kFurther)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.keyColumn), {key});
    deleteFields(db, QStringLiteral("borclu"), QStringLiteral("Borclu_sira"), key, {{db::kRowVersion, version}});
    tx.commit();
    return DeleteResult::Deleted;
}

int insertDebtorByName(db::Database& db, const QString& name)
{
    Fields f;
    f.insert(QStringLiteral("Borclu_adi"), name.trimmed());
    // Unlike insertClientByName, no lawyer text is set.
    return int(insertFields(db, QStringLiteral("borclu"), f));
}

}  // namespace icra::files
