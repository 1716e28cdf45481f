/*
 * Edits the pledge record of one file in a modal dialog with two text fields, each limited to its
 * column's width. The constructor loads the stored record and its version and fills the fields
 * when a record exists. "Tamam" calls ok(), which writes only when the trimmed fields differ from
 * what was loaded. The write passes the loaded version and keeps the one it returns.
 */
#include "activity/ui/tformmerhun.h"

#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/columnlimit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace icra::activity::ui {

TFormMerhun::TFormMerhun(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), file_(icraSira)
{
    setWindowTitle(QStringLiteral("Merhun Bilgileri"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    what_ = new QPlainTextEdit(this);
    third_ = new QPlainTextEdit(this);
    for (QPlainTextEdit* e : {what_, third_})
        e->setTabChangesFocus(true);
    shell::limitToColumn(what_, QStringLiteral("icramerhun"), QStringLiteral("Merhun_neoldugu"));
    shell::limitToColumn(third_, QStringLiteral("icramerhun"), QStringLiteral("Merhun_ucuncusahis"));
    form->addRow(QStringLiteral("Merhunun Ne Olduğu"), what_);
    form->addRow(QStringLiteral("Üçüncü Şahıs"), third_);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormMerhun::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    try {
        // On a database error the message is shown and the dialog still opens. Whatever was not
        // loaded stays empty, or 0 for the version.
        stored_ = loadPledge(session.db(), icraSira);
        version_ = recordVersion(session.db(), ClaimBasisTable::Pledge, icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    if (stored_) {
        what_->setPlainText(stored_->what);
        third_->setPlainText(stored_->thirdParty);
    }
}

PledgeRecord TFormMerhun::shown() const
{
    // Both fields are trimmed, so whitespace alone at the ends never counts as a change.
    return {what_->toPlainText().trimmed(), third_->toPlainText().trimmed()};
}

void TFormMerhun::ok()
{
    // With no stored record the fields are compared with an empty record, so blank fields left
    // blank write nothing.
    if (shown() != stored_.value_or(PledgeRecord{})) {
        try {
            version_ = savePledge(session_.db(), file_, shown(), version_);
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            // A failed write keeps the dialog open with the edits still in place.
            return;
        }
    }
    accept();
}

}  // namespace icra::activity::ui
