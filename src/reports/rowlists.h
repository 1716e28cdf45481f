#pragma once
// Five list letters over the chosen files (#tempfiltre): expenses (506),
// initial costs (508), judgments (512), seizures (513) and notifications
// (514). Each is a library row merged with one repeating group (whatever
// its name) that repeats per row of the list's statement.

#include "calc/money.h"
#include "documents/templatemerge.h"
#include "schema/database.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace icra::reports {

enum class RowListKind { Expenses, InitialCosts, Judgments, Seizures, Notifications };

class RowList {
public:
    RowList(db::Database& db, RowListKind kind) : db_(db), kind_(kind) {}

    static QString caption(RowListKind kind);  // "Masraflar Listesi"
    static int templateNumber(RowListKind kind);  // 506

    // Reads the rows, loads the template and merges; `today` is printed
    // under "TARİH" of the initial-costs list.
    std::unique_ptr<QTextDocument> build(const QDate& today = QDate::currentDate());

    QString resolve(const QString& name);
    // The running total of the expenses and initial-costs lists.
    calc::Money total() const { return total_; }

private:
    QString rowsSql() const;
    calc::Money expenseAmount(const db::Row& r) const;
    QString officeFileNumber(qint64 icraSira) const;

    db::Database& db_;
    RowListKind kind_;
    QDate today_;
    documents::TemplateMerge merge_;
    std::vector<db::Row> rows_;
    std::size_t at_ = 0;
    calc::Money total_;
};

}  // namespace icra::reports
