/*
 * Shows the first-start dialog that sets the manager's own password and saves it through Users.
 * wanted() tells the caller whether the dialog is due. save() passes the configured default
 * password and both entries to Users::setFirstManagerPassword. On success it closes with accept();
 * on failure it empties both fields for another try. "Daha Sonra" rejects the dialog without
 * writing anything.
 */
#include "shell/ui/tfrmyoneticisifre.h"

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/users.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

TFrmYoneticiSifre::TFrmYoneticiSifre(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Yönetici Şifresi"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* text = new QLabel(userText::FirstManagerPassword, this);
    text->setWordWrap(true);
    text->setMinimumWidth(420);
    // The name is fixed to Users::Manager and can be neither edited nor focused, so only the two
    // password fields take input.
    auto* name = new QLineEdit(Users::Manager, this);
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    auto passwordField = [this] {
        auto* e = new QLineEdit(this);
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(Users::PasswordLength);
        return e;
    };
    new_ = passwordField();
    confirm_ = passwordField();

    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    later_ = new QPushButton(QStringLiteral("Daha Sonra"), this);
    // With auto-default off, Return in a field does not press a button directly; the connections
    // below decide what Return does.
    ok_->setAutoDefault(false);
    later_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı:"), name);
    form->addRow(QStringLiteral("Yeni Parola:"), new_);
    form->addRow(QStringLiteral("Yeni Parola Onay:"), confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(later_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // Return in the first field moves to the confirmation field, and Return there clicks Tamam,
    // which runs save().
    connect(new_, &QLineEdit::returnPressed, confirm_, qOverload<>(&QWidget::setFocus));
    connect(confirm_, &QLineEdit::returnPressed, ok_, &QPushButton::click);
    connect(ok_, &QPushButton::clicked, this, &TFrmYoneticiSifre::save);
    connect(later_, &QPushButton::clicked, this, &QDialog::reject);
    new_->setFocus();
}

bool TFrmYoneticiSifre::wanted(Session& session)
{
    return Users(session.db()).managerPasswordPending(managerDefaultPassword(session));
}

void TFrmYoneticiSifre::save()
{
    UserResult r;
    try {
        r = Users(session_.db())
                .setFirstManagerPassword(managerDefaultPassword(session_), new_->text(), confirm_->text());
    } catch (const db::DbError& e) {
        messages().error(e.text());
        return;
    }
    // An empty message shows nothing; otherwise a success is shown as information and a refusal as
    // a warning.
    if (!r.message.isEmpty())
        (r.ok ? messages().inform(r.message) : messages().warn(r.message));
    if (r.ok) {
        accept();
        return;
    }
    new_->clear();
    confirm_->clear();
    new_->setFocus();
}

}  // namespace icra::shell
