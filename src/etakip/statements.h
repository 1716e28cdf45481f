#pragma once
// Statements prepared once and run again with new values: the export runs
// the same dozen statements for every file, and preparing them anew each
// time would cost more than running them.

#include "schema/database.h"

#include <QHash>
#include <QSqlQuery>
#include <memory>
#include <vector>

namespace icra::etakip {

class Statements {
public:
    explicit Statements(db::Database& db) : db_(db) {}
    ~Statements();
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;

    // Every row of `sql` with `params` bound in order; DbError on failure.
    std::vector<db::Row> rows(const QString& sql, const QVariantList& params = {});
    // The first row, or a Row without columns when there is none.
    db::Row first(const QString& sql, const QVariantList& params = {});

private:
    db::Database& db_;
    QHash<QString, std::shared_ptr<QSqlQuery>> prepared_;
};

}  // namespace icra::etakip
