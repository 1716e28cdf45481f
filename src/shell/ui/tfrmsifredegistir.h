/*
 * Declares the password-change dialog. The accessors expose its fields and OK button; checkCurrent
 * runs when the current-password field finishes editing, and save runs on OK.
 */
#pragma once
// TFrmSifreDegistir: "Kullanıcı Şifre Değiştir", a user changes his own password.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace icra::shell {

class Session;

class TFrmSifreDegistir : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSifreDegistir(Session& session, QWidget* parent = nullptr);

    QLineEdit* userName() const { return name_; }
    QLineEdit* current() const { return current_; }
    QLineEdit* newPassword() const { return new_; }
    QLineEdit* confirm() const { return confirm_; }
    QPushButton* okButton() const { return ok_; }

private:
    void checkCurrent();
    void save();
    // Supplies the database and the prefilled user name; held by reference, so the session must
    // outlive the dialog.
    Session& session_;
    QLineEdit* name_;
    QLineEdit* current_;
    QLineEdit* new_;
    QLineEdit* confirm_;
    QPushButton* ok_;
    QPushButton* exit_;
};

}  // namespace icra::shell
