#pragma once
// "İndirim" (TFrmIskonto): the discount granted on the current file. A
// new-unit file shows its discount in lira with two decimals, an old-unit
// file in old lira without decimals; a foreign-currency file also shows the
// discount in its currency. "Tamam" stores a changed discount and closes;
// Esc closes without storing.

#include "calc/discount.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace icra::shell {
class Session;
}

namespace icra::calc::ui {

class AmountEdit;

class TFrmIskonto : public QDialog {
    Q_OBJECT
public:
    TFrmIskonto(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    // "Tamam": stores the row when it was changed, then closes. A database
    // error is shown and the window stays open.
    void tamam();

    // Fields for the tests; the ones the file does not use are hidden.
    AmountEdit* liraField() const { return lira_; }
    AmountEdit* oldLiraField() const { return oldLira_; }
    AmountEdit* foreignField() const { return foreign_; }
    QPushButton* tamamButton() const { return tamam_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    DiscountValues typed() const;

    shell::Session& session_;
    qint64 icraSira_;
    DiscountOfFile loaded_;
    QLabel* liraLabel_;
    QLabel* oldLiraLabel_;
    QLabel* foreignLabel_;
    AmountEdit* lira_;
    AmountEdit* oldLira_;
    AmountEdit* foreign_;
    QPushButton* tamam_;
};

}  // namespace icra::calc::ui
