#include "documents/filecard.h"

#include "documents/envelope.h"
#include "documents/layoutmarkers.h"
#include "documents/sharedblocks.h"
#include "documents/valueformats.h"

#include <QTextDocument>

namespace icra::documents {

namespace {
RequestBlockSource& blockSource()
{
    static RequestBlockSource source;
    return source;
}
}  // namespace

void setRequestBlockSource(RequestBlockSource source)
{
    blockSource() = std::move(source);
}

QString FileCardExampleText(const QString& takipTip)
{
    const QString t = takipTip.trimmed();
    struct Entry {
        const char* number;
        QStringList types;
    };
    static const std::vector<Entry> table = {
        {"7", {"04901", "04902", "04903", "04904", "04905", "04906", "04907", "04908", "04999"}},
        {"8", {"05001"}},
        {"13", {"05101", "05102", "05199"}},
        {"12", {"05201"}},
        {"4-5", {"05301"}},
        {"2", {"05401"}},
        {"3", {"05501"}},
        {"14", {"05601", "05602"}},
        {"6", {"15101"}},
        {"9", {"15201"}},
        {"11", {"15301"}},
        {"10", {"16301", "16302"}},
    };
    for (const Entry& e : table)
        if (e.types.contains(t))
            return QString::fromLatin1(e.number) + QStringLiteral(" Örnek");
    return t;
}

void FileCardDocument::prepare(const QTextDocument& templateDoc)
{
    (void)templateDoc;
    file_ = fileRow(db(), ctx_.file);
    QStringList creditors;
    for (const db::Row& r : db().rows(QStringLiteral("SELECT Muvekkil_adi, Muvekkil_adresi, Muvekkil_ilce, Muvekkil_il "
                                                     "FROM muvekkil, icradavaci WHERE Icradavaci_kartsira = ? "
                                                     "AND Icradavaci_davacisira = Muvekkil_sira ORDER BY Muvekkil_sira"),
                                      {ctx_.file})) {
        QString block = r.text(QStringLiteral("Muvekkil_adi"));
        const QString address = QStringList{r.text(QStringLiteral("Muvekkil_adresi")), r.text(QStringLiteral("Muvekkil_ilce")),
                                            r.text(QStringLiteral("Muvekkil_il"))}
                                    .join(QLatin1Char(' '))
                                    .trimmed();
        if (!address.isEmpty())
            block += QStringLiteral("\n\r") + address;
        creditors << block;
    }
    creditors_ = creditors.join(QStringLiteral("\n\r"));
    QStringList debtors;
    for (const db::Row& r : db().rows(
             QStringLiteral("SELECT Borclu_adi, Borclu_tckimlikno, Borclu_adres, Borclu_ilce, Borclu_il, Borclu_vekiliadi, "
                            "Borclu_vekiliadres, Borclu_vekilil, Borclu_vekililce FROM borclu, icradavali "
                            "WHERE Icradavali_kartsira = ? AND Icradavali_davalisira = Borclu_sira ORDER BY Borclu_sira"),
             {ctx_.file}))
        debtors << DebtorAddressBlock(DebtorAddress::fromRow(r));
    debtors_ = debtors.join(QStringLiteral("\n\r"));
}

QString FileCardDocument::resolve(const QString& name)
{
    if (name == QLatin1String("foyyilno"))
        return file_.text(QStringLiteral("Icra_foyyil")) + QLatin1Char('/') + file_.text(QStringLiteral("Icra_foyno"));
    if (name == QLatin1String("takiptarih"))
        return FormatDate(file_.date(QStringLiteral("Icra_takiptarihi")));
    if (name == QLatin1String("ornekno"))
        return FileCardExampleText(file_.text(QStringLiteral("Icra_takiptip")));
    if (name == QLatin1String("icramud"))
        return file_.text(QStringLiteral("Icra_mudurluguadi")) + QLatin1Char(' ') + file_.text(QStringLiteral("Icra_mudurlugu")) +
               QLatin1Char('.');
    if (name == QLatin1String("dosyano"))
        return file_.text(QStringLiteral("Icra_dosyayil")) + QStringLiteral(" / ") + file_.text(QStringLiteral("Icra_dosyano"));
    if (name == QLatin1String("muvekkil"))
        return creditors_;
    if (name == QLatin1String("borclu"))
        return debtors_;
    if (name == QLatin1String("asilalacak") || name == QLatin1String("parametre") || name == QLatin1String("ilam") ||
        name == QLatin1String("borcsebebi"))
        return blockSource() ? blockSource()(ctx_.session, ctx_.file, name) : QString();
    return {};
}

void FileCardDocument::finish(QTextDocument& merged)
{
    // The card keeps its tables as laid out: the markers only go.
    const QString currency = file_.text(QStringLiteral("Icra_parabirimi"));
    const bool foreign = !currency.isEmpty() && currency != QLatin1String("TL") && currency != QLatin1String("YTL");
    ApplyLayoutMarkers(merged, false, foreign, true);
}

}  // namespace icra::documents
