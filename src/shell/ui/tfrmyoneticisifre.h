#pragma once
// TFrmYoneticiSifre: "Yönetici Şifresi", shown on the first start of an
// office (no users yet, the manager "sa" still on the default password). It
// says how the manager panel is reached and asks for the manager's own
// password; "Daha Sonra" leaves it for the next start.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace icra::shell {

class Session;

class TFrmYoneticiSifre : public QDialog {
    Q_OBJECT
public:
    explicit TFrmYoneticiSifre(Session& session, QWidget* parent = nullptr);

    // Whether the window is due: the first start of an office.
    static bool wanted(Session& session);

    QLineEdit* newPassword() const { return new_; }
    QLineEdit* confirm() const { return confirm_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* laterButton() const { return later_; }

private:
    void save();
    Session& session_;
    QLineEdit* new_;
    QLineEdit* confirm_;
    QPushButton* ok_;
    QPushButton* later_;
};

}  // namespace icra::shell
