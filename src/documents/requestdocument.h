#pragma once
// The pages of the enforcement request of a file: the request itself
// ("Sablon/48.rtf"), the payment or enforcement order of the proceeding
// type ("Sablon/NN.rtf"), the second order of types 05401 and 05501
// ("Sablon/53.rtf") and the creditor-detail page kept in "icraformlar".

#include "documents/filedocument.h"
#include "documents/requesttexts.h"

#include <memory>

namespace icra::calc {
class TFrmHesapla;
}

namespace icra::documents {

enum class RequestPage { Request, Order, SecondOrder, Detail };

class RequestDocument : public FileDocument {
public:
    // `hesap`: the calculation module with the file's filing figures (the
    // main window's); without one the document computes them itself.
    // `previous`: the texts of the merge just before (the detail page uses
    // them as they are).
    RequestDocument(const DocumentContext& ctx, RequestPage page, calc::TFrmHesapla* hesap = nullptr,
                    const RequestTexts* previous = nullptr);
    ~RequestDocument() override;

    QString templateName() const override;
    QByteArray storedTemplate(QString* sourceName) override;
    void prepare(const QTextDocument& templateDoc) override;
    QString resolve(const QString& name) override;
    void finish(QTextDocument& merged) override;
    QStringList reportedFields() const override { return RequestFieldNames(); }

    const RequestTexts& texts() const { return texts_; }

private:
    calc::TFrmHesapla& hesap();

    RequestPage page_;
    calc::TFrmHesapla* hesap_;
    std::unique_ptr<calc::TFrmHesapla> own_;
    const RequestTexts* previous_;
    QString type_;
    RequestTexts texts_;
    bool filingTotalAboveZero_ = false;
};

// The template of a page of a file of type `takipTip` ("" for the detail page).
QString RequestTemplateName(RequestPage page, const QString& takipTip);

// The detail page template (`Talep_konu` of the "icraformlar" row 99); empty when missing.
QByteArray DetailPageTemplate(db::Database& db);

void registerRequestDocuments();

}  // namespace icra::documents
