/*
 * Loads, inserts, updates and deletes the keyless rows of one file in a table described by a
 * CardTableDef. columns() fixes one column order, file key first, which the stored values of load,
 * dbValues, the INSERT and locate all follow. The values of each card line up with def.fields by
 * index. A change or a delete finds its row through locate, which compares every column as last
 * read, inside a transaction after lockKeylessRows.
 */
#include "activity/cardtable.h"

#include "calc/money.h"
#include "schema/rowconflict.h"
#include "schema/tabledef.h"

#include <QDate>

namespace icra::activity {

int CardTableDef::indexOf(const QString& column) const
{
    // The column name is matched without regard to case; -1 when no field has it.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].column.compare(column, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

Card blankCard(const CardTableDef& def)
{
    Card c;
    // One value per field, in field order, so a blank card lines up with the fields as load would
    // fill them.
    for (const CardField& f : def.fields) {
        switch (f.kind) {
        case FieldKind::Text: c.values << QString(); break;
        case FieldKind::Date: c.values << QDate(); break;
        case FieldKind::Flag: c.values << false; break;
        case FieldKind::Amount: c.values << 0.0; break;
        }
    }
    return c;
}

CardTable::CardTable(db::Database& db, CardTableDef def, qint64 fileKey)
    : db_(db), def_(std::move(def)), fileKey_(fileKey)
{
    // A text holds what its column holds: the schema's width wins over the one written down.
    for (CardField& f : def_.fields)
        if (const int w = schema::columnWidth(def_.table, f.column); f.kind == FieldKind::Text && w > 0)
            f.width = w;
}

QStringList CardTable::columns() const
{
    QStringList out{def_.fileColumn};
    for (const CardField& f : def_.fields)
        out << f.column;
    return out;
}

std::vector<Card> CardTable::load() const
{
    std::vector<Card> out;
    const QStringList cols = columns();
    db::Query q = db_.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(cols.join(QStringLiteral(", ")), def_.table, def_.fileColumn),
                            {fileKey_});
    // Each row fills stored with the raw column values, used later to find the row, and values
    // with typed ones. Amounts pass through Money, so they are rounded as when written.
    while (q.next()) {
        Card c;
        for (const QString& col : cols)
            c.stored << q.value(col);
        for (const CardField& f : def_.fields) {
            switch (f.kind) {
            case FieldKind::Text: c.values << q.text(f.column); break;
            case FieldKind::Date: c.values << q.date(f.column); break;
            case FieldKind::Flag: c.values << q.flag(f.column); break;
            case FieldKind::Amount: c.values << calc::Money::fromDouble(q.real(f.column)).toDouble(); break;
            }
        }
        out.push_back(c);
    }
    return out;
}

// The values to write, file key first: empty texts and dates as NULL, texts
// cut to their column, amounts rounded to the four decimals of money.
QVariantList CardTable::dbValues(const Card& card) const
{
    QVariantList out{fileKey_};
    for (size_t i = 0; i < def_.fields.size(); ++i) {
        const CardField& f = def_.fields[i];
        // A card with fewer values than fields writes each missing one as empty: NULL for texts
        // and dates, false for flags and 0 for amounts.
        const QVariant v = i < size_t(card.values.size()) ? card.values[int(i)] : QVariant();
        switch (f.kind) {
        case FieldKind::Text: {
            QString t = v.toString().trimmed();
            if (f.width > 0)
                t = t.left(f.width).trimmed();
            out << (t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t));
            break;
        }
        case FieldKind::Date: {
            const QDate d = v.toDate();
            out << (d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)));
            break;
        }
        case FieldKind::Flag: out << v.toBool(); break;
        case FieldKind::Amount: out << calc::Money::fromDouble(v.toDouble()).toDouble(); break;
        }
    }
    return out;
}

QString CardTable::locate(const Card& card, QVariantList& params) const
{
    const QStringList cols = columns();
    QStringList conds;
    for (int i = 0; i < cols.size(); ++i) {
        const QVariant v = i < card.stored.size() ? card.stored[i] : QVariant();
        // A NULL column needs IS NULL because "= NULL" never matches in SQL. Only non-NULL values
        // add a parameter, appended after any values already in params.
        if (v.isNull()) {
            conds << cols[i] + QStringLiteral(" IS NULL");
        } else {
            conds << cols[i] + QStringLiteral(" = ?");
            params << v;
        }
    }
    const QString rowId = db_.dialect().rowIdColumn();
    // Picking a single row id through LIMIT 1 makes the statement touch one row even when two rows
    // hold identical values.
    return QStringLiteral("%1 = (SELECT %1 FROM %2 WHERE %3 LIMIT 1)")
        .arg(rowId, def_.table, conds.join(QStringLiteral(" AND ")));
}

void CardTable::save(const Card& card)
{
    const QStringList cols = columns();
    const QVariantList values = dbValues(card);
    db::Transaction tx(db_);
    // The lock is taken inside the transaction before the row is searched, so the search and the
    // write belong to the same transaction.
    db::lockKeylessRows(db_, def_.table, fileKey_);
    if (card.isNew()) {
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        db_.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(def_.table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
        tx.commit();
        return;
    }
    QStringList sets;
    for (const QString& c : cols)
        sets << c + QStringLiteral(" = ?");
    QVariantList params = values;
    // The WHERE parameters are appended after the SET values, matching the placeholder order of
    // the UPDATE.
    const QString where = locate(card, params);
    db::requireRow(db_.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(def_.table, sets.join(QStringLiteral(", ")), where),
                            params),
                   def_.what);
    tx.commit();
}

void CardTable::remove(const Card& card)
{
    // A card never written has no row, so nothing is done.
    if (card.isNew())
        return;
    db::Transaction tx(db_);
    db::lockKeylessRows(db_, def_.table, fileKey_);
    QVariantList params;
    const QString where = locate(card, params);
    db::requireRow(db_.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(def_.table, where), params), def_.what);
    tx.commit();
}

}  // namespace icra::activity
