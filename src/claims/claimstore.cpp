/*
 * Maps a claim form's stored columns to and from rows of the form's table, keyed by the file's
 * Tip_sira and the item's Tip_num. load turns each row of a file into a ClaimRow. insert and
 * update bind the stored columns in the same order that values() produces them. update and remove
 * go through the versioned helpers, which carry the row version read. Unique-key failures on
 * insert or update are turned into DuplicateItem.
 */
#include "claims/claimstore.h"

#include "schema/rowconflict.h"

#include "calc/storedamount.h"

#include <QStringList>

namespace icra::claims {

namespace {

CellValue readCell(const db::Row& r, const GridColumn& c, const QString& table, qint64 icraSira)
{
    // A column that is absent or null reads as monostate, the empty cell.
    if (!r.has(c.column) || r.isNull(c.column))
        return std::monostate{};
    switch (c.kind) {
    case CellKind::Amount:
    // Amounts and rates are built by StoredAmount from the raw value, together with the table,
    // column and file number.
    case CellKind::Rate: return calc::StoredAmount(r.value(c.column), table, c.column, icraSira);
    case CellKind::Date: return r.date(c.column);
    case CellKind::InterestType:
    case CellKind::Creditor:
    case CellKind::ClaimType: return static_cast<int>(r.integer(c.column));
    case CellKind::Text:
    case CellKind::Marker: return r.text(c.column);
    case CellKind::Flag: return r.flag(c.column);
    }
    return std::monostate{};
}

QVariant bindCell(const CellValue& v)
{
    // Empty cells bind as a null QVariant, Money binds as a double, and every other alternative
    // binds as its own value.
    return std::visit(
        [](const auto& x) -> QVariant {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return QVariant();
            else if constexpr (std::is_same_v<T, calc::Money>)
                return x.toDouble();
            else
                return QVariant::fromValue(x);
        },
        v);
}

}  // namespace

bool IsDuplicateFailure(const db::DbError& e, const QString& table)
{
    const QString t = e.text();
    // The failure counts as a duplicate when its text names the table's unique index (for table
    // tip05301 that is ux_tip05301_kalem) or contains any of the generic unique-violation texts.
    return t.contains(QStringLiteral("ux_") + table + QStringLiteral("_kalem"), Qt::CaseInsensitive)
           || t.contains(QStringLiteral("UNIQUE constraint"), Qt::CaseInsensitive)
           || t.contains(QStringLiteral("duplicate key"), Qt::CaseInsensitive) || t.contains(QStringLiteral("23505"));
}

std::vector<ClaimRow> ClaimStore::load(qint64 icraSira)
{
    std::vector<ClaimRow> out;
    const std::vector<GridColumn> columns = form_.stored();
    for (const db::Row& r : db_.rows(
             QStringLiteral("select * from %1 where Tip_sira = ? order by Tip_num").arg(form_.tableName), {icraSira})) {
        ClaimRow row;
        row.Tip_num = r.integer(QStringLiteral("Tip_num"));
        // The row version is kept for the checks made by update and remove.
        row.Satir_surum = int(r.integer(db::kRowVersion));
        for (const GridColumn& c : columns)
            row.set(c.column, readCell(r, c, form_.tableName, icraSira));
        out.push_back(std::move(row));
    }
    return out;
}

QVariantList ClaimStore::values(const ClaimRow& row) const
{
    QVariantList params;
    for (const GridColumn& c : form_.stored())
        params << bindCell(row.value(c.column));
    return params;
}

void ClaimStore::insert(ClaimRow& row, qint64 icraSira)
{
    // Tip_sira comes first in the names, the marks and the params, followed by the stored columns
    // in form order, so all three line up.
    QStringList names{QStringLiteral("Tip_sira")};
    QStringList marks{QStringLiteral("?")};
    for (const GridColumn& c : form_.stored()) {
        names << c.column;
        marks << QStringLiteral("?");
    }
    QVariantList params{icraSira};
    params << values(row);
    try {
        row.Tip_num = db_.insertReturningId(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(form_.tableName, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            QStringLiteral("Tip_num"), params);
        // A fresh row starts at version 1.
        row.Satir_surum = 1;
    } catch (const db::DbError& e) {
        // Only unique-key failures become DuplicateItem; every other error is rethrown unchanged.
        if (IsDuplicateFailure(e, form_.tableName))
            throw DuplicateItem();
        throw;
    }
}

void ClaimStore::update(ClaimRow& row, qint64 icraSira)
{
    // The params hold Tip_sira, then the columns, and then Tip_num last for the where clause,
    // matching the order of the set list.
    QStringList sets{QStringLiteral("Tip_sira = ?")};
    for (const GridColumn& c : form_.stored())
        sets << c.column + QStringLiteral(" = ?");
    QVariantList params{icraSira};
    params << values(row) << row.Tip_num;
    try {
        row.Satir_surum = db::updateVersioned(db_, form_.tableName, sets.join(QStringLiteral(", ")),
                                              QStringLiteral("Tip_num = ?"), params, row.Satir_surum);
    } catch (const db::RowChangedElsewhere&) {
        throw;
    } catch (const db::DbError& e) {
        if (IsDuplicateFailure(e, form_.tableName))
            throw DuplicateItem();
        throw;
    }
}

void ClaimStore::remove(const ClaimRow& stored, qint64 icraSira)
{
    // The match uses both Tip_num and Tip_sira along with the stored version, so only this file's
    // row as read can go.
    db::deleteVersioned(db_, form_.tableName, QStringLiteral("Tip_num = ? and Tip_sira = ?"), {stored.Tip_num, icraSira},
                        stored.Satir_surum);
}

}  // namespace icra::claims
