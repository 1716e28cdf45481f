#include "activity/ui/tformsozlesme.h"

#include "activity/fileactivity.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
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
    old_ = new QDoubleSpinBox(this);
    lira_ = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* s : {old_, lira_}) {
        s->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        s->setRange(0, 999999999999999.0);
        s->setGroupSeparatorShown(true);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    old_->setDecimals(0);
    lira_->setDecimals(2);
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

    QDate filed;
    try {
        filed = session.db()
                    .scalar(QStringLiteral("SELECT Icra_takiptarihi FROM icra WHERE Icra_sira = ?"), {icraSira})
                    .toDate();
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
    old_->setValue(stored_.penaltyOld);
    lira_->setValue(stored_.penalty);
}

ContractRecord TFormSozlesme::shown() const
{
    return {text_->toPlainText().trimmed(), old_->value(), lira_->value()};
}

bool TFormSozlesme::write()
{
    try {
        version_ = saveContract(session_.db(), file_, shown(), version_);
    } catch (const db::DbError& e) {
        shell::messages().error(e.text());
        return false;
    }
    stored_ = shown();
    saved_ = true;
    return true;
}

void TFormSozlesme::ok()
{
    if (shown() != stored_ && !write())
        return;
    finishing_ = true;
    accept();
}

void TFormSozlesme::done(int result)
{
    if (!finishing_ && shown() != stored_ && shell::messages().ask(kAskSaveLastChange) && !write())
        return;
    finishing_ = false;
    QDialog::done(result);
}

}  // namespace icra::activity::ui
