#pragma once
// TFrmYoneticiPaneli: "Yönetici paneli", opened only for the manager "sa":
// users' passwords, deleting and creating users, the activity log and the
// e-mail settings.

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace icra::shell {

class Session;

class TFrmYoneticiPaneli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmYoneticiPaneli(Session& session, QWidget* parent = nullptr);

    // The e-mail settings window; the button stays inactive until one is given.
    void setEmailSettingsHandler(std::function<void()> handler);

    QComboBox* users() const { return users_; }
    QLineEdit* current() const { return current_; }
    QLineEdit* newPassword() const { return new_; }
    QLineEdit* confirm() const { return confirm_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }

private:
    void fillUsers();
    void changePassword();
    void deleteUser();
    Session& session_;
    QComboBox* users_;
    QLineEdit* current_;
    QLineEdit* new_;
    QLineEdit* confirm_;
    QPushButton* change_;
    QPushButton* delete_;
    QPushButton* create_;
    QPushButton* log_;
    QPushButton* email_;
    QPushButton* exit_;
    std::function<void()> emailHandler_;
};

}  // namespace icra::shell
