/*
 * Fills the merge fields of one file's cover page. prepare() must run first. It reads the file
 * row, the stored first costs and the advance fee, and resets the running total, so the same
 * object can merge again. resolve() is then called field by field in template order. Each amount
 * it answers adds to the total, and an unknown amount marks the page incomplete, so a total
 * reflects only what was merged before it.
 */
#include "documents/coverpage.h"

#include "calc/fees.h"
#include "calc/fileloader.h"
#include "calc/filingtotals.h"
#include "calc/interest.h"
#include "calc/rates.h"
#include "calc/tfrmhesapla.h"
#include "documents/valueformats.h"
#include "shell/messages.h"
#include "shell/session.h"

namespace icra::documents {

using calc::Money;

bool CoverPageWithoutAdvanceFee(const QString& takipTip)
{
    // Spaces around the type are dropped before the prefix test, so " 0541" pays no advance fee;
    // an empty type does pay one.
    const QString t = takipTip.trimmed();
    for (const char* p : {"053", "054", "055", "151"})
        if (t.startsWith(QLatin1String(p)))
            return true;
    return false;
}

CoverPageDocument::CoverPageDocument(const DocumentContext& ctx, Mode mode) : FileDocument(ctx), mode_(mode) {}

void CoverPageDocument::prepare(const QTextDocument& templateDoc)
{
    (void)templateDoc;
    file_ = fileRow(db(), ctx_.file);
    total_ = Money();
    advance_ = Money();
    summary_ = {};
    word_ = mode_ == Mode::Bulk ? CurrencyWordForDate(file_.date(QStringLiteral("Icra_takiptarihi")))
                                : QStringLiteral("TL");

    costs_.clear();
    unknownCosts_.clear();
    incomplete_ = false;
    advanceUnknown_ = false;
    problem_.clear();
    const auto rows = db().rows(QStringLiteral("SELECT Ilkmasraf_tutar, Ilkmasraf_aciklama FROM icrailkmasraf "
                                               "WHERE Ilkmasraf_sira = ? ORDER BY Ilkmasraf_aciklama"),
                                {ctx_.file});
    for (const db::Row& r : rows) {
        const QString caption = r.text(QStringLiteral("Ilkmasraf_aciklama"));
        // Only one amount is kept per caption: the first row seen wins, and later rows with the
        // same caption are ignored, whether or not they have an amount.
        if (costs_.contains(caption) || unknownCosts_.contains(caption))
            continue;
        // A null amount is kept apart from zero, so its field prints empty rather than as a zero
        // sum.
        if (r.isNull(QStringLiteral("Ilkmasraf_tutar")))
            unknownCosts_.insert(caption);
        else
            costs_.insert(caption, Money::fromDouble(r.real(QStringLiteral("Ilkmasraf_tutar"))));
    }

    takesAdvance_ = !CoverPageWithoutAdvanceFee(file_.text(QStringLiteral("Icra_takiptip")));
    if (takesAdvance_) {
        // The advance fee on the filing total in lira, at the rate in force at filing.
        try {
            calc::FileLoader loader(db());
            // When the loader returns nothing, the advance fee stays as it was reset above and is
            // not marked unknown.
            if (const auto in = loader.load(ctx_.file)) {
                calc::AccountFigures figures;
                calc::ComputeFilingTotals(*in, figures);
                const calc::Parameters p = calc::LoadFilingParameters(in->parameters, in->file, ctx_.date);
                advance_ = calc::ComputeAdvanceFee(in->file, figures.FilingTotalTl, p);
                // The fee is still computed when the rate parameter is missing, but it is then
                // treated as unknown and resolve() leaves it out of the total.
                advanceUnknown_ = !p.known(QStringLiteral("Parametre_pesinharc"));
            }
        } catch (const calc::RateTableError& e) {
            advanceFailed(e.text());
        } catch (const calc::MoneyOverflow&) {
            advanceFailed(calc::MoneyOverflow::text());
        }
    }

    if (mode_ == Mode::Single) {
        const QString currency = file_.text(QStringLiteral("Icra_parabirimi"));
        // An empty currency, TL and YTL count as lira; any other currency asks for the
        // foreign-currency summary.
        const bool foreign = !currency.isEmpty() && currency != QLatin1String("TL") && currency != QLatin1String("YTL");
        summary_ = AccountSummaryBlock(ctx_.session, ctx_.file, foreign, ctx_.date);
    }
}

void CoverPageDocument::advanceFailed(const QString& reason)
{
    // No figure is made up: the fee stays empty and the totals say "(eksik)".
    advance_ = Money();
    advanceUnknown_ = true;
    problem_ = QStringLiteral("Kapak sayfası, dosya %1/%2: peşin harç hesaplanamadı, peşin harç boş ve toplam eksik "
                              "bırakıldı. %3")
                   .arg(file_.text(QStringLiteral("Icra_foyyil")), file_.text(QStringLiteral("Icra_foyno")), reason);
    // The bulk run gathers the problems of its files and reports them once.
    if (mode_ == Mode::Single)
        shell::messages().warn(problem_, calc::RateTableError::title());
}

QString CoverPageDocument::amountText(Money amount) const
{
    return FormatAmount(amount, 2) + QLatin1Char(' ') + word_;
}

QString CoverPageDocument::costField(const QString& caption, bool emptyWhenMissing)
{
    // An unknown cost adds nothing and marks the page incomplete. A caption with no row adds
    // nothing either: it prints "0" with the word, or empty when the caller passes
    // emptyWhenMissing.
    if (unknownCosts_.contains(caption)) {
        incomplete_ = true;
        return {};
    }
    const auto it = costs_.constFind(caption);
    if (it == costs_.cend())
        return emptyWhenMissing ? QString() : QStringLiteral("0 ") + word_;
    // Each call adds again, so a cost field that appears twice in the template is counted twice.
    total_ += it.value();
    return amountText(it.value());
}

QString CoverPageDocument::resolve(const QString& name)
{
    if (name == QLatin1String("ICRAMUDURLUGUADI"))
        return file_.text(QStringLiteral("Icra_mudurluguadi"));
    if (name == QLatin1String("ICRAMUDURLUGUNO"))
        return file_.text(QStringLiteral("Icra_mudurlugu")) + QLatin1Char('.');
    if (name == QLatin1String("DOSYANO"))
        return file_.text(QStringLiteral("Icra_dosyayil")) + QLatin1Char('/') + file_.text(QStringLiteral("Icra_dosyano"));
    // Names containing İ are compared through QStringLiteral, since QLatin1String cannot hold that
    // letter.
    if (name == QStringLiteral("TARİH"))
        return FormatDate(file_.date(QStringLiteral("Icra_takiptarihi")));
    if (name == QLatin1String("FOYNO"))
        return file_.text(QStringLiteral("Icra_foyno"));
    if (name == QStringLiteral("PESİNHARC")) {
        // Types without an advance fee show zero and add nothing to the total.
        if (!takesAdvance_)
            return QStringLiteral("0 ") + word_;
        if (advanceUnknown_) {
            incomplete_ = true;
            return {};
        }
        total_ += advance_;
        return amountText(advance_);
    }
    if (name == QLatin1String("BASVURMAHARCI"))
        return costField(QStringLiteral("BAŞVURU HARCI"), false);
    if (name == QLatin1String("VEKALETHARCI"))
        return costField(QStringLiteral("VEKALET HARCI"), false);
    if (name == QLatin1String("BAROPULU"))
        return costField(QStringLiteral("BARO PULU"), true);
    if (name == QLatin1String("DAMGAPULU"))
        return costField(QStringLiteral("DAMGA PULU"), true);
    if (name == QStringLiteral("POSTAGİDERİ"))
        return costField(QStringLiteral("POSTA GİDERİ"), false);
    if (name == QStringLiteral("DOSYAGİDERİ"))
        return costField(QStringLiteral("DOSYA MASRAFI"), false);
    if (name == QStringLiteral("EVRAKGİDERİ"))
        return costField(QStringLiteral("EVRAK GİDERİ"), false);
    if (name == QLatin1String("TOPLAM") || name == QLatin1String("GENELTOPLAM"))
        return incomplete_ ? amountText(total_) + QStringLiteral(" (eksik)") : amountText(total_);
    // The summary is filled only in single mode; in bulk these names merge as empty, like any name
    // not handled above.
    if (mode_ == Mode::Single) {
        if (name == QLatin1String("PAR_HesapOzeti"))
            return summary_.body;
        if (name == QLatin1String("PAR_HesapOzetiBaslik"))
            return summary_.heading;
    }
    return {};
}

}  // namespace icra::documents
