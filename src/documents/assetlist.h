#pragma once
// The list of debtors who have not declared their assets, over template row
// 504 of the library: debtors of the chosen files (the work table
// "#tempfiltre") served more than seven days ago, with no declaration date.
// Every repeating group of the template runs once per listed debtor.

#include "documents/filedocument.h"

namespace icra::documents {

struct AssetListRow {
    qint64 Filtre_sira = 0;
    QString file;  // "Icra_foyyil / Icra_foyno"
    QString Teblig_borcluadi;
    QString Teblig_kime;
    QDate Teblig_tarihi;
    qint64 gecensure = 0;  // days since the notification
};

// The rows for the files in "#tempfiltre", by file, on `today`.
std::vector<AssetListRow> AssetListRows(db::Database& db, const QDate& today);

// Fills "#tempfiltre" with every file of the database: the list's choice
// when no record filter is given.
void ChooseEveryFile(db::Database& db);

class AssetListDocument : public FileDocument {
public:
    static constexpr int Number = 504;
    explicit AssetListDocument(const DocumentContext& ctx) : FileDocument(ctx) {}

    QString templateName() const override { return QStringLiteral("dilekçe 504"); }
    int petitionNumber() const override { return Number; }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;
    std::vector<RepeatGroup> groups() override;

    const std::vector<AssetListRow>& rows() const { return rows_; }

private:
    std::vector<AssetListRow> rows_;
    QStringList groupNames_;
    QString runningGroup_;
    size_t current_ = 0;
};

}  // namespace icra::documents
