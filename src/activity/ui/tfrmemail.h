#pragma once
// TFrmEmail: "Email ayarları", from the manager panel. The sender account
// and its password, the mail server and port, the recipients, the subject
// and the switch " Program otomatik olarak posta göndersin", kept in the
// first row of `Email`. A first opening on an empty table shows the
// defaults; "İptal" then leaves the table empty, "Tamam" writes the row and
// sets the session's switch. The certificate file of an office's own mail
// server is a setting of this workstation (`EpostaSertifika`).

#include "activity/mailsettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace icra::shell {
class Session;
}

namespace icra::activity::ui {

class TFrmEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEmail(shell::Session& session, QWidget* parent = nullptr);

    QLineEdit* account() const { return account_; }
    QLineEdit* password() const { return password_; }
    QLineEdit* host() const { return host_; }
    QSpinBox* port() const { return port_; }
    QLineEdit* recipients() const { return recipients_; }
    QLineEdit* subject() const { return subject_; }
    QCheckBox* run() const { return run_; }
    QLineEdit* certificate() const { return certificate_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void save();
    shell::Session& session_;
    QLineEdit* account_;
    QLineEdit* password_;
    QLineEdit* host_;
    QSpinBox* port_;
    QLineEdit* recipients_;
    QLineEdit* subject_;
    QCheckBox* run_;
    QLineEdit* certificate_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace icra::activity::ui
