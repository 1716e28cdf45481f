/*
 * Holds a claim item's cells in a map keyed by column name, where an empty cell is simply absent.
 * set normalises every value first, so an empty text or an invalid date removes the cell. Each
 * typed getter reads one alternative of the variant and returns a default when the cell is empty
 * or holds another kind.
 */
#include "claims/claimitem.h"

namespace icra::claims {

CellValue normalised(CellValue value)
{
    if (const auto* d = std::get_if<QDate>(&value); d && !d->isValid())
        return std::monostate{};
    if (const auto* t = std::get_if<QString>(&value); t && t->trimmed().isEmpty())
        return std::monostate{};
    return value;
}

const CellValue& ClaimRow::value(const QString& column) const
{
    // The static empty value lets a missing column return a reference that outlives the call.
    static const CellValue empty;
    const auto it = cells_.find(column);
    return it == cells_.end() ? empty : it->second;
}

void ClaimRow::set(const QString& column, CellValue value)
{
    // Erasing empty values makes a cleared cell and a never-set cell compare equal in sameValues.
    value = normalised(std::move(value));
    if (std::holds_alternative<std::monostate>(value))
        cells_.erase(column);
    else
        cells_[column] = std::move(value);
}

bool ClaimRow::isEmpty(const QString& column) const { return std::holds_alternative<std::monostate>(value(column)); }

std::optional<calc::Money> ClaimRow::amount(const QString& column) const
{
    if (const auto* m = std::get_if<calc::Money>(&value(column)))
        return *m;
    return std::nullopt;
}

void ClaimRow::setAmount(const QString& column, std::optional<calc::Money> v)
{
    if (v)
        set(column, *v);
    else
        clear(column);
}

QDate ClaimRow::date(const QString& column) const
{
    if (const auto* d = std::get_if<QDate>(&value(column)))
        return *d;
    return {};
}

std::optional<int> ClaimRow::code(const QString& column) const
{
    if (const auto* n = std::get_if<int>(&value(column)))
        return *n;
    return std::nullopt;
}

QString ClaimRow::text(const QString& column) const
{
    if (const auto* t = std::get_if<QString>(&value(column)))
        return *t;
    return {};
}

bool ClaimRow::ticked(const QString& column) const
{
    const CellValue& v = value(column);
    if (const auto* b = std::get_if<bool>(&v))
        return *b;
    // A marker stored as text counts only when it trims to "T", so " T" is ticked and "F" or "" is
    // not.
    if (const auto* t = std::get_if<QString>(&v))
        return t->trimmed() == QLatin1String("T");
    return false;
}

}  // namespace icra::claims
