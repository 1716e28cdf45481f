#pragma once
// TFrmTebligZarfiy ("Tebliğ Zarfı"): the one-sided notification envelope,
// one envelope per ticked debtor (no tick: every debtor). "Seç" shows or
// hides the debtor list; changing a tick merges again.

#include "documents/ui/mergedwindow.h"

namespace icra::documents {

class TFrmTebligZarfiy : public MergedDocumentWindow {
    Q_OBJECT
public:
    TFrmTebligZarfiy(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
    QListWidget* debtorList() const { return debtors_; }
    QAction* chooseAction() const { return choose_; }

protected:
    std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) override;

private:
    QListWidget* debtors_;
    QAction* choose_;
};

}  // namespace icra::documents
