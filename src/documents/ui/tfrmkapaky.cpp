/*
 * Opens a merged-document window titled "Kapak Sayfası" whose document is a single-mode
 * CoverPageDocument; the constructor merges once so the page shows on opening.
 */
#include "documents/ui/tfrmkapaky.h"

#include "documents/coverpage.h"

namespace icra::documents {

TFrmKapaky::TFrmKapaky(shell::Session& session, qint64 icraSira, QWidget* parent)
    : MergedDocumentWindow(QStringLiteral("Kapak Sayfası"), session, icraSira, parent)
{
    remerge();
}

std::unique_ptr<FileDocument> TFrmKapaky::makeDocument(const DocumentContext& ctx)
{
    return std::make_unique<CoverPageDocument>(ctx, CoverPageDocument::Mode::Single);
}

}  // namespace icra::documents
