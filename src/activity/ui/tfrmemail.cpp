/*
 * Builds the mail settings dialog. The constructor lays out the fields, reads the stored row over
 * the defaults and fills the fields in. save writes the fields back to the database. Only after
 * that write succeeds does it update the session's send switch and this workstation's certificate
 * setting, then accept. The certificate path never goes into the database row; it lives only in
 * session_.settings.
 */
#include "activity/ui/tfrmemail.h"

#include "shell/messages.h"
#include "shell/session.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace icra::activity::ui {

TFrmEmail::TFrmEmail(shell::Session& session, QWidget* parent) : QDialog(parent), session_(session)
{
    setWindowTitle(QStringLiteral("Email ayarları"));
    // Removes the "?" context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    account_ = new QLineEdit(this);
    account_->setMaxLength(40);
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    host_ = new QLineEdit(this);
    host_->setMaxLength(90);
    port_ = new QSpinBox(this);
    port_->setRange(1, 65535);
    // With no group separator, a port such as 2525 is not shown with a locale separator inside it.
    port_->setGroupSeparatorShown(false);
    recipients_ = new QLineEdit(this);
    subject_ = new QLineEdit(this);
    subject_->setMaxLength(150);
    run_ = new QCheckBox(QStringLiteral(" Program otomatik olarak posta göndersin"), this);
    certificate_ = new QLineEdit(this);
    certificate_->setPlaceholderText(QStringLiteral("Sistemin sertifika deposu"));
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    ok_ = new QPushButton(QStringLiteral("Tamam"), this);
    cancel_ = new QPushButton(QStringLiteral("İptal"), this);

    auto* server = new QHBoxLayout;
    server->addWidget(host_, 1);
    server->addWidget(port_);
    auto* cert = new QHBoxLayout;
    cert->addWidget(certificate_, 1);
    cert->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Gönderen [Gmail hesabınızı giriniz]"), account_);
    form->addRow(QStringLiteral("Şifre"), password_);
    form->addRow(QStringLiteral("Sunucu / Port"), server);
    form->addRow(QStringLiteral("Alıcı"), recipients_);
    form->addRow(QStringLiteral("Konu"), subject_);
    form->addRow(QString(), run_);
    form->addRow(QStringLiteral("Sunucu sertifikası (CA)"), cert);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(520, sizeHint().height());

    // The defaults stay in place when no row is stored or when the read fails. In the failure case
    // the error is shown, but the dialog still opens.
    MailSettings m = defaultMailSettings();
    try {
        if (const auto stored = readMailSettings(session_.db()))
            m = *stored;
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    // Loaded texts are trimmed, but the password is not, because spaces may be part of it.
    account_->setText(m.username.trimmed());
    password_->setText(m.password);
    // A blank host is replaced by the default host, and a port of zero or below by the default
    // port.
    host_->setText(m.host.trimmed().isEmpty() ? kDefaultMailHost : m.host.trimmed());
    port_->setValue(m.port > 0 ? m.port : kDefaultMailPort);
    recipients_->setText(m.recipients.trimmed());
    subject_->setText(m.subject.trimmed());
    // Moving the cursor to the start makes a long subject show its beginning.
    subject_->setCursorPosition(0);
    run_->setChecked(m.run);
    certificate_->setText(session_.settings.value(shell::Settings::EpostaSertifika));

    connect(browse, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QStringLiteral("Sunucu sertifikası"), certificate_->text(),
                                                       QStringLiteral("Sertifika (*.pem *.crt *.cer);;Tümü (*)"));
        if (!f.isEmpty())
            certificate_->setText(f);
    });
    connect(ok_, &QPushButton::clicked, this, &TFrmEmail::save);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// Stores the fields as typed, without trimming; only the certificate path is trimmed below. If the
// write fails, the dialog stays open and neither the session switch nor the certificate setting
// changes.
void TFrmEmail::save()
{
    MailSettings m;
    m.username = account_->text();
    m.password = password_->text();
    m.host = host_->text();
    m.port = port_->value();
    m.recipients = recipients_->text();
    m.subject = subject_->text();
    m.run = run_->isChecked();
    try {
        writeMailSettings(session_.db(), m);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return;
    }
    // The running session follows the new switch at once, without reading the table again.
    session_.Email_run = m.run;
    session_.settings.setValue(shell::Settings::EpostaSertifika, certificate_->text().trimmed());
    accept();
}

}  // namespace icra::activity::ui
