// The documents this library produces itself; the document folders of the
// request, petitions, statements and lists register theirs the same way.

#include "documents/assetlist.h"
#include "documents/coverpage.h"
#include "documents/envelope.h"
#include "documents/filecard.h"
#include "documents/powerofattorney.h"
#include "documents/receipt.h"
#include "shell/session.h"
#include "documents/filedocument.h"
#include "documents/generaldocument.h"
#include "documents/petition.h"
#include "documents/requestdocument.h"

namespace icra::documents {

// Each entry pairs a key with its Turkish description and a factory taking the DocumentContext.
// Work inside a factory, such as filling the filter table, happens only when the factory is
// called, not at registration.
void registerBuiltInDocuments()
{
    // The three envelope entries build the same class and differ only in the Side they pass.
    registerDocument({QStringLiteral("zarf"), QStringLiteral("tebliğ zarfı (Tebligzarf.rtf), her borçlu için bir zarf"),
                      [](const DocumentContext& c) {
                          return std::make_unique<EnvelopeDocument>(c, EnvelopeDocument::Side::OneSided);
                      }});
    registerDocument({QStringLiteral("zarf-on"), QStringLiteral("arkalı önlü tebliğ zarfının ön yüzü (Tebligzarf_1.rtf)"),
                      [](const DocumentContext& c) {
                          return std::make_unique<EnvelopeDocument>(c, EnvelopeDocument::Side::Front);
                      }});
    registerDocument({QStringLiteral("zarf-arka"), QStringLiteral("arkalı önlü tebliğ zarfının arka yüzü (Tebligzarf_2.rtf)"),
                      [](const DocumentContext& c) {
                          return std::make_unique<EnvelopeDocument>(c, EnvelopeDocument::Side::Back);
                      }});
    registerDocument({QStringLiteral("takipkarti"), QStringLiteral("takip kartı (Takipkart.rtf)"),
                      [](const DocumentContext& c) { return std::make_unique<FileCardDocument>(c); }});
    registerDocument({QStringLiteral("kapak"), QStringLiteral("kapak sayfası, peşin harç ve ilk masraflarla (KapakSayfa.rtf)"),
                      [](const DocumentContext& c) { return std::make_unique<CoverPageDocument>(c); }});
    registerDocument({QStringLiteral("vekaletname"), QStringLiteral("dosyanın ilk müvekkilinin vekaletnamesi (dilekçe 510)"),
                      [](const DocumentContext& c) { return std::make_unique<PowerOfAttorneyDocument>(c); }});
    registerDocument({QStringLiteral("makbuz"), QStringLiteral("dosyanın son tahsilatının makbuzu (TahsilatMakbuzu.rtf)"),
                      [](const DocumentContext& c) {
                          // The receipt is chosen while the document is created:
                          // LatestCollectionReceipt looks it up in the session's database for the
                          // context's file.
                          return std::make_unique<ReceiptDocument>(c, LatestCollectionReceipt(c.session.db(), c.file));
                      }});
    registerDocument({QStringLiteral("malbeyani"),
                      QStringLiteral("mal beyanında bulunmayanlar listesi, bütün dosyalar (dilekçe 504)"),
                      [](const DocumentContext& c) {
                          // AssetListRows reads only the filter table, so filling it with every
                          // file here makes this list cover all files.
                          ChooseEveryFile(c.session.db());
                          return std::make_unique<AssetListDocument>(c);
                      }});
    registerDocument({QStringLiteral("genel"),
                      QStringLiteral("herhangi bir şablon (--sablon) dosyanın ortak alanlarıyla"),
                      [](const DocumentContext& c) { return std::make_unique<GeneralDocument>(c); }});
    // The request documents are registered by their own function, between the general document and
    // the petition.
    registerRequestDocuments();
    registerDocument({QStringLiteral("dilekce"),
                      QStringLiteral("kütüphaneden bir dilekçe (--numara), her borçlu ile; --sablon: kendi dilekçeniz"),
                      [](const DocumentContext& c) { return std::make_unique<PetitionDocument>(c); }});
}

}  // namespace icra::documents
