/*
 * Builds the lira collections screen of one file: one entry grid over the file's `icratahsily`
 * rows, with the date rule, the log line and the collection mail. The grid's strip also holds
 * receipt and delete buttons. The receipt opener is shared by the whole process:
 * setReceiptOpener() stores it in a function-local static. Each screen reads it to enable its
 * button and reads it again on each click.
 */
#include "activity/ui/tformtahsiln.h"

#include "activity/collections.h"
#include "activity/entrygrid.h"
#include "activity/ui/entrygridpanel.h"
#include "activity/ui/entrygridview.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace icra::activity::ui {

namespace {
TFormTahsiln::ReceiptOpener& receiptOpener()
{
    // Built on first use, so an opener can be set before any screen exists.
    static TFormTahsiln::ReceiptOpener opener;
    return opener;
}
}  // namespace

void TFormTahsiln::setReceiptOpener(ReceiptOpener opener)
{
    receiptOpener() = std::move(opener);
}

TFormTahsiln::TFormTahsiln(shell::Session& session, qint64 icraSira, QWidget* parent)
    : EntryScreen(session, icraSira, parent)
{
    auto* top = new QHBoxLayout;
    top->addWidget(makeCollectedOutsideBox(this));
    top->addStretch(1);
    top->addWidget(makeExitButton(this));

    // mail_ is declared before panel_, so it already exists when its address goes into the rules.
    panel_ = new EntryGridPanel(std::make_unique<EntryGrid>(session, file(), icratahsily(), EntryRules{true, true, &mail_, QStringLiteral("tahsilat")}),
                                QStringLiteral(" Tahsilat"),
                                {QStringLiteral("Tutar"), QStringLiteral("Tarih"), QStringLiteral("Açıklama")},
                                AmountFormat::Cents, AmountFormat::Cents, this);
    panel_->setMonthCopyAllowed(true);
    receipt_ = new QPushButton(QStringLiteral("Tahsilat &Makbuzu"), this);
    delete_ = new QPushButton(QStringLiteral("Kayıt &sil"), this);
    for (QPushButton* b : {receipt_, delete_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        panel_->strip()->addWidget(b);
    }
    // The enabled state is fixed here. An opener set later does not enable the button of a screen
    // that is already open.
    receipt_->setEnabled(static_cast<bool>(receiptOpener()) && hasFile());
    delete_->setEnabled(hasFile());
    panel_->setEnabled(hasFile());
    connect(receipt_, &QPushButton::clicked, this, &TFormTahsiln::openReceipt);
    // Deletion runs in the panel itself; the screen only supplies the button.
    connect(delete_, &QPushButton::clicked, panel_, &EntryGridPanel::askAndDeleteWithDetails);
    addPanel(panel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(panel_, 1);
    resize(640, 420);

    if (hasFile())
        panel_->open();
    panel_->view()->setFocus();
}

void TFormTahsiln::openReceipt()
{
    const int row = panel_->currentRow();
    // With no current row (-1) or no opener, nothing opens.
    if (row < 0 || !receiptOpener())
        return;
    const EntryRow& r = panel_->grid().row(row);
    receiptOpener()(this, r.date, r.amount, QStringLiteral("TL"));
}

}  // namespace icra::activity::ui
