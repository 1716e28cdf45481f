#pragma once
// TFrmTakipKarti ("Takip Kartı"): the file card of the current file.

#include "documents/ui/mergedwindow.h"

namespace icra::documents {

class TFrmTakipKarti : public MergedDocumentWindow {
    Q_OBJECT
public:
    TFrmTakipKarti(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

protected:
    std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) override;
};

}  // namespace icra::documents
