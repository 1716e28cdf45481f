/*
 * Reads and edits the rows of the account table through the shared row helpers. LoadAccountTable
 * lists every row. Insert, update and delete turn a row into column values with valuesOf and pass
 * them to InsertRow, ReplaceRow or DeleteRow. Insert and update first stamp the row with the
 * current file's key, so the caller's row matches what was stored. Update hands over the old row's
 * values as well as the new ones.
 */
#include "calc/accounttable.h"

#include "calc/rowvalues.h"
#include "schema/database.h"

namespace icra::calc {

namespace {

const QString Table = QStringLiteral("icrahesaptablosu");

// An invalid date and an empty optional both become a null QVariant, so an unset field is written
// as NULL rather than as 0 or false. LoadAccountTable reads NULL back into the same empty states.
ColumnValues valuesOf(const AccountTableRow& r)
{
    return {{QStringLiteral("Hesap_sira"), r.Hesap_sira},
            {QStringLiteral("Hesap_tarihi"), r.Hesap_tarihi.isValid() ? QVariant(r.Hesap_tarihi) : QVariant()},
            {QStringLiteral("Hesap_tahsilharcorani"),
             r.Hesap_tahsilharcorani ? QVariant(*r.Hesap_tahsilharcorani) : QVariant()},
            {QStringLiteral("Hesap_haricentahsil"),
             r.Hesap_haricentahsil ? QVariant(*r.Hesap_haricentahsil) : QVariant()}};
}

}  // namespace

bool operator==(const AccountTableRow& a, const AccountTableRow& b)
{
    return a.Hesap_sira == b.Hesap_sira && a.Hesap_tarihi == b.Hesap_tarihi &&
           a.Hesap_tahsilharcorani == b.Hesap_tahsilharcorani && a.Hesap_haricentahsil == b.Hesap_haricentahsil;
}

const std::vector<CollectionFeeChoice>& CollectionFeeChoices()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const std::vector<CollectionFeeChoice> choices = {
        {QStringLiteral("Haciz yok"), 3.6},
        {QStringLiteral("Haciz var"), 7.2},
        {QStringLiteral("Satış var"), 9.0},
        {QStringLiteral("Harçsız"), 0.0},
    };
    return choices;
}

std::vector<AccountTableRow> LoadAccountTable(db::Database& db)
{
    std::vector<AccountTableRow> rows;
    db::Query q = db.query(QStringLiteral("select Hesap_sira, Hesap_tarihi, Hesap_tahsilharcorani, Hesap_haricentahsil "
                                          "from icrahesaptablosu order by Hesap_sira, Hesap_tarihi"));
    while (q.next()) {
        AccountTableRow r;
        r.Hesap_sira = q.integer(QStringLiteral("Hesap_sira"));
        r.Hesap_tarihi = q.date(QStringLiteral("Hesap_tarihi"));
        // Each optional column is set only when it is not NULL, so a rate that was never chosen
        // stays empty instead of reading as 0.
        if (!q.isNull(QStringLiteral("Hesap_tahsilharcorani")))
            r.Hesap_tahsilharcorani = q.real(QStringLiteral("Hesap_tahsilharcorani"));
        if (!q.isNull(QStringLiteral("Hesap_haricentahsil")))
            r.Hesap_haricentahsil = q.flag(QStringLiteral("Hesap_haricentahsil"));
        rows.push_back(r);
    }
    return rows;
}

void InsertAccountTableRow(db::Database& db, qint64 icraSira, AccountTableRow& row)
{
    row.Hesap_sira = icraSira;
    InsertRow(db, Table, valuesOf(row));
}

void UpdateAccountTableRow(db::Database& db, qint64 icraSira, const AccountTableRow& old, AccountTableRow& row)
{
    row.Hesap_sira = icraSira;
    ReplaceRow(db, Table, valuesOf(old), valuesOf(row));
}

void DeleteAccountTableRow(db::Database& db, const AccountTableRow& row)
{
    DeleteRow(db, Table, valuesOf(row));
}

}  // namespace icra::calc
