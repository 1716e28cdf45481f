#pragma once
// TFrmTahsilatMakbuzu ("Tahsilat makbuzu"): the receipt of a collection,
// opened from the collection screen with its date, amount and currency. The
// boxes may be edited before "Hazırla" merges again; "Yazdır" prints.

#include "calc/money.h"
#include "documents/ui/mergedwindow.h"

#include <QDate>

class QLineEdit;
class QPushButton;

namespace icra::documents {

class TFrmTahsilatMakbuzu : public MergedDocumentWindow {
    Q_OBJECT
public:
    TFrmTahsilatMakbuzu(shell::Session& session, qint64 icraSira, const QDate& date, calc::Money amount,
                        const QString& currency, QWidget* parent = nullptr);

    QLineEdit* dateBox() const { return date_; }
    QLineEdit* amountBox() const { return amount_; }
    QLineEdit* currencyBox() const { return currency_; }
    QLineEdit* fromBox() const { return from_; }
    QListWidget* debtorList() const { return debtors_; }
    QPushButton* prepareButton() const { return prepare_; }
    QPushButton* printButton() const { return print_; }

protected:
    std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) override;

private:
    QLineEdit* date_;
    QLineEdit* amount_;
    QLineEdit* currency_;
    QLineEdit* from_;
    QListWidget* debtors_;
    QPushButton* prepare_;
    QPushButton* print_;
};

// The amount box's text: ",0.##" (thousands grouped, up to two decimals).
QString ReceiptAmountBoxText(calc::Money amount);

}  // namespace icra::documents
