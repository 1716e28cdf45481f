#pragma once
// "Tahsilat Raporu": every collection of the chosen files (#tempfiltre),
// old-lira and lira rows together, optionally within a date range, with a
// running total per currency. The template is the library row of category
// 10; its repeating group (whatever its name) repeats per collection.

#include "calc/money.h"
#include "documents/templatemerge.h"
#include "schema/database.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace icra::reports {

class CollectionsList {
public:
    explicit CollectionsList(db::Database& db) : db_(db) {}

    static QString caption() { return QStringLiteral("Tahsilat Raporu"); }

    // The range of "Tahsil tarih". It applies only when `from` is given and
    // `to` is on or after it; both days are included.
    void setRange(const QDate& from, const QDate& to)
    {
        from_ = from;
        to_ = to;
    }
    bool rangeApplies() const { return from_.isValid() && to_.isValid() && to_ >= from_; }

    // Reads the collections, loads the template and merges; the result
    // belongs to the caller.
    std::unique_ptr<QTextDocument> build();

    QString resolve(const QString& name) const;

private:
    void readRows();
    // The amount of the current row as printed and totalled.
    calc::Money amount(const db::Row& r) const;
    void addToTotal(const db::Row& r);

    db::Database& db_;
    QDate from_, to_;
    documents::TemplateMerge merge_;
    std::vector<db::Row> rows_;
    std::size_t at_ = 0;
    calc::Money tl_, usd_, eur_, dm_, gbp_;
};

}  // namespace icra::reports
