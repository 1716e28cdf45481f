#pragma once
// TFrmVekaletname ("Vekaletname"): the power of attorney for the creditor
// chosen in the grid "Müvekkil Adı" (the first one at opening); clicking
// another creditor merges again, "Seç" shows or hides the grid.

#include "documents/ui/mergedwindow.h"

class QTableWidget;

namespace icra::documents {

class TFrmVekaletname : public MergedDocumentWindow {
    Q_OBJECT
public:
    TFrmVekaletname(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
    QTableWidget* creditorGrid() const { return grid_; }

protected:
    std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) override;

private:
    QTableWidget* grid_;
};

}  // namespace icra::documents
