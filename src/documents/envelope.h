#pragma once
// The notification envelope: one-sided ("Tebligzarf.rtf") and the front
// and back of the two-sided one ("Tebligzarf_1.rtf", "Tebligzarf_2.rtf").
// Every repeating group of the template is produced once per debtor of the
// file (or per ticked debtor); the office fields are compared exactly, the
// others upper-cased (letters a to z only).

#include "documents/filedocument.h"
#include "documents/sharedblocks.h"

namespace icra::documents {

class EnvelopeDocument : public FileDocument {
public:
    // Bulk: the one-sided envelope of the bulk run. Every side but the back
    // carries the sending office ("ICRAMUDURLUGUADI", "ICRAMUDURLUGUNO").
    enum class Side { OneSided, Front, Back, Bulk };
    EnvelopeDocument(const DocumentContext& ctx, Side side, QStringList tickedDebtors = {});

    QString templateName() const override;
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;
    std::vector<RepeatGroup> groups() override;

    const std::vector<DebtorAddress>& debtors() const { return debtors_; }
    // Only the debtor at `index` of the list (one envelope of a bulk run).
    void keepOnly(int index) { only_ = index; }

private:
    Side side_;
    QStringList ticked_;
    db::Row file_;
    std::vector<DebtorAddress> debtors_;
    QStringList groupNames_;
    size_t current_ = 0;
    QString runningGroup_;
    int only_ = -1;
};

// The names of the file's debtors, as the tick list shows them.
QStringList DebtorNames(db::Database& db, qint64 icraSira);

// "ORNEKNO" of the envelope: what the envelope holds, by proceeding type.
QString EnvelopeExampleText(const QString& takipTip);

// Upper case of the letters a to z only (field names of some documents).
QString UpperAscii(const QString& name);

}  // namespace icra::documents
