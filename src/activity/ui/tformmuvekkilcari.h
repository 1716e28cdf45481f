#pragma once
// TFormMuvekkilCari: the client current account of a file, from the main
// window's "Müvekkil Cari". Two grids side by side, " Müvekkilden alınan"
// and " Müvekkile ödenen" ("Tarih", "Açıklama", "Tutar", with the sum
// below), and " Bakiye" under them: received − paid, read again from the
// database after every save and deletion. F2 / F5 delete the current row of
// the grid that has the focus; Esc closes, writing any changed row.

#include "activity/ui/entryscreen.h"

class QLineEdit;

namespace icra::activity::ui {

class TFormMuvekkilCari : public EntryScreen {
    Q_OBJECT
public:
    TFormMuvekkilCari(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    EntryGridPanel* receivedPanel() const { return received_; }
    EntryGridPanel* paidPanel() const { return paid_; }
    QLineEdit* balanceField() const { return balance_; }

private:
    EntryGridPanel* makePanel(bool received);
    void updateBalance();

    EntryGridPanel* received_;
    EntryGridPanel* paid_;
    QLineEdit* balance_;
};

}  // namespace icra::activity::ui
