#pragma once
// TFormKira, "Kira Bilgileri": the rent contract of the file. Province and
// district are typed in upper case (Turkish rules) and completed from the
// province table as they are typed; leaving either field with a name that
// is not in the table says so and keeps the focus there.

#include "activity/claimbasis.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace icra::calc::ui {
class AmountEdit;
}

namespace icra::shell {
class Session;
class DateField;
}

namespace icra::activity::ui {

class TFormKira : public QDialog {
    Q_OBJECT
public:
    TFormKira(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

    RentRecord shown() const;
    // "Tamam": true when the screen closed.
    bool ok();
    // Leaving the fields: false (with the message) when the name is unknown.
    bool leaveProvince();
    bool leaveDistrict();

    QLineEdit* provinceField() const { return province_; }
    QLineEdit* districtField() const { return district_; }
    calc::ui::AmountEdit* amountField() const { return amount_; }
    calc::ui::AmountEdit* stampField() const { return stamp_; }
    calc::ui::AmountEdit* requiredStampField() const { return requiredStamp_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(QLineEdit* field, bool isProvince);

    shell::Session& session_;
    qint64 file_;
    int version_ = 0;  // of the record as opened (0: the file had none)
    RentRecord stored_;
    int provinceNo_ = 0;
    bool erasing_ = false;
    QPlainTextEdit* address_ = nullptr;
    QPlainTextEdit* evacuation_ = nullptr;
    shell::DateField* start_ = nullptr;
    QLineEdit* term_ = nullptr;
    shell::DateField* end_ = nullptr;
    shell::DateField* drawnUp_ = nullptr;
    calc::ui::AmountEdit* amount_ = nullptr;
    calc::ui::AmountEdit* stamp_ = nullptr;
    calc::ui::AmountEdit* requiredStamp_ = nullptr;
    QLineEdit* province_ = nullptr;
    QLineEdit* district_ = nullptr;
};

}  // namespace icra::activity::ui
