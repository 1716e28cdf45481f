/*
 * Builds the collection receipt window. A side panel holds the date, amount, currency and payer
 * boxes plus a debtor tick list, all filled from the constructor arguments and the file's debtor
 * names. makeDocument reads those boxes again on every remerge, so edits reach the receipt only
 * when "Hazırla" merges or the constructor does its first merge. ReceiptAmountBoxText formats the
 * opening amount so that the box holds no trailing decimal zeros.
 */
#include "documents/ui/tfrmtahsilatmakbuzu.h"

#include "calc/amountentry.h"
#include "documents/envelope.h"
#include "documents/receipt.h"
#include "documents/valueformats.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::documents {

QString ReceiptAmountBoxText(calc::Money amount)
{
    // Trailing decimal zeros are trimmed: a text ending in ",00" loses those three characters, and
    // one ending in ",50" becomes ",5". A text with no comma is never chopped, even when it ends
    // in 0.
    QString text = FormatAmount(amount, 2);
    if (text.endsWith(QLatin1String(",00")))
        text.chop(3);
    else if (text.contains(QLatin1Char(',')) && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

TFrmTahsilatMakbuzu::TFrmTahsilatMakbuzu(shell::Session& session, qint64 icraSira, const QDate& date,
                                         calc::Money amount, const QString& currency, QWidget* parent)
    : MergedDocumentWindow(QStringLiteral("Tahsilat makbuzu"), session, icraSira, parent)
{
    const QStringList names = DebtorNames(session.db(), icraSira);
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    date_ = new QLineEdit(FormatDate(date), panel);
    amount_ = new QLineEdit(ReceiptAmountBoxText(amount), panel);
    currency_ = new QLineEdit(currency, panel);
    // value(0) gives an empty string when the file has no debtors, so the payer box then starts
    // empty instead of failing.
    from_ = new QLineEdit(names.value(0), panel);
    // The buttons only label their boxes.
    auto label = [panel](const QString& text) {
        auto* b = new QPushButton(text, panel);
        b->setFlat(true);
        // With no focus, these label buttons stay out of the tab order, so Tab moves only between
        // the boxes.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    form->addRow(label(QStringLiteral("Tahsil Tarihi")), date_);
    form->addRow(label(QStringLiteral("Tahsil Edilen Tutar")), amount_);
    form->addRow(new QLabel(QStringLiteral("Para Birimi"), panel), currency_);
    form->addRow(label(QStringLiteral("Kimden Tahsil Edildiği")), from_);
    column->addLayout(form);
    debtors_ = makeDebtorTickList(names, panel);
    column->addWidget(debtors_, 1);
    panel->setMaximumWidth(360);
    setSidePanel(panel);

    prepare_ = new QPushButton(QStringLiteral("Hazırla"), this);
    print_ = new QPushButton(QStringLiteral("Yazdır"), this);
    buttonRow()->insertWidget(0, prepare_);
    buttonRow()->insertWidget(1, print_);
    for (QPushButton* b : {prepare_, print_})
        b->setAutoDefault(false);
    connect(prepare_, &QPushButton::clicked, this, [this] {
        // An amount the box cannot read is refused; the receipt shown stays.
        const calc::AmountEntry typed = calc::ReadAmountEntry(amount_->text(), calc::AmountDecimals);
        // Only the Invalid state is refused here; every other state goes on to remerge.
        if (typed.state == calc::AmountEntry::State::Invalid) {
            shell::messages().warn(calc::AmountRefusal(typed, calc::AmountDecimals));
            amount_->setFocus();
            return;
        }
        remerge();
    });
    connect(print_, &QPushButton::clicked, this, &DocumentWindow::printDocument);
    // The first merge runs here, so the window opens showing a receipt built from the passed
    // values.
    remerge();
}

std::unique_ptr<FileDocument> TFrmTahsilatMakbuzu::makeDocument(const DocumentContext& ctx)
{
    ReceiptInputs in;
    in.date = date_->text();
    const calc::AmountEntry typed = calc::ReadAmountEntry(amount_->text(), calc::AmountDecimals);
    // An amount that is not in the Valid state is merged as a default-constructed Money, so the
    // receipt is still built. This applies to the first merge and to any non-invalid state the
    // button lets through.
    in.amount = typed.state == calc::AmountEntry::State::Valid ? typed.value : calc::Money();
    in.currency = currency_->text();
    in.from = from_->text();
    // Only the ticked debtor names are passed into the receipt.
    in.debtors = tickedNames(debtors_);
    return std::make_unique<ReceiptDocument>(ctx, in);
}

}  // namespace icra::documents
