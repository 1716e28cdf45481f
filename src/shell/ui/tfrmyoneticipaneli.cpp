/*
 * Manager panel. It holds a combo of user names from the database and three password fields, with
 * buttons to set a chosen user's password, delete a user, create a user, open the activity log
 * and, when a handler is given, open email settings. fillUsers reloads the list and clears the
 * fields; it runs at construction, after the create dialog closes and after a successful delete.
 * Changing the selected user also clears the fields, so passwords typed for one user are not
 * applied to another. Each Users call here catches DbError and shows its text.
 */
#include "shell/ui/tfrmyoneticipaneli.h"

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmparolaolustur.h"
#include "shell/ui/tfrmquilbexlogfile.h"
#include "shell/users.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

TFrmYoneticiPaneli::TFrmYoneticiPaneli(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Yönetici paneli"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    users_ = new QComboBox(this);
    users_->setMinimumWidth(240);
    current_ = new QLineEdit(this);
    new_ = new QLineEdit(this);
    confirm_ = new QLineEdit(this);
    for (QLineEdit* e : {current_, new_, confirm_}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(Users::PasswordLength);
    }
    // A user's password cannot be shown; this field takes the manager's own
    // password, which deleting a user asks for.
    current_->setPlaceholderText(QStringLiteral("Silmek için yönetici parolası"));

    change_ = new QPushButton(QStringLiteral("Şifre Değiştir"), this);
    delete_ = new QPushButton(QStringLiteral("Kullanıcıyı Sil"), this);
    create_ = new QPushButton(QStringLiteral("Kullanıcı Oluştur"), this);
    log_ = new QPushButton(QStringLiteral("Log dosyası"), this);
    email_ = new QPushButton(QStringLiteral("Email ayarları"), this);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);
    // Stays disabled until setEmailSettingsHandler supplies a non-empty handler; the click lambda
    // checks the handler again before calling it.
    email_->setEnabled(false);
    for (QPushButton* b : {change_, delete_, create_, log_, email_, exit_})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı:"), users_);
    form->addRow(QStringLiteral("Mevcut Parola:"), current_);
    form->addRow(QStringLiteral("Yeni Parola:"), new_);
    form->addRow(QStringLiteral("Yeni Parola Onay:"), confirm_);

    auto* buttons = new QGridLayout;
    buttons->addWidget(change_, 0, 0);
    buttons->addWidget(delete_, 0, 1);
    buttons->addWidget(create_, 0, 2);
    buttons->addWidget(log_, 1, 0);
    buttons->addWidget(email_, 1, 1);
    buttons->addWidget(exit_, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addLayout(form);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    connect(users_, &QComboBox::currentIndexChanged, this, [this] {
        current_->clear();
        new_->clear();
        confirm_->clear();
    });
    connect(change_, &QPushButton::clicked, this, &TFrmYoneticiPaneli::changePassword);
    connect(delete_, &QPushButton::clicked, this, &TFrmYoneticiPaneli::deleteUser);
    connect(create_, &QPushButton::clicked, this, [this] {
        TFrmParolaOlustur w(session_.db(), this);
        w.exec();
        // Refilled whatever the create dialog's result, so a newly created user appears in the
        // list.
        fillUsers();
    });
    connect(log_, &QPushButton::clicked, this, [this] {
        TFrmQuilbexLogFile w(session_.db(), this);
        w.exec();
    });
    connect(email_, &QPushButton::clicked, this, [this] {
        if (emailHandler_)
            emailHandler_();
    });
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
    fillUsers();
}

void TFrmYoneticiPaneli::setEmailSettingsHandler(std::function<void()> handler)
{
    emailHandler_ = std::move(handler);
    // Passing an empty function disables the button again.
    email_->setEnabled(static_cast<bool>(emailHandler_));
}

void TFrmYoneticiPaneli::fillUsers()
{
    users_->clear();
    try {
        users_->addItems(Users(session_.db()).names());
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
    // With no names the index is -1, so currentText() is empty and deleteUser returns early.
    users_->setCurrentIndex(users_->count() > 0 ? 0 : -1);
    current_->clear();
    new_->clear();
    confirm_->clear();
}

void TFrmYoneticiPaneli::changePassword()
{
    try {
        // Only the new password and its confirmation are passed; the typed current password is not
        // needed to set another user's password.
        const UserResult r =
            Users(session_.db()).setPasswordByManager(users_->currentText(), new_->text(), confirm_->text());
        if (r.ok) {
            new_->clear();
            confirm_->clear();
            messages().inform(r.message);
        } else {
            messages().warn(r.message);
        }
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

void TFrmYoneticiPaneli::deleteUser()
{
    const QString name = users_->currentText();
    // A blank selection and the Manager account are never deleted; both return without a message.
    if (name.trimmed().isEmpty() || name.trimmed() == Users::Manager)
        return;
    // The confirmation comes before any database access, so answering no changes nothing.
    if (!messages().askDestructive(userText::AskDelete))
        return;
    try {
        // The manager's own password, typed in the current-password field, goes with the request;
        // a refusal with an empty message returns silently.
        const UserResult r = Users(session_.db()).removeByManager(name, current_->text());
        if (!r.ok) {
            if (!r.message.isEmpty())
                messages().warn(r.message);
            return;
        }
        // The list is refilled before the message, so the deleted name is already gone when it is
        // shown.
        fillUsers();
        messages().inform(r.message);
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

}  // namespace icra::shell
