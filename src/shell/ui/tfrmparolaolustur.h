/*
 * Declares the user creation dialog. It keeps a reference to db::Database, so the database must
 * outlive the dialog. The accessors hand out the name, password, confirmation and OK widgets,
 * which the constructor creates as children of the dialog.
 */
#pragma once
// TFrmParolaOlustur: "Kullanıcı Oluşturma", the manager adds a user.

#include "schema/database.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace icra::shell {

class TFrmParolaOlustur : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParolaOlustur(db::Database& db, QWidget* parent = nullptr);

    QLineEdit* userName() const { return name_; }
    QLineEdit* password() const { return password_; }
    QLineEdit* confirm() const { return confirm_; }
    QPushButton* okButton() const { return ok_; }

private:
    void checkName();
    void save();
    db::Database& db_;
    QLineEdit* name_;
    QLineEdit* password_;
    QLineEdit* confirm_;
    QPushButton* ok_;
    QPushButton* exit_;
};

}  // namespace icra::shell
