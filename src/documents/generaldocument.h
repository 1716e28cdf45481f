#pragma once
// Any template merged with the values every document of a file shares,
// under the names the request, the card, the cover page and the envelopes
// give them: what an office uses for a template of its own.

#include "documents/filedocument.h"

namespace icra::documents {

class GeneralDocument : public FileDocument {
public:
    explicit GeneralDocument(const DocumentContext& ctx) : FileDocument(ctx) {}
    QString templateName() const override { return QStringLiteral("Sablon/genel.rtf"); }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;

private:
    db::Row file_;
    bool ibanRead_ = false;
    QString bank_, iban_;
};

}  // namespace icra::documents
