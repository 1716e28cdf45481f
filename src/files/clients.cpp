/*
 * Operations on clients (`muvekkil`): the list source and card captions, loading and creating
 * client fields, lawyer texts from `avukat`, the detail window's checks and check-digit questions,
 * saving with the file's lawyer links, deletion, and insertion by name alone. checkClient returns
 * a blocking error; clientDoubts returns questions about numbers that may still be saved. Saving
 * and deletion each run in one transaction.
 */
#include "files/clients.h"

#include "files/checkdigits.h"
#include "schema/rowconflict.h"

namespace icra::files {

namespace {

// The checks read every value as trimmed text, so a value made only of blanks counts as empty.
QString text(const Fields& f, const char* column) { return f.value(QString::fromLatin1(column)).toString().trimmed(); }

}  // namespace

const PartyListSource& clientListSource()
{
    // Built once on the first call. Its four detail columns line up one for one with
    // clientDetailCaptions.
    static const PartyListSource source{
        QStringLiteral("muvekkil"),
        QStringLiteral("Muvekkil_sira"),
        QStringLiteral("Muvekkil_adi"),
        {QStringLiteral("Muvekkil_adresi"), QStringLiteral("Muvekkil_is"), QStringLiteral("Muvekkil_ev"),
         QStringLiteral("Muvekkil_cep")},
        QStringLiteral("icradavaci"),
        QStringLiteral("Icradavaci_davacisira"),
    };
    return source;
}

QStringList clientDetailCaptions()
{
    return {QStringLiteral("Adres"), QStringLiteral("İş Tel"), QStringLiteral("Ev Tel"), QStringLiteral("Cep Tel")};
}

Fields loadClient(db::Database& db, int key)
{
    return readFields(QStringLiteral("muvekkil"),
                      db.first(QStringLiteral("SELECT * FROM muvekkil WHERE Muvekkil_sira = ?"), {key}));
}

Fields newClient(db::Database& db)
{
    Fields f = emptyFields(QStringLiteral("muvekkil"));
    // A new client lists every lawyer of the office, not just the first.
    f.insert(QStringLiteral("Muvekkil_vekili"), allLawyerNames(db));
    return f;
}

QString allLawyerNames(db::Database& db)
{
    QStringList names;
    auto q = db.query(QStringLiteral("SELECT Avukat_adi FROM avukat ORDER BY Avukat_sira"));
    while (q.next())
        names << q.text(QStringLiteral("Avukat_adi"));
    // The display column holds 255 characters.
    return names.join(QStringLiteral(" - ")).left(columnWidth(QStringLiteral("muvekkil"), QStringLiteral("Muvekkil_vekili")));
}

QString firstLawyerName(db::Database& db)
{
    const db::Row r = db.first(QStringLiteral("SELECT Avukat_adi FROM avukat ORDER BY Avukat_sira"));
    // With no lawyers, db.first gives a row without the column, so has is checked before text is
    // read.
    return r.has(QStringLiteral("Avukat_adi")) ? r.text(QStringLiteral("Avukat_adi")) : QString();
}

int lawyerCount(db::Database& db) { return db.scalar(QStringLiteral("SELECT count(*) FROM avukat")).toInt(); }

CheckResult checkClient(const Fields& c)
{
    // An institution must have a tax number; anyone else must have an identity number.
    const bool institution = c.value(QStringLiteral("Muvekkil_kurum")).toBool();
    const QString identity = text(c, "Muvekkil_tckimlikno");
    const QString iban = text(c, "Muvekkil_IbanHesapNo");
    if (text(c, "Muvekkil_adi").isEmpty())
        return {QStringLiteral("Müvekkilin Adı bilgilerini giriniz!"), QStringLiteral("Muvekkil_adi")};
    if (!institution && identity.isEmpty())
        return {QStringLiteral("Müvekkilin TC Kimlik numarasını giriniz."), QStringLiteral("Muvekkil_tckimlikno")};
    if (institution && text(c, "Muvekkil_verginosu").isEmpty())
        return {QStringLiteral("Kurumun vergi numarasını giriniz."), QStringLiteral("Muvekkil_verginosu")};
    // When both are empty, the province is the field reported for correction.
    if (text(c, "Muvekkil_il").isEmpty() || text(c, "Muvekkil_ilce").isEmpty())
        return {QStringLiteral("Müvekkilin il ve ilçe bilgilerini giriniz!"),
                text(c, "Muvekkil_il").isEmpty() ? QStringLiteral("Muvekkil_il") : QStringLiteral("Muvekkil_ilce")};
    if (!identity.isEmpty() && !hasDigits(identity, 11))
        return {QStringLiteral("TC kimlik nosu 11 haneli olmalıdır!"), QStringLiteral("Muvekkil_tckimlikno")};
    // Only the length is checked, on the trimmed text, so inner blanks count toward the 26. Check
    // digits are left to clientDoubts.
    if (!iban.isEmpty() && iban.size() != kIbanLength)
        return {QStringLiteral("IBAN hesap numarası 26 karakter olmalıdır!"), QStringLiteral("Muvekkil_IbanHesapNo")};
    return {};
}

QStringList clientDoubts(const Fields& c)
{
    QStringList out;
    const QString identity = text(c, "Muvekkil_tckimlikno");
    const QString iban = text(c, "Muvekkil_IbanHesapNo");
    // A number is questioned only when one is entered. Both questions can come back together,
    // identity first.
    if (!identity.isEmpty() && !identityNumberValid(identity))
        out << kIdentityCheckQuestion;
    if (!iban.isEmpty() && !ibanValid(iban))
        out << kIbanCheckQuestion;
    return out;
}

int saveClient(db::Database& db, int key, const Fields& original, const Fields& edited, const LawyerChoice& lawyers,
               int fileKey)
{
    db::Transaction tx(db);
    // A key of zero or below means a new row; the key that insertFields returns is narrowed to
    // int.
    const bool isNew = key <= 0;
    if (isNew)
        key = int(insertFields(db, QStringLiteral("muvekkil"), edited));
    else if (fieldsDiffer(original, edited))
        updateFields(db, QStringLiteral("muvekkil"), QStringLiteral("Muvekkil_sira"), key, edited);
    // Links are written only when there is a current file: always for a new client, and for an
    // existing one only when the ticks changed.
    if (fileKey > 0 && (isNew || lawyers.changed()))
        lawyers.writeLinks(db, fileKey, key);
    tx.commit();
    return key;
}

bool clientHasLawyerInFile(db::Database& db, int fileKey, int clientKey)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM icradavacivekil WHERE Icradavacivekil_kartsira = ? "
                                    "AND Icradavacivekil_davacisira = ?"),
                     {fileKey, clientKey})
               .toInt()
           > 0;
}

DeleteResult deleteClient(db::Database& db, int key, int version)
{
    db::Transaction tx(db);
    // A client still attached to a file is refused before anything is written.
    if (attachedFileCount(db, clientListSource(), key) > 0)
        return DeleteResult::AttachedToFile;
    // The lawyer links go first, then the row itself, which is deleted only under the given
    // version.
    db.exec(QStringLiteral("DELETE FROM icradavacivekil WHERE Icradavacivekil_davacisira = ?"), {key});
    deleteFields(db, QStringLiteral("muvekkil"), QStringLiteral("Muvekkil_sira"), key,
                 {{db::kRowVersion, version}});
    tx.commit();
    return DeleteResult::Deleted;
}

int insertClientByName(db::Database& db, const QString& name)
{
    Fields f;
    f.insert(QStringLiteral("Muvekkil_adi"), name.trimmed());
    // A client created this way gets only the office's first lawyer as its lawyer text.
    f.insert(QStringLiteral("Muvekkil_vekili"), firstLawyerName(db));
    return int(insertFields(db, QStringLiteral("muvekkil"), f));
}

}  // namespace icra::files
