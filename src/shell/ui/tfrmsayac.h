#pragma once
// Tfrmsayac: "Büro sayaç bilgileri", the working year and the last office
// file number handed out.

#include "schema/database.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace icra::shell {

class Tfrmsayac : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsayac(db::Database& db, QWidget* parent = nullptr);

    QSpinBox* year() const { return year_; }
    QLineEdit* number() const { return number_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    bool event(QEvent* e) override;

private:
    void load();
    void save();
    db::Database& db_;
    QSpinBox* year_;
    QLineEdit* number_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool changed_ = false;
    bool loading_ = false;
};

}  // namespace icra::shell
