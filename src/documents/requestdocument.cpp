/*
 * Produces the pages of the enforcement request. RequestTemplateName picks the file template of a
 * page, while the detail page comes from the database. prepare builds every field text in one go
 * with BuildRequestTexts from the filing figures, or for the detail page reuses the previous
 * page's texts. resolve only looks names up, and finish applies the layout markers to the merged
 * result.
 */
#include "documents/requestdocument.h"

#include "documents/codepage.h"

#include "calc/tfrmhesapla.h"
#include "documents/layoutmarkers.h"
#include "documents/statement.h"
#include "shell/session.h"

namespace icra::documents {

QString RequestTemplateName(RequestPage page, const QString& takipTip)
{
    switch (page) {
    case RequestPage::Request: return QStringLiteral("Sablon/48.rtf");
    // The order template number depends on the proceeding type, through OrderTemplateNumber.
    case RequestPage::Order: return QStringLiteral("Sablon/") + OrderTemplateNumber(takipTip) + QStringLiteral(".rtf");
    case RequestPage::SecondOrder: return QStringLiteral("Sablon/53.rtf");
    // The detail page has no file template; its RTF comes from storedTemplate.
    case RequestPage::Detail: break;
    }
    return {};
}

QByteArray DetailPageTemplate(db::Database& db)
{
    const db::Row r = db.first(QStringLiteral("SELECT Talep_konu FROM icraformlar WHERE Talep_adi = ?"), {QStringLiteral("99")});
    return r.isNull(QStringLiteral("Talep_konu")) ? QByteArray() : storedRtfBytes(r.value(QStringLiteral("Talep_konu")).toString());
}

RequestDocument::RequestDocument(const DocumentContext& ctx, RequestPage page, calc::TFrmHesapla* hesap,
                                 const RequestTexts* previous)
    : FileDocument(ctx), page_(page), hesap_(hesap), previous_(previous)
{
    type_ = fileRow(db(), ctx.file).text(QStringLiteral("Icra_takiptip"));
}

RequestDocument::~RequestDocument() = default;

// Computes the filing totals once, on first use, into an owned instance when the caller supplied
// none.
calc::TFrmHesapla& RequestDocument::hesap()
{
    if (!hesap_) {
        own_ = std::make_unique<calc::TFrmHesapla>(ctx_.session);
        own_->setCurrentFile(ctx_.file);
        own_->ComputeFilingTotals();
        hesap_ = own_.get();
    }
    return *hesap_;
}

QString RequestDocument::templateName() const
{
    return RequestTemplateName(page_, type_);
}

QByteArray RequestDocument::storedTemplate(QString* sourceName)
{
    if (page_ != RequestPage::Detail)
        return {};
    if (sourceName)
        *sourceName = QStringLiteral("icraformlar 99");
    const QByteArray rtf = DetailPageTemplate(db());
    // A missing row is refused by the merge under the same name.
    return rtf.isEmpty() ? QByteArray(" ") : rtf;
}

void RequestDocument::prepare(const QTextDocument&)
{
    calc::TFrmHesapla& h = hesap();
    // Taken before the detail-page return, so finish has it on every page.
    filingTotalAboveZero_ = h.figures.FilingTotal.isPositive();
    if (page_ == RequestPage::Detail && previous_) {
        texts_ = *previous_;
        return;
    }
    RequestBuildOptions o;
    o.today = ctx_.date;
    o.request48 = page_ == RequestPage::Request;
    o.creditorDetailMode = CreditorDetailMode(db(), ctx_.file, type_);
    o.showCreditorAddress = ctx_.session.showCreditorAddress;
    texts_ = BuildRequestTexts(h, o);
}

QString RequestDocument::resolve(const QString& name)
{
    // Names not among the built texts give empty text.
    return texts_.fields.value(name);
}

void RequestDocument::finish(QTextDocument& merged)
{
    ApplyLayoutMarkers(merged, true, texts_.foreign, filingTotalAboveZero_);
}

void registerRequestDocuments()
{
    auto add = [](const char* name, const char* description, RequestPage page) {
        // Each factory captures its page by value and builds a document without figures or
        // previous texts, so it computes both itself.
        registerDocument({QString::fromUtf8(name), QString::fromUtf8(description), [page](const DocumentContext& c) {
                              return std::make_unique<RequestDocument>(c, page);
                          }});
    };
    add("talep", "takip talebi (Sablon/48.rtf)", RequestPage::Request);
    add("emir", "takip türünün ödeme/icra emri (Sablon/NN.rtf)", RequestPage::Order);
    add("emir53", "05401 ve 05501 için ikinci icra emri (Sablon/53.rtf)", RequestPage::SecondOrder);
    add("talep-detay", "alacaklı ayrıntı sayfası (icraformlar 99)", RequestPage::Detail);
    registerDocument({QStringLiteral("sondurum"), QStringLiteral("son durum (hesap) ekranı, --tarih gününe (sondurum.rtf)"),
                      [](const DocumentContext& c) { return std::make_unique<StatementDocument>(c); }});
}

}  // namespace icra::documents
