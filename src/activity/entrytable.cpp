/*
 * Reads and writes one file's money rows in one table, with the column names built from
 * EntryTableDef. Keyed tables use single-row insert, update and delete guarded by the row version.
 * Tables without a key change through replaceAll. It locks the file's rows, checks they still
 * match what the grid read, deletes them and inserts the new set in one transaction. values()
 * supplies the parameters in columnList() order for every insert and update.
 */
#include "activity/entrytable.h"

#include "calc/storedamount.h"
#include "schema/rowconflict.h"

namespace icra::activity {

namespace {

QVariant textOrNull(const QString& s)
{
    const QString t = s.trimmed();
    // Blank or space-only text goes in as a typed null string, not an empty one.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

QVariant dateOrNull(const QDate& d)
{
    // An invalid date goes in as a null date.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// The values a row is stored with, for comparing sets of rows.
QString rowText(const EntryRow& r, int textWidth)
{
    // One string per row of amount, ISO date, width-cut description and status. Key and version
    // are left out, so a row compares equal before and after the set is rewritten.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(r.amount.toString(), r.date.toString(Qt::ISODate), r.text.trimmed().left(textWidth), r.status.trimmed());
}

}  // namespace

EntryTable::EntryTable(db::Database& db, EntryTableDef def, qint64 fileKey)
    : db_(db), def_(std::move(def)), fileKey_(fileKey)
{
}

std::vector<EntryRow> EntryTable::load() const
{
    // Keyed tables are ordered by key; the others by date and then amount.
    const QString order = def_.keyed() ? def_.keyColumn : def_.dateColumn() + QStringLiteral(", ") + def_.amountColumn();
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(def_.table, def_.fileColumn());
    QVariantList params{fileKey_};
    if (!def_.onlyStatus.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(def_.statusColumn());
        params << def_.onlyStatus;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(order);
    std::vector<EntryRow> out;
    db::Query q = db_.query(sql, params);
    while (q.next()) {
        EntryRow r;
        if (def_.keyed()) {
            r.key = q.integer(def_.keyColumn);
            // Only keyed tables read the row version; rows of the other tables keep key and
            // version 0.
            r.version = int(q.integer(db::kRowVersion));
        }
        r.amount = calc::StoredAmount(q.value(def_.amountColumn()), def_.table, def_.amountColumn(), fileKey_);
        r.date = q.date(def_.dateColumn());
        r.text = q.text(def_.textColumn());
        r.status = q.text(def_.statusColumn());
        out.push_back(r);
    }
    return out;
}

QString EntryTable::columnList() const
{
    return QStringList{def_.fileColumn(), def_.amountColumn(), def_.dateColumn(), def_.textColumn(), def_.statusColumn()}
        .join(QStringLiteral(", "));
}

// The values in the order of columnList(); the file key is always the
// screen's file.
QVariantList EntryTable::values(const EntryRow& row) const
{
    // The description is cut to the column width. A table with onlyStatus writes that letter
    // whatever status the row carries.
    return {fileKey_, row.amount.toDouble(), dateOrNull(row.date), textOrNull(row.text.left(def_.textWidth)),
            textOrNull(def_.onlyStatus.isEmpty() ? row.status : def_.onlyStatus)};
}

qint64 EntryTable::insert(const EntryRow& row)
{
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?)").arg(def_.table, columnList());
    // A keyed insert returns the generated key. Otherwise the insert runs under the file's row
    // lock in its own transaction and returns 0.
    if (def_.keyed())
        return db_.insertReturningId(sql, def_.keyColumn, values(row));
    db::Transaction tx(db_);
    db::lockKeylessRows(db_, def_.table, fileKey_);
    db_.exec(sql, values(row));
    tx.commit();
    return 0;
}

int EntryTable::update(const EntryRow& row)
{
    const QString sets = QStringLiteral("%1 = ?, %2 = ?, %3 = ?, %4 = ?, %5 = ?")
                             .arg(def_.fileColumn(), def_.amountColumn(), def_.dateColumn(), def_.textColumn(),
                                  def_.statusColumn());
    QVariantList params = values(row);
    // The key follows the five values to fill the WHERE placeholder. The version read is passed
    // on, and the new one returned.
    params << row.key;
    return db::updateVersioned(db_, def_.table, sets, def_.keyColumn + QStringLiteral(" = ?"), params, row.version);
}

void EntryTable::remove(const EntryRow& row)
{
    db::deleteVersioned(db_, def_.table, def_.keyColumn + QStringLiteral(" = ?"), {row.key}, row.version);
}

bool EntryTable::sameRows(const std::vector<EntryRow>& a, const std::vector<EntryRow>& b) const
{
    // Sets of different sizes differ without building the strings.
    if (a.size() != b.size())
        return false;
    QStringList left, right;
    for (const EntryRow& r : a)
        left << rowText(r, def_.textWidth);
    for (const EntryRow& r : b)
        right << rowText(r, def_.textWidth);
    // Sorting makes the comparison ignore order while still counting duplicates: two alike rows
    // must appear twice on both sides.
    left.sort();
    right.sort();
    return left == right;
}

void EntryTable::replaceAll(const std::vector<EntryRow>& asRead, const std::vector<EntryRow>& rows)
{
    db::Transaction tx(db_);
    // Compared only once no other workstation is writing these rows: the
    // rows it wrote are then the ones compared and deleted.
    db::lockKeylessRows(db_, def_.table, fileKey_);
    // load() reads the table again inside the lock, so the comparison is with what is stored now.
    // A mismatch throws before anything is deleted.
    if (!sameRows(load(), asRead))
        throw db::RowChangedElsewhere(db::recordName(def_.table));
    // Every row of the file is deleted and the new set inserted. The commit makes both take effect
    // together.
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(def_.table, def_.fileColumn()), {fileKey_});
    for (const EntryRow& r : rows)
        insert(r);
    tx.commit();
}

}  // namespace icra::activity
