/*
 * Shows the two-sided envelope. The debtor tick list sits in the side panel, and the "Seç" toolbar
 * action shows or hides it. A tick change, "Ön Sayfa" or "Arka Sayfa" each trigger a remerge. On
 * every merge makeDocument passes the current side_, which starts at Back, together with the
 * ticked names.
 */
#include "documents/ui/tfrmtebligzarfionarka.h"

#include "shell/session.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

namespace icra::documents {

TFrmTebligZarfionarka::TFrmTebligZarfionarka(shell::Session& session, qint64 icraSira, QWidget* parent)
    : MergedDocumentWindow(QStringLiteral("Tebliğ Zarfı"), session, icraSira, parent)
{
    debtors_ = makeDebtorTickList(DebtorNames(session.db(), icraSira), this);
    setSidePanel(debtors_);
    QAction* choose = toolBar()->addAction(QStringLiteral("Seç"));
    // "Seç" only changes the list's visibility; the ticks stay and keep feeding the merge.
    connect(choose, &QAction::triggered, this, [this] { debtors_->setVisible(!debtors_->isVisible()); });
    connect(debtors_, &QListWidget::itemChanged, this, [this] { remerge(); });
    front_ = new QPushButton(QStringLiteral("Ön Sayfa"), this);
    back_ = new QPushButton(QStringLiteral("Arka Sayfa"), this);
    buttonRow()->insertWidget(0, front_);
    buttonRow()->insertWidget(1, back_);
    for (QPushButton* b : {front_, back_})
        b->setAutoDefault(false);
    connect(front_, &QPushButton::clicked, this, [this] {
        // side_ is set before remerge because makeDocument reads it during the merge.
        side_ = EnvelopeDocument::Side::Front;
        remerge();
    });
    connect(back_, &QPushButton::clicked, this, [this] {
        side_ = EnvelopeDocument::Side::Back;
        remerge();
    });
    remerge();
}

std::unique_ptr<FileDocument> TFrmTebligZarfionarka::makeDocument(const DocumentContext& ctx)
{
    return std::make_unique<EnvelopeDocument>(ctx, side_, tickedNames(debtors_));
}

}  // namespace icra::documents
