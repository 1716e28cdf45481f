/*
 * Builds the power-of-attorney window on top of the merged-document window. The constructor fills
 * a one-column, read-only grid with the file's creditor names and selects the first row. It then
 * merges once, and each later change of the current cell merges again. makeDocument reads the
 * grid's current item at merge time and hands that name to the document, so the grid's selection
 * is the only input that chooses the creditor.
 */
#include "documents/ui/tfrmvekaletname.h"

#include "documents/powerofattorney.h"
#include "shell/session.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolBar>

namespace icra::documents {

TFrmVekaletname::TFrmVekaletname(shell::Session& session, qint64 icraSira, QWidget* parent)
    : MergedDocumentWindow(QStringLiteral("Vekaletname"), session, icraSira, parent)
{
    const QStringList names = CreditorNames(session.db(), icraSira);
    grid_ = new QTableWidget(int(names.size()), 1, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Müvekkil Adı")});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setMaximumWidth(280);
    for (int i = 0; i < names.size(); ++i)
        grid_->setItem(i, 0, new QTableWidgetItem(names[i]));
    // This runs before the currentCellChanged connection below, so selecting the first row here
    // starts no merge; the explicit remerge at the end makes the first merge.
    if (!names.isEmpty())
        grid_->setCurrentCell(0, 0);
    setSidePanel(grid_);
    QAction* choose = toolBar()->addAction(QStringLiteral("Seç"));
    // "Seç" only toggles the grid's visibility; the selection and the merged document stay as they
    // are.
    connect(choose, &QAction::triggered, this, [this] { grid_->setVisible(!grid_->isVisible()); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { remerge(); });
    remerge();
}

std::unique_ptr<FileDocument> TFrmVekaletname::makeDocument(const DocumentContext& ctx)
{
    const QTableWidgetItem* item = grid_->currentItem();
    // When the file has no creditors the grid has no rows, currentItem is null, and the document
    // gets an empty name.
    return std::make_unique<PowerOfAttorneyDocument>(ctx, item ? item->text() : QString());
}

}  // namespace icra::documents
