/*
 * Keeps one prepared, forward-only QSqlQuery for each SQL text, so each distinct statement is
 * prepared once and then bound and run again. first is rows cut down to its first result.
 */
#include "etakip/statements.h"

#include <QSqlError>

namespace icra::etakip {

Statements::~Statements()
{
    // Releases any result a cached query still holds.
    for (const auto& q : std::as_const(prepared_))
        q->finish();
}

std::vector<db::Row> Statements::rows(const QString& sql, const QVariantList& params)
{
    // The reference into the hash stores a new query under sql without a second lookup. A failed
    // prepare throws and leaves a null entry, so the next call prepares the statement again.
    std::shared_ptr<QSqlQuery>& q = prepared_[sql];
    if (!q) {
        auto fresh = std::make_shared<QSqlQuery>(db_.handle());
        fresh->setForwardOnly(true);
        if (!fresh->prepare(sql))
            throw db::DbError(fresh->lastError().text());
        q = fresh;
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        q->bindValue(int(i), db_.dialect().toDb(params[i]));
    if (!q->exec())
        throw db::DbError(q->lastError().text());
    std::vector<db::Row> out;
    while (q->next())
        out.emplace_back(q->record());
    // Frees the result so the same query can run again with new values.
    q->finish();
    return out;
}

db::Row Statements::first(const QString& sql, const QVariantList& params)
{
    std::vector<db::Row> r = rows(sql, params);
    return r.empty() ? db::Row() : std::move(r.front());
}

}  // namespace icra::etakip
