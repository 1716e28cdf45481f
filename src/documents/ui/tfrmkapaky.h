#pragma once
// TFrmKapaky ("Kapak Sayfası"): the cover page of the current file with its
// filing costs and the account summary.

#include "documents/ui/mergedwindow.h"

namespace icra::documents {

class TFrmKapaky : public MergedDocumentWindow {
    Q_OBJECT
public:
    TFrmKapaky(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);

protected:
    std::unique_ptr<FileDocument> makeDocument(const DocumentContext& ctx) override;
};

}  // namespace icra::documents
