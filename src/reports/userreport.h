#pragma once
// "Kullanıcı tanımlı rapor": a statement written by the office, run so that
// it can read and never change anything (db::runReadOnly), with a time, row
// and memory limit. The window and `icra-cli rapor --sorgu` both run it here.

#include "reports/filelist.h"
#include "reports/reporttable.h"
#include "schema/database.h"

#include <QString>

#include <vector>

namespace icra::reports {

struct UserReportLimits {
    int timeLimitMs = 60000;
    qint64 maxRows = 200000;
    qint64 maxBytes = qint64(256) << 20;
};

struct UserReportResult {
    ReportTable table;
    QString notice;  // said to the user beside the rows ("Rapor çok büyük: ...")
};

// The files chosen on the report criteria screen and, when computed, the
// lines of the file list with their figures.
struct ChosenFiles {
    std::vector<qint64> keys;
    const std::vector<FileListLine>* lines = nullptr;
};

// Tables the statement may join, on its own connection:
// "tempfiltre" (Filtre_sira): the chosen files;
// "tmpT1": the figures of the chosen files, one row per line of the file
// list (a lira file one row, a foreign-currency file a row in its currency
// and one in lira) with tmpT1_sira (the file's key), tmpT1_Alacak,
// tmpT1_Odenen, tmpT1_Iskonto, tmpT1_Kalan, tmpT1_TakiptenOnceAsilAlacak,
// tmpT1_TakiptenOnceFaiz and tmpT1_ParaBirimi (the currency of the amounts).
extern const QString kFiguresTable;

// Runs the text of a report file. Every field of the result is a shown
// column headed by its name. A refusal raises db::DbError with the reason
// in Turkish.
UserReportResult userReport(db::Database& db, const QString& text, const UserReportLimits& limits = {},
                            const ChosenFiles* chosen = nullptr);

}  // namespace icra::reports
