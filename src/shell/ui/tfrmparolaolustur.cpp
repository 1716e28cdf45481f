/*
 * Lets the manager create user accounts one after another without closing the dialog. Return moves
 * focus from name to password to confirmation, and on the confirmation it clicks OK. Leaving the
 * name field asks Users whether the name exists and turns OK off while it does. OK hands all three
 * fields to Users::createUser and shows its message. Database errors are caught and shown as
 * errors.
 */
#include "shell/ui/tfrmparolaolustur.h"

#include "shell/messages.h"
#include "shell/users.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::shell {

TFrmParolaOlustur::TFrmParolaOlustur(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setWindowTitle(QStringLiteral("Kullanıcı Oluşturma"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    name_ = new QLineEdit(this);
    // The name and password lengths are capped by Users' own limits, so the fields cannot hold
    // more than those limits allow.
    name_->setMaxLength(Users::NameLength);
    name_->setMinimumWidth(220);
    password_ = new QLineEdit(this);
    confirm_ = new QLineEdit(this);
    for (QLineEdit* e : {password_, confirm_}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(Users::PasswordLength);
    }
    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    exit_ = new QPushButton(QStringLiteral("Çıkış"), this);
    // With autoDefault off, neither button becomes the default when focused; Return on the
    // confirmation reaches OK only through the connection below.
    ok_->setAutoDefault(false);
    exit_->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı:"), name_);
    form->addRow(QStringLiteral("Parola:"), password_);
    form->addRow(QStringLiteral("Parola Onay:"), confirm_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(exit_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->addLayout(form);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    connect(name_, &QLineEdit::returnPressed, password_, qOverload<>(&QWidget::setFocus));
    connect(password_, &QLineEdit::returnPressed, confirm_, qOverload<>(&QWidget::setFocus));
    connect(confirm_, &QLineEdit::returnPressed, ok_, &QPushButton::click);
    connect(name_, &QLineEdit::editingFinished, this, &TFrmParolaOlustur::checkName);
    connect(ok_, &QPushButton::clicked, this, &TFrmParolaOlustur::save);
    connect(exit_, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs on editingFinished. A blank or all-space name returns at once and leaves OK as it was. A
// taken name disables OK, empties the field and puts focus back on it. A free name enables OK
// again.
void TFrmParolaOlustur::checkName()
{
    if (name_->text().trimmed().isEmpty())
        return;
    bool taken = false;
    try {
        taken = Users(db_).exists(name_->text());
    } catch (const db::DbError& e) {
        messages().error(e.text());
        return;
    }
    ok_->setEnabled(!taken);
    if (taken) {
        name_->clear();
        messages().warn(userText::AlreadyExists);
        name_->setFocus();
    }
}

// Whether the user is created is decided by createUser, which reports through r.ok and r.message.
// A refusal is shown as a warning and keeps the typed values. A success is shown as information
// and empties all three fields, ready for the next user.
void TFrmParolaOlustur::save()
{
    try {
        const UserResult r = Users(db_).createUser(name_->text(), password_->text(), confirm_->text());
        if (!r.ok) {
            messages().warn(r.message);
            return;
        }
        messages().inform(r.message);
        name_->clear();
        password_->clear();
        confirm_->clear();
        name_->setFocus();
    } catch (const db::DbError& e) {
        messages().error(e.text());
    }
}

}  // namespace icra::shell
