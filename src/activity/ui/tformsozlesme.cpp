/*
 * Edits the contract clause of one file: the clause text and a penalty amount entered in either
 * old lira or lira, chosen from the file's filing date. Only one amount field is visible;
 * shownField() picks it, and its refusal text decides whether the entry can be written. ok() and
 * done() both go through changed() and write(). finishing_ stops done() from asking again once
 * ok() has written.
 */
#include "activity/ui/tformsozlesme.h"

#include "activity/fileactivity.h"
#include "calc/ui/amountedit.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/columnlimit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace icra::activity::ui {

TFormSozlesme::TFormSozlesme(shell::Session& session, qint64 icraSira, QWidget* parent)
    : QDialog(parent), session_(session), file_(icraSira)
{
    setWindowTitle(QStringLiteral("Sözleşme Bilgileri"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    text_ = new QPlainTextEdit(this);
    text_->setTabChangesFocus(true);
    shell::limitToColumn(text_, QStringLiteral("icrasozlesme"), QStringLiteral("Sozlesme_metin"));
    old_ = new calc::ui::AmountEdit(0, this);
    lira_ = new calc::ui::AmountEdit(calc::AmountDecimals, this);
    auto* amounts = new QWidget(this);
    auto* row = new QVBoxLayout(amounts);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(old_);
    row->addWidget(lira_);
    form->addRow(QStringLiteral("Sözleşme Şartı"), text_);
    form->addRow(QStringLiteral("Cezai Şart Tutarı (TL)"), amounts);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormSozlesme::ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // filed stays a null QDate when the query fails, and the currency choice below is made from
    // that.
    QDate filed;
    try {
        filed = session.db()
                    .scalar(QStringLiteral("SELECT Icra_takiptarihi FROM icra WHERE Icra_sira = ?"), {icraSira})
                    .toDate();
        // Without a stored contract, stored_ keeps its default and the fields show that default.
        if (auto r = loadContract(session.db(), icraSira))
            stored_ = *r;
        version_ = recordVersion(session.db(), ClaimBasisTable::Contract, icraSira);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
    }
    const bool oldLira = penaltyInOldLira(filed);
    old_->setVisible(oldLira);
    lira_->setVisible(!oldLira);
    text_->setPlainText(stored_.text);
    // Both amount fields are filled although only one is shown, and shown() returns both amounts.
    old_->setValue(calc::Money::fromDouble(stored_.penaltyOld));
    lira_->setValue(calc::Money::fromDouble(stored_.penalty));
}

ContractRecord TFormSozlesme::shown() const
{
    // An empty or refused field reads as zero here; changed() checks the refusal separately.
    const auto amount = [](const calc::ui::AmountEdit* field) { return field->value().value_or(calc::Money()).toDouble(); };
    return {text_->toPlainText().trimmed(), amount(old_), amount(lira_)};
}

calc::ui::AmountEdit* TFormSozlesme::shownField() const
{
    // old_ is visible only for old-lira files, so a hidden old_ means the lira field is the one in
    // use.
    return old_->isHidden() ? lira_ : old_;
}

// A refused amount counts as a change: it is refused on writing, never taken as 0.
bool TFormSozlesme::changed() const
{
    return shown() != stored_ || !shownField()->refusal().isEmpty();
}

bool TFormSozlesme::write()
{
    calc::ui::AmountEdit* shownField = this->shownField();
    // Only the visible field's refusal blocks writing. The hidden field is not checked.
    if (const QString refusal = shownField->refusal(); !refusal.isEmpty()) {
        shell::messages().warn(refusal);
        shownField->setFocus();
        return false;
    }
    try {
        version_ = saveContract(session_.db(), file_, shown(), version_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    // stored_ now matches the fields, so a later done() finds no change to ask about.
    stored_ = shown();
    saved_ = true;
    return true;
}

void TFormSozlesme::ok()
{
    if (changed() && !write())
        return;
    // Set before accept() so that the done() reached through accept() skips the save question.
    finishing_ = true;
    accept();
}

void TFormSozlesme::done(int result)
{
    // Any other close with a change asks kAskSaveLastChange. On yes, a failed write keeps the
    // dialog open; on no, it closes without writing.
    if (!finishing_ && changed() && shell::messages().ask(kAskSaveLastChange) && !write())
        return;
    // Cleared so that a later close of the same dialog asks again.
    finishing_ = false;
    QDialog::done(result);
}

}  // namespace icra::activity::ui
