/*
 * Resolves the values every document of a file shares, for an office's own template, all from one
 * file row read in prepare(). The bank name and IBAN are fetched lazily, at most once per
 * prepare().
 */
#include "documents/generaldocument.h"

#include "documents/envelope.h"
#include "documents/sharedblocks.h"
#include "documents/valueformats.h"
#include "shell/session.h"

namespace icra::documents {

void GeneralDocument::prepare(const QTextDocument&)
{
    file_ = fileRow(db(), ctx_.file);
    // The reset makes a new prepare() read the office's bank details again.
    ibanRead_ = false;
}

QString GeneralDocument::resolve(const QString& name)
{
    const auto t = [this](const char* column) { return file_.text(QString::fromLatin1(column)); };
    // The lower-case and upper-case spellings give different forms. "icramud" is the office name,
    // a blank and the number without a dot, while "ICRAMUDURLUGUNO" is the number with a dot.
    // Likewise "dosyano" joins with " / " but "DOSYANO" joins with "/".
    if (name == QLatin1String("icramud"))
        return t("Icra_mudurluguadi") + QLatin1Char(' ') + t("Icra_mudurlugu");
    if (name == QLatin1String("dosyano"))
        return t("Icra_dosyayil") + QStringLiteral(" / ") + t("Icra_dosyano");
    if (name == QLatin1String("foyyilno"))
        return t("Icra_foyyil") + QLatin1Char('/') + t("Icra_foyno");
    if (name == QLatin1String("takiptarih"))
        return FormatDate(file_.dateTime(QStringLiteral("Icra_takiptarihi")));
    if (name == QLatin1String("buguntarih"))
        return FormatDate(ctx_.date);
    if (name == QLatin1String("ICRAMUDURLUGUADI"))
        return t("Icra_mudurluguadi");
    if (name == QLatin1String("ICRAMUDURLUGUNO"))
        return t("Icra_mudurlugu") + QLatin1Char('.');
    if (name == QLatin1String("DOSYANO"))
        return t("Icra_dosyayil") + QLatin1Char('/') + t("Icra_dosyano");
    if (name == QLatin1String("FOYNO"))
        return t("Icra_foyno");
    // "TARİH" has a capital dotted İ, which is outside Latin-1, so the comparison uses a
    // QStringLiteral.
    if (name == QStringLiteral("TARİH"))
        return FormatDate(file_.dateTime(QStringLiteral("Icra_takiptarihi")));
    if (name == QLatin1String("ORNEKNO"))
        return EnvelopeExampleText(t("Icra_takiptip"));
    if (name == QLatin1String("PAR_BankaAdi") || name == QLatin1String("PAR_IbanNo")) {
        // Whichever of the two bank fields comes first triggers the single OfficeIbanFields()
        // query, and later fields reuse the cached values.
        if (!ibanRead_) {
            const OfficeIban o = OfficeIbanFields(db(), t("Icra_mudurluguadi"), t("Icra_mudurlugu"));
            bank_ = o.bankName;
            iban_ = o.iban;
            ibanRead_ = true;
        }
        return name == QLatin1String("PAR_BankaAdi") ? bank_ : iban_;
    }
    return {};
}

}  // namespace icra::documents
