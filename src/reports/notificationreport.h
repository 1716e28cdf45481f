#pragma once
// The two notification reports of the chosen files (#tempfiltre): returned
// unserved ("BİLA TEBLİĞLER LİSTESİ", library category 6) and without a
// service date ("TEBLİĞİ GELMEYENLER LİSTESİ", category 8). One row per
// file, debtor name and service date.

#include "documents/templatemerge.h"
#include "schema/database.h"

#include <QString>

#include <memory>
#include <vector>

namespace icra::reports {

enum class NotificationMode { NotServed = 0, Unserved = 1 };

class NotificationReport {
public:
    NotificationReport(db::Database& db, NotificationMode mode) : db_(db), mode_(mode) {}

    static QString caption(NotificationMode mode);

    std::unique_ptr<QTextDocument> build();
    QString resolve(const QString& name) const;

private:
    db::Database& db_;
    NotificationMode mode_;
    documents::TemplateMerge merge_;
    std::vector<db::Row> rows_;
    std::size_t at_ = 0;
};

}  // namespace icra::reports
