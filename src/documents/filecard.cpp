/*
 * Fills the file card. prepare() loads the file row, runs the filing-totals calculation for the
 * file and builds the request texts with options suited to the card. resolve() maps exact
 * lower-case field names either to file columns or to those texts. finish() only strips the layout
 * markers, with no table operations. FileCardExampleText() is a table lookup of the example number
 * by proceeding type.
 */
#include "documents/filecard.h"

#include "calc/tfrmhesapla.h"
#include "documents/layoutmarkers.h"
#include "documents/valueformats.h"
#include "shell/session.h"

#include <QTextDocument>

namespace icra::documents {

// The first entry whose list holds the trimmed type wins. For example, "05301" gives "4-5 Örnek",
// while an unknown type comes back trimmed and unchanged.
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
    // The calculator needs its current file set before ComputeFilingTotals(), and the totals must
    // exist before BuildRequestTexts() reads them.
    calc::TFrmHesapla hesap(ctx_.session);
    hesap.setCurrentFile(ctx_.file);
    hesap.ComputeFilingTotals();
    RequestBuildOptions o;
    o.today = ctx_.date;
    o.request48 = false;
    // The card always lists the claims themselves, however many creditors.
    o.creditorDetailMode = false;
    o.showCreditorAddress = ctx_.session.showCreditorAddress;
    o.withAccountSummary = false;
    // Each prepare() replaces the texts of any earlier run.
    texts_ = BuildRequestTexts(hesap, o);
}

QString FileCardDocument::resolve(const QString& name)
{
    // Names are case-sensitive here, so "FOYYILNO" resolves to empty.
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
        return texts_.creditorBlock;
    if (name == QLatin1String("borclu"))
        return texts_.debtorBlock;
    // These four names pass straight through from the request texts; a name those texts did not
    // set gives an empty text through value().
    if (name == QLatin1String("asilalacak") || name == QLatin1String("parametre") || name == QLatin1String("ilam") ||
        name == QLatin1String("borcsebebi"))
        return texts_.fields.value(name);
    return {};
}

void FileCardDocument::finish(QTextDocument& merged)
{
    // The card keeps its tables as laid out: the markers only go.
    const QString currency = file_.text(QStringLiteral("Icra_parabirimi"));
    // An empty currency counts as domestic, and so do "TL" and "YTL".
    const bool foreign = !currency.isEmpty() && currency != QLatin1String("TL") && currency != QLatin1String("YTL");
    // filingTotalAboveZero is passed as true, so ">@faiz2<" is deleted for every card;
    // ">@döviztutari<" is deleted only for a foreign currency.
    ApplyLayoutMarkers(merged, false, foreign, true);
}

}  // namespace icra::documents
