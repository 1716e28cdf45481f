#pragma once
// Tfrmsifre: the login dialog "Parola". A successful "Tamam" sets
// AktifKullanici and closes with loggedIn() true.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace icra::shell {

class Session;

class Tfrmsifre : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsifre(Session& session, QWidget* parent = nullptr);
    bool loggedIn() const { return loggedIn_; }

    QLineEdit* userName() const { return name_; }
    QLineEdit* password() const { return password_; }
    QPushButton* okButton() const { return ok_; }

private:
    void tryLogin();
    Session& session_;
    QLineEdit* name_;
    QLineEdit* password_;
    QPushButton* ok_;
    QPushButton* change_;
    bool loggedIn_ = false;
};

}  // namespace icra::shell
