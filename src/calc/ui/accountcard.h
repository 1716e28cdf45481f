#pragma once
// One row of the account table as a card: "Hesap Tarihi", "Tahsil Harcı"
// and "Haricen Tahsil". The card reports a change the user made to any of
// its fields, and when one of them takes the focus.

#include "calc/accounttable.h"

#include <QFrame>

class QCheckBox;
class QComboBox;

namespace icra::shell {
class DateField;
}

namespace icra::calc::ui {

class AccountCard : public QFrame {
    Q_OBJECT
public:
    explicit AccountCard(QWidget* parent = nullptr);

    // The row as stored; a new card has none yet.
    const AccountTableRow& stored() const { return stored_; }
    bool isNew() const { return isNew_; }
    void setStored(const AccountTableRow& row);  // shows it
    void markStored(const AccountTableRow& row);  // after a save: the fields stay
    // The row as the fields show it (with the stored file key).
    AccountTableRow shown() const;

    void setCurrent(bool current);
    void focusFirstField();

    shell::DateField* dateField() const { return date_; }
    QComboBox* rateField() const { return rate_; }
    QCheckBox* outsideField() const { return outside_; }

signals:
    void edited(AccountCard* card);
    void entered(AccountCard* card);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    shell::DateField* date_;
    QComboBox* rate_;
    QCheckBox* outside_;
    AccountTableRow stored_;
    bool isNew_ = true;
    bool showing_ = false;
};

}  // namespace icra::calc::ui
