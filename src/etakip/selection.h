#pragma once
// ExportSelection: the enforcement files an export writes. From the search
// view, the files whose tick is set in the search result, ordered by office
// year and number; from any other view, the current file alone.

#include "files/filesearch.h"
#include "schema/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <vector>

namespace icra::etakip {

// The columns of an `icra` row the export reads.
struct ExportFile {
    qint64 Icra_sira = 0;
    int Icra_foyyil = 0;
    int Icra_foyno = 0;
    QString Icra_takiptip;
    QDate Icra_takiptarihi;
    bool Icra_bk84 = false;
    QString Icra_parabirimi;
};

class ExportSelection {
public:
    // The files of `keys` (the ticked rows), through "#tempbul", ordered by
    // Icra_foyyil, Icra_foyno. Keys of files that no longer exist are left out.
    static std::vector<ExportFile> ticked(db::Database& db, const QList<qint64>& keys);
    // The current file; empty when there is none.
    static std::vector<ExportFile> current(db::Database& db, qint64 icraSira);
    // The keys of the ticked rows of a search result, in its order.
    static QList<qint64> tickedKeys(const std::vector<files::SearchRow>& rows);
};

// Shown when the selection is empty.
inline const QString kNoFileSelected =
    QStringLiteral("E_Takip için seçili dosya bulunamadı, Lütfen dosya seçimini yapınız!");

}  // namespace icra::etakip
