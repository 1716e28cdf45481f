#pragma once
// TFormTahsiln: the collections of a lira file ("TL" or "YTL"), from the
// main window's "Tahsilatlar". A top bar with "Haricen Tahsil" and "Çıkış",
// the strip " Tahsilat" with "Tahsilat Makbuzu" and "Kayıt sil", and the
// grid of the file's `icratahsily` rows ("Tutar", "Tarih", "Açıklama") with
// the sum below.
//
// A saved collection writes the activity log line " > Tahsilat kaydı" and,
// with the office's switch on, starts the collection notice (collectionmail.h);
// a deleted one writes " > Tahsilat kaydı silindi". F4 appends a copy of the
// current row one calendar month later and saves it at once.

#include "activity/collectionmail.h"
#include "activity/ui/entryscreen.h"
#include "calc/money.h"

#include <QDate>
#include <functional>

namespace icra::activity::ui {

class TFormTahsiln : public EntryScreen {
    Q_OBJECT
public:
    TFormTahsiln(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    // The collection receipt (TFrmTahsilatMakbuzu) opened by "Tahsilat
    // Makbuzu" with the current row's date and amount and the currency
    // "TL". The button is inactive until an opener is set.
    using ReceiptOpener = std::function<void(QWidget* parent, const QDate& date, calc::Money amount,
                                             const QString& currency)>;
    static void setReceiptOpener(ReceiptOpener opener);

    EntryGridPanel* panel() const { return panel_; }
    CollectionMail& collectionMail() { return mail_; }
    QPushButton* receiptButton() const { return receipt_; }
    QPushButton* deleteButton() const { return delete_; }

private:
    void openReceipt();

    CollectionMail mail_;
    EntryGridPanel* panel_;
    QPushButton* receipt_;
    QPushButton* delete_;
};

}  // namespace icra::activity::ui
