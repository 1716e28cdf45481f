#pragma once
// The statements of the report screen's tabs other than the file lists:
// debtors of the chosen files, clients, file notes, notifications returned
// unserved and those not yet returned (the office's own report: userreport.h).

#include "reports/reporttable.h"
#include "schema/database.h"

#include <QString>

namespace icra::reports {

// A field of a result shown under a caption.
struct TitledField {
    QString field;
    QString title;
    ColumnKind kind = ColumnKind::Text;
};

// Every row of a statement's result, every field a column. Fields named in
// `shown` are shown under their captions in that order; the others follow,
// hidden, headed by their field names. Without `shown` every field is shown.
ReportTable tableFromQuery(db::Database& db, const QString& sql, const QVariantList& params = {},
                           const std::vector<TitledField>& shown = {});

// "Borçlu listesi": the debtors of the files in "#tempfiltre", once per file.
ReportTable debtorList(db::Database& db);
// "Müvekkil listesi": every client.
ReportTable clientList(db::Database& db);
// "Takip dosyası notlar": every file that has notes, with its parties.
ReportTable notesList(db::Database& db);
// "Bila tebliğler" (returned unserved) or "Tebliği gelmeyenler" (no date of service yet).
ReportTable notificationList(db::Database& db, bool unserved);

}  // namespace icra::reports
