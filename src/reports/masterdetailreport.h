#pragma once
// The four master-detail reports: expenses, collections and seizures of the
// chosen files (#tempfiltre), and every debtor of the office. The template
// repeats "MASTER" per file (per debtor), "DETAIL" per row of the file and
// "EMPTY DETAIL" once per file for its totals.

#include "calc/money.h"
#include "documents/templatemerge.h"
#include "schema/database.h"

#include <QString>

#include <memory>
#include <vector>

namespace icra::reports {

enum class MasterDetailKind { Expenses, Collections, Seizures, Debtors };

class MasterDetailReport {
public:
    MasterDetailReport(db::Database& db, MasterDetailKind kind);

    static QString caption(MasterDetailKind kind);       // "Rapor - Masraflar"
    static QString templateFile(MasterDetailKind kind);  // "RaporMasraflar.rtf"
    MasterDetailKind kind() const { return kind_; }
    // The criteria apply to every report but the debtors'.
    bool usesCriteria() const { return kind_ != MasterDetailKind::Debtors; }

    // Loads the report file from the "Raporlar" folder; false when it could
    // not be loaded (the template is then empty).
    bool loadTemplate();
    documents::TemplateMerge& merge() { return merge_; }

    // Reads the master rows and merges; the result belongs to the caller.
    // The collections and seizures reports read "#tempalacakli" and
    // "#tempborclu": built here when this connection has none yet.
    std::unique_ptr<QTextDocument> build();

    // The text of a field for the current rows (names compared exactly).
    QString resolve(const QString& name) const;

private:
    void openMaster();
    void masterChanged();
    void ensureNameTables();

    db::Database& db_;
    MasterDetailKind kind_;
    documents::TemplateMerge merge_;
    std::vector<db::Row> master_;
    std::size_t masterAt_ = 0;
    std::vector<db::Row> detail_;
    std::size_t detailAt_ = 0;
    bool totalsDone_ = false;
    calc::Money total_;
};

}  // namespace icra::reports
