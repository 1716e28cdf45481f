#pragma once
// TFrmTebligZarfionarka ("Tebliğ Zarfı"): the two-sided envelope. It opens
// on the back page; "Ön Sayfa" and "Arka Sayfa" switch sides and merge
// again. The debtor list works as on the one-sided envelope.

#include "documents/envelope.h"
#include "documents/ui/mergedwindow.h"

class QPushButton;

namespace icra::documents {

class TFrmTebligZarfionarka : public MergedDocumentWindow {
    Q_OBJECT
public:
    TFrmTebligZarfionarka(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
    QListWidget* debtorList() const { return debtors_; }
    QPushButton* frontButton() const { return front_; }
    QPushButton* backButton() const { return back_; }
    EnvelopeDocument::Side side() const { return side_; }

protected:
    std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) override;

private:
    QListWidget* debtors_;
    QPushButton* front_;
    QPushButton* back_;
    EnvelopeDocument::Side side_ = EnvelopeDocument::Side::Back;
};

}  // namespace icra::documents
