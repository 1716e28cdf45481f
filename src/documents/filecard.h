#pragma once
// The file card ("Takipkart.rtf"): the file's numbers and office, and the
// request's own blocks of the file (creditors with their identity numbers,
// lawyers and the office line; debtors with their addresses and lawyers; the
// whole claim listing, the office's texts, judgment and debt reason), built
// here for every caller. Field names are compared exactly.

#include "documents/filedocument.h"
#include "documents/requesttexts.h"

namespace icra::documents {

// "ornekno": the number of the official example + " Örnek" ("4-5 Örnek"
// for 05301); any other type: the type code.
QString FileCardExampleText(const QString& takipTip);

class FileCardDocument : public FileDocument {
public:
    explicit FileCardDocument(const DocumentContext& ctx) : FileDocument(ctx) {}

    QString templateName() const override { return QStringLiteral("Takipkart.rtf"); }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;
    void finish(QTextDocument& merged) override;

private:
    db::Row file_;
    RequestTexts texts_;
};

}  // namespace icra::documents
