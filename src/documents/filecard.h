#pragma once
// The file card ("Takipkart.rtf"): the file's numbers, office and parties,
// and the text blocks of the request (claims, the office's texts, judgment
// and debt reason). Field names are compared exactly.

#include "documents/filedocument.h"

#include <functional>

namespace icra::documents {

// "ornekno": the number of the official example + " Örnek" ("4-5 Örnek"
// for 05301); any other type: the type code.
QString FileCardExampleText(const QString& takipTip);

// The request's text blocks of a file ("asilalacak", "parametre", "ilam",
// "borcsebebi"), given by the request builders once they are linked in.
using RequestBlockSource = std::function<QString(shell::Session&, qint64 icraSira, const QString& field)>;
void setRequestBlockSource(RequestBlockSource source);

class FileCardDocument : public FileDocument {
public:
    explicit FileCardDocument(const DocumentContext& ctx) : FileDocument(ctx) {}

    QString templateName() const override { return QStringLiteral("Takipkart.rtf"); }
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;
    void finish(QTextDocument& merged) override;

private:
    db::Row file_;
    QString creditors_;
    QString debtors_;
};

}  // namespace icra::documents
