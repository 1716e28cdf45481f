/*
 * Login dialog with a user name, completed from the database, a masked password, OK, and a button
 * that opens the password-change dialog. OK asks Users::login. On success, the stored form of the
 * name, cut to NameLength, becomes the session's AktifKullanici, and loggedIn_ is set before
 * accept(), so a caller reads loggedIn() after exec().
 */
#include "shell/ui/tfrmsifre.h"

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmsifredegistir.h"
#include "shell/ui/usernamecompletion.h"
#include "shell/users.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

Tfrmsifre::Tfrmsifre(Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Parola"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    name_ = new QLineEdit(this);
    name_->setMaxLength(Users::NameLength);
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    attachUserNameCompletion(name_, session_.db());

    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    change_ = new QPushButton(QStringLiteral("Şifre değiştir"), this);
    // Neither button is auto-default, so Enter in a field is handled only by the returnPressed
    // connections below. Enter in the name moves to the password, and Enter in the password clicks
    // OK, each only when the text is not blank.
    ok_->setAutoDefault(false);
    change_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), name_);
    form->addRow(QStringLiteral("Parola"), password_);
    name_->setMinimumWidth(220);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(change_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addLayout(form);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    connect(name_, &QLineEdit::returnPressed, this, [this] {
        if (!name_->text().trimmed().isEmpty())
            password_->setFocus();
    });
    connect(password_, &QLineEdit::returnPressed, this, [this] {
        if (!password_->text().trimmed().isEmpty())
            ok_->click();
    });
    connect(ok_, &QPushButton::clicked, this, &Tfrmsifre::tryLogin);
    connect(change_, &QPushButton::clicked, this, [this] {
        // The change dialog runs modally over this one on the same session; closing it does not
        // log anyone in.
        TFrmSifreDegistir w(session_, this);
        w.exec();
    });
    name_->setFocus();
}

void Tfrmsifre::tryLogin()
{
    Users users(session_.db());
    bool ok = false;
    try {
        ok = users.login(name_->text(), password_->text());
    } catch (const db::DbError& e) {
        messages().error(e.text());
        // After a database error the dialog stays open, and no wrong-login warning is shown.
        return;
    }
    if (!ok) {
        messages().warn(userText::WrongLogin);
        return;
    }
    // The session gets the name as storedName() returns it, not as typed; left() keeps it within
    // NameLength.
    session_.AktifKullanici = users.storedName(name_->text()).left(Users::NameLength);
    loggedIn_ = true;
    accept();
}

}  // namespace icra::shell
