#pragma once
// The collection receipt ("TahsilatMakbuzu.rtf"): what the collection screen
// hands over (date, amount, currency), the payer and the ticked debtors, as
// the receipt window's boxes hold them.

#include "calc/money.h"
#include "documents/filedocument.h"

namespace icra::documents {

struct ReceiptInputs {
    QString date;         // the date box's text
    calc::Money amount;
    QString currency;     // "TL"
    QString from;         // "Kimden Tahsil Edildiği"
    QStringList debtors;  // the ticked debtors, in list order
};

// "TAHSİLTUTARYAZI": the amount in words with its unit and sub-unit
// (MoneyInWords): "Binikiyüz Türk Lirası elli kuruş".
QString ReceiptAmountWords(calc::Money amount, const QString& currency = {});

class ReceiptDocument : public FileDocument {
public:
    ReceiptDocument(const DocumentContext& ctx, ReceiptInputs inputs);

    QString templateName() const override { return QStringLiteral("TahsilatMakbuzu.rtf"); }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;

private:
    ReceiptInputs in_;
    db::Row file_;
};

// The receipt of the file's latest collection, every debtor ticked, the
// first debtor as payer: what a receipt window opens with.
ReceiptInputs LatestCollectionReceipt(db::Database& db, qint64 icraSira);

}  // namespace icra::documents
