/*
 * Dialog for changing a password. It has the user name, prefilled from the session's active user,
 * plus the current password, the new password and its confirmation. Enter walks through the fields
 * and, from the confirmation, clicks OK. Leaving the current-password field checks it at once with
 * checkCurrentPassword. OK hands all four texts to changePassword, which decides the outcome and
 * returns the message shown. The dialog stays open after success; only Çıkış closes it.
 */
#include "shell/ui/tfrmsifredegistir.h"

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/usernamecompletion.h"
#include "shell/users.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

namespace {
// Each password field is masked and limited to PasswordLength characters, the same limit for all
// three.
QLineEdit* passwordField(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(Users::PasswordLength);
    return e;
}
}  // namespace

TFrmSifreDegistir::TFrmSifreDegistir(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Kullanıcı Şifre Değiştir"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    name_ = new QLineEdit(session_.AktifKullanici, this);
    name_->setMaxLength(Users::NameLength);
    name_->setMinimumWidth(220);
    attachUserNameCompletion(name_, session_.db());
    current_ = passwordField(this);
    new_ = passwordField(this);
    confirm_ = passwordField(this);

    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);
    // Not auto-default, so Enter in a field follows the focus chain below and does not trigger OK
    // before the confirmation is reached.
    ok_->setAutoDefault(false);
    exit_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı:"), name_);
    form->addRow(QStringLiteral("Mevcut Parola:"), current_);
    form->addRow(QStringLiteral("Yeni Parola:"), new_);
    form->addRow(QStringLiteral("Yeni Parola Onay:"), confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addLayout(form);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // Enter moves on through the fields.
    connect(name_, &QLineEdit::returnPressed, current_, qOverload<>(&QWidget::setFocus));
    connect(current_, &QLineEdit::returnPressed, new_, qOverload<>(&QWidget::setFocus));
    connect(new_, &QLineEdit::returnPressed, confirm_, qOverload<>(&QWidget::setFocus));
    connect(confirm_, &QLineEdit::returnPressed, ok_, &QPushButton::click);
    connect(current_, &QLineEdit::editingFinished, this, &TFrmSifreDegistir::checkCurrent);
    connect(ok_, &QPushButton::clicked, this, &TFrmSifreDegistir::save);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    (name_->text().isEmpty() ? name_ : current_)->setFocus();
}

void TFrmSifreDegistir::checkCurrent()
{
    // An empty field is skipped, so tabbing past it gives no warning; changePassword still judges
    // it when OK is pressed.
    if (current_->text().isEmpty())
        return;
    bool ok = false;
    try {
        ok = Users(session_.db()).checkCurrentPassword(name_->text(), current_->text());
    } catch (const db::DbError& e) {
        messages().error(e.text());
        return;
    }
    if (!ok) {
        // Cleared first so that leaving the field again does not ask twice.
        current_->clear();
        messages().warn(userText::WrongCurrent);
        // Focus returns to the name, because a wrong current password can also come from a wrong
        // user name.
        name_->setFocus();
    }
}

void TFrmSifreDegistir::save()
{
    try {
        const UserResult r =
            Users(session_.db()).changePassword(name_->text(), current_->text(), new_->text(), confirm_->text());
        // On success the three password fields are cleared and the name is kept.
        if (r.ok) {
            messages().inform(r.message);
            new_->clear();
            confirm_->clear();
            current_->clear();
        } else {
            // The wrong-current refusal is handled like checkCurrent: the field is cleared and the
            // name is focused. Other refusals keep all fields so they can be corrected.
            if (r.message == userText::WrongCurrent) {
                current_->clear();
                name_->setFocus();
            }
            messages().warn(r.message);
        }
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

}  // namespace icra::shell
