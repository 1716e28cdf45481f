// The documents this library produces itself; the document folders of the
// request, petitions, statements and lists register theirs the same way.

#include "documents/envelope.h"
#include "documents/filedocument.h"
#include "documents/generaldocument.h"
#include "documents/petition.h"
#include "documents/requestdocument.h"

namespace icra::documents {

void registerBuiltInDocuments()
{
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
    registerDocument({QStringLiteral("genel"),
                      QStringLiteral("herhangi bir şablon (--sablon) dosyanın ortak alanlarıyla"),
                      [](const DocumentContext& c) { return std::make_unique<GeneralDocument>(c); }});
    registerRequestDocuments();
    registerDocument({QStringLiteral("dilekce"),
                      QStringLiteral("kütüphaneden bir dilekçe (--numara), her borçlu ile; --sablon: kendi dilekçeniz"),
                      [](const DocumentContext& c) { return std::make_unique<PetitionDocument>(c); }});
}

}  // namespace icra::documents
