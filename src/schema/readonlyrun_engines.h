#pragma once
// The two engines' halves of runReadOnly (readonlyrun.h), and what they share.

#include "schema/readonlyrun.h"

namespace icra::db::readonly {

ReadResult runSqlite(Database& db, const QString& text, const ReadLimits& limits, const std::vector<WorkTable>& work);
ReadResult runPostgres(Database& db, const QString& text, const ReadLimits& limits, const std::vector<WorkTable>& work);

// Counts what the rows read so far take; false once a limit would be passed
// by keeping `row`.
class RowBudget {
public:
    explicit RowBudget(const ReadLimits& limits) : limits_(limits) {}
    bool admit(const QVariantList& row);

private:
    const ReadLimits& limits_;
    qint64 rows_ = 0;
    qint64 bytes_ = 0;
};

// "Rapor çalıştırılamadı: REASON".
QString failureMessage(const QString& engineText);
extern const QString kNoRowsMessage;
extern const QString kEmptyMessage;

}  // namespace icra::db::readonly
