/*
 * Shows the one-sided envelope: each merge passes the ticked debtor names from the side list, and
 * "Seç" shows or hides that list.
 */
#include "documents/ui/tfrmtebligzarfiy.h"

#include "documents/envelope.h"
#include "shell/session.h"

#include <QAction>
#include <QListWidget>
#include <QToolBar>

namespace icra::documents {

TFrmTebligZarfiy::TFrmTebligZarfiy(shell::Session& session, qint64 icraSira, QWidget* parent)
    : MergedDocumentWindow(QStringLiteral("Tebliğ Zarfı"), session, icraSira, parent)
{
    debtors_ = makeDebtorTickList(DebtorNames(session.db(), icraSira), this);
    setSidePanel(debtors_);
    choose_ = toolBar()->addAction(QStringLiteral("Seç"));
    connect(choose_, &QAction::triggered, this, [this] { debtors_->setVisible(!debtors_->isVisible()); });
    // itemChanged also fires when a tick changes, so each toggle builds the envelopes again from
    // the new ticks.
    connect(debtors_, &QListWidget::itemChanged, this, [this] { remerge(); });
    remerge();
}

std::unique_ptr<FileDocument> TFrmTebligZarfiy::makeDocument(const DocumentContext& ctx)
{
    return std::make_unique<EnvelopeDocument>(ctx, EnvelopeDocument::Side::OneSided, tickedNames(debtors_));
}

}  // namespace icra::documents
