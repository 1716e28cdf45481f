#pragma once
// The electronic enforcement-request document: one `dosya` element per file
// of the selection with its lawyers, parties and claim part, as one line of
// UTF-8 text. The export stops at the first file that lacks data the filing
// system needs; the check lists every such problem of every file instead.

#include "etakip/selection.h"
#include "schema/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace icra::etakip {

// Messages of a stop. Those of a missing datum end with the file's office
// numbers (fileTag).
inline const QString kCreditorIdMissing = QStringLiteral("Alacaklının TC kimlik nosunu giriniz!");
inline const QString kCreditorPlaceMissing = QStringLiteral("Alacaklının il ve ilçe bilgilerini giriniz!");
inline const QString kDebtorPlaceMissing = QStringLiteral("Borçlunun il ve ilçe bilgilerini giriniz!");
inline const QString kLawyerTaxNoMissing = QStringLiteral("Alacaklı vekilinin vergi nosunu giriniz!");
inline const QString kHeaderFailed = QStringLiteral("Başlık bilgileri hazırlanırken hata oluştu!");
inline const QString kFileFailed = QStringLiteral("Dosya bilgileri hazırlanırken hata oluştu!");
inline const QString kPartiesFailed = QStringLiteral("Taraf bilgileri hazırlanırken hata oluştu!");
inline const QString kReferencesFailed = QStringLiteral("Taraf referans bilgileri oluşturulurken bir hata oluştu!");
inline const QString kClaimsFailed =
    QStringLiteral("E-takip hazırlanması için alacak bilgileriyle ilgili gerekli bilgileri giriniz.");

// "\n\rFöy Yıl: 2010  Föy No: 15"
QString fileTag(const ExportFile& file);

struct ExportOutcome {
    bool ok = false;
    QByteArray document;  // UTF-8 without byte-order mark, when ok
    QString message;      // why the export stopped, when not ok
};

class ETakipExport {
public:
    explicit ETakipExport(db::Database& db);
    ~ETakipExport();
    ETakipExport(const ETakipExport&) = delete;
    ETakipExport& operator=(const ETakipExport&) = delete;

    // The whole document for `files`, in their order; stops at the first
    // failing file (no document then).
    ExportOutcome run(const std::vector<ExportFile>& files);
    // Every problem of every file, in file order; empty when all can be written.
    QStringList check(const std::vector<ExportFile>& files);

    // What the files of one export share (defined with the builder).
    struct Context;

private:
    std::unique_ptr<Context> ctx_;
};

}  // namespace icra::etakip
