/*
 * Shows the file card: the constructor merges once, and each merge builds a new FileCardDocument
 * from the context that the base window supplies.
 */
#include "documents/ui/tfrmtakipkarti.h"

#include "documents/filecard.h"

namespace icra::documents {

TFrmTakipKarti::TFrmTakipKarti(shell::Session& session, qint64 icraSira, QWidget* parent)
    : MergedDocumentWindow(QStringLiteral("Takip Kartı"), session, icraSira, parent)
{
    remerge();
}

std::unique_ptr<FileDocument> TFrmTakipKarti::makeDocument(const DocumentContext& ctx)
{
    return std::make_unique<FileCardDocument>(ctx);
}

}  // namespace icra::documents
