/*
 * Merges a library or file petition template with one enforcement file. prepare reads the file
 * row, its creditors, the office address and the chosen debtors, and resets the per-merge caches.
 * resolve then answers each field from those lists, computing the account only when an amount
 * field asks for it and reading the bank details only on the first bank field. The creditor
 * position in PetitionSources outlives the document, so merges that share it see
 * "ALACAKLI_VEKIL_AD" move from the first creditor to the last once "ALACAKLI_AD" has been
 * resolved.
 */
#include "documents/petition.h"

#include "calc/interest.h"
#include "calc/money.h"
#include "calc/tfrmhesapla.h"
#include "documents/envelope.h"
#include "documents/petitionlibrary.h"
#include "documents/valueformats.h"
#include "files/filecodes.h"
#include "shell/session.h"

namespace icra::documents {

namespace {

// Two characters long, which is why lines() chops exactly 2 to drop the trailing break.
const QString kBreak = QStringLiteral("\n\r");
const QString kOfficeSuffix = QStringLiteral(". İCRA MÜDÜRLÜĞÜ");

// Every entry followed by a line break, the last one's removed.
QString lines(const QStringList& entries)
{
    // An empty list gives an empty string, since chop on an empty string leaves it empty.
    QString all;
    for (const QString& e : entries)
        all += e + kBreak;
    all.chop(2);
    return all;
}

}  // namespace

QString DebtAmountText(calc::Money balance, const QDate& filingDate, const QString& currency)
{
    const QString code = currency.trimmed();
    // A blank code or a lira code takes the word of the filing date; any other code, say "EUR", is
    // printed as it is after the amount.
    const QString word = code.isEmpty() || files::isLiraCurrency(code) ? CurrencyWordForDate(filingDate) : code;
    return FormatAmount(balance, 2) + QLatin1Char(' ') + word;
}

// Without caller-supplied sources the document uses its own member, so the creditor position then
// lasts only as long as this document.
PetitionDocument::PetitionDocument(const DocumentContext& ctx, PetitionSources* sources,
                                   std::optional<QStringList> ticked)
    : FileDocument(ctx), sources_(sources ? sources : &own_), ticked_(std::move(ticked))
{
    bool ok = false;
    // A choice that is not a whole number leaves number_ at 0, and the library lookup then has no
    // row 0 to find unless one exists.
    const qint64 n = ctx.choice.trimmed().toLongLong(&ok);
    if (ok)
        number_ = n;
}

QString PetitionDocument::templateName() const
{
    // A template file set by setTemplateFile takes precedence over the library number.
    if (!file_path_.isEmpty())
        return file_path_;
    return QStringLiteral("dilekceler %1").arg(number_);
}

std::optional<QByteArray> PetitionDocument::templateData(QString* message)
{
    // A file template gives no library bytes and sets no message.
    if (!file_path_.isEmpty())
        return std::nullopt;
    auto rtf = LibraryTemplate(db(), number_);
    if (!rtf && message)
        *message = QStringLiteral("%1 numaralı dilekçe kütüphanede yok.").arg(number_);
    return rtf;
}

QString PetitionDocument::fileText(const char* column) const
{
    return file_.text(QString::fromLatin1(column));
}

void PetitionDocument::prepare(const QTextDocument&)
{
    file_ = fileRow(db(), ctx_.file);
    // A row without Icra_sira, or a file id of 0 or less, counts as no file; the file-bound fields
    // then resolve empty.
    hasFile_ = ctx_.file > 0 && file_.value(QStringLiteral("Icra_sira")).isValid();
    creditors_.clear();
    for (const db::Row& r : db().rows(QStringLiteral("SELECT Muvekkil_adi, Muvekkil_vekili FROM muvekkil, icradavaci "
                                                     "WHERE Icradavaci_kartsira = ? AND Icradavaci_davacisira = "
                                                     "Muvekkil_sira ORDER BY Muvekkil_sira"),
                                      {ctx_.file}))
        creditors_.push_back({r.text(QStringLiteral("Muvekkil_adi")), r.text(QStringLiteral("Muvekkil_vekili"))});
    // Only the first buro row is used; an empty table gives an empty address.
    const auto office = db().rows(QStringLiteral("SELECT Buro_adres FROM buro"));
    officeAddress_ = office.empty() ? QString() : office.front().text(QStringLiteral("Buro_adres"));

    // The ticked debtors, matched by name in the file's order; nothing
    // ticked gives no debtor at all.
    debtors_.clear();
    // nullopt means every debtor, while an empty list skips the query and gives none. Names are
    // matched exactly, so two debtors sharing a ticked name are both printed.
    if (!ticked_ || !ticked_->isEmpty()) {
        for (const db::Row& r : db().rows(
                 QStringLiteral("SELECT Borclu_adi, Borclu_tckimlikno, Borclu_adres, Borclu_ilce, Borclu_il, "
                                "Borclu_vekiliadi, Borclu_vekiliadres, Borclu_vekilil, Borclu_vekililce "
                                "FROM borclu, icradavali WHERE Icradavali_kartsira = ? "
                                "AND Icradavali_davalisira = Borclu_sira ORDER BY Borclu_sira"),
                 {ctx_.file})) {
            DebtorAddress d = DebtorAddress::fromRow(r);
            if (!ticked_ || ticked_->contains(d.Borclu_adi))
                debtors_.push_back(std::move(d));
        }
    }
    // Reset on every prepare so each merge recomputes the account and rereads the bank details.
    accountTried_ = accountDone_ = false;
    problem_.clear();
    ibanRead_ = false;
}

bool PetitionDocument::computeAccount()
{
    // The first call's outcome is cached, success or failure, so several amount fields in one
    // merge compute the account at most once.
    if (accountTried_)
        return accountDone_;
    accountTried_ = true;
    if (!hasFile_)
        return false;
    // Only rate-table and overflow errors are caught and turned into problem(); any other
    // exception leaves this method.
    try {
        calc::TFrmHesapla hesap(ctx_.session);
        hesap.setCurrentFile(ctx_.file);
        hesap.ComputeAccount();
        balance_ = hesap.figures.Balance;
        filingTotal_ = hesap.figures.FilingTotalTl;
        accountDone_ = true;
    } catch (const calc::RateTableError& e) {
        problem_ = e.text();
    } catch (const calc::MoneyOverflow&) {
        problem_ = calc::MoneyOverflow::text();
    }
    return accountDone_;
}

QString PetitionDocument::resolve(const QString& name)
{
    const QString n = UpperAscii(name);
    // Names are joined with ", ", for example "A, B".
    if (n == QLatin1String("ALACAKLI_AD")) {
        QStringList names;
        for (const Creditor& c : creditors_)
            names << c.name;
        // Only a non-empty walk moves the shared position; from then on every lawyer field reads
        // the last creditor.
        if (!creditors_.empty())
            sources_->creditorsWalked = true;
        return names.join(QStringLiteral(", "));
    }
    if (n == QLatin1String("ALACAKLI_VEKIL_AD") || n == QLatin1String("ALACAKLI_VEKIL_AD_ADRES")) {
        // Without a creditor (no current file) there is no lawyer to name,
        // and the office address alone would stand under nobody.
        if (creditors_.empty())
            return {};
        // With creditors A then B, a lawyer field resolved before "ALACAKLI_AD" gives A's lawyer;
        // after it, B's.
        const QString lawyer = sources_->creditorsWalked ? creditors_.back().lawyer : creditors_.front().lawyer;
        if (n == QLatin1String("ALACAKLI_VEKIL_AD"))
            return lawyer;
        // The lawyer line, then the office address on the next line.
        return lawyer + kBreak + officeAddress_;
    }
    if (n == QLatin1String("BORCLU_AD")) {
        QStringList names;
        for (const DebtorAddress& d : debtors_)
            names << d.Borclu_adi;
        return lines(names);
    }
    if (n == QLatin1String("BORCLU_AD_ADRES")) {
        QStringList entries;
        for (const DebtorAddress& d : debtors_) {
            entries << d.Borclu_adi;
            // A debtor with a blank address gets just its name line. Otherwise, address "X",
            // district "Y" and province "Z" add the line "X  Y  Z".
            if (!d.Borclu_adres.trimmed().isEmpty())
                entries << d.Borclu_adres.trimmed() + QStringLiteral("  ") + d.Borclu_ilce.trimmed() +
                               QStringLiteral("  ") + d.Borclu_il.trimmed();
        }
        return lines(entries);
    }
    if (n == QLatin1String("BORCLU_VEKIL_AD_ADRES")) {
        QStringList entries;
        for (const DebtorAddress& d : debtors_) {
            entries << d.Borclu_vekiliadi;
            if (!d.Borclu_vekiliadres.trimmed().isEmpty())
                entries << d.Borclu_vekiliadres.trimmed();
        }
        return lines(entries);
    }
    // The date is answered before the file check, so it prints even without a current file.
    if (n == QLatin1String("TARIH"))
        return FormatDate(ctx_.date);
    if (!hasFile_)
        return {};
    if (n == QLatin1String("ICRA_MUDURLUGU_ADI"))
        return fileText("Icra_mudurluguadi");
    // With "5" stored in Icra_mudurlugu this gives "5. İCRA MÜDÜRLÜĞÜ".
    if (n == QLatin1String("ICRA_MUDURLUGU_NO"))
        return fileText("Icra_mudurlugu") + kOfficeSuffix;
    if (n == QLatin1String("ICRA_DAIRESI"))
        return fileText("Icra_mudurluguadi") + QLatin1Char(' ') + fileText("Icra_mudurlugu") + kOfficeSuffix;
    if (n == QLatin1String("ICRA_DOSYANO"))
        return fileText("Icra_dosyayil") + QStringLiteral(" / ") + fileText("Icra_dosyano");
    if (n == QLatin1String("BORC_MIKTARI")) {
        // A failed computation gives empty text; problem() then tells why.
        if (!computeAccount())
            return {};
        return DebtAmountText(balance_, file_.date(QStringLiteral("Icra_takiptarihi")), fileText("Icra_parabirimi"));
    }
    if (n == QLatin1String("TAKIP_TOPLAM")) {
        if (!computeAccount())
            return {};
        return FormatAmount(filingTotal_, 2) + QStringLiteral(" TL");
    }
    if (n == QLatin1String("PAR_BANKAADI") || n == QLatin1String("PAR_IBANNO")) {
        // The bank name and IBAN come from one lookup keyed by the office name and number, done
        // once per merge.
        if (!ibanRead_) {
            iban_ = OfficeIbanFields(db(), fileText("Icra_mudurluguadi"), fileText("Icra_mudurlugu"));
            ibanRead_ = true;
        }
        return n == QLatin1String("PAR_BANKAADI") ? iban_.bankName : iban_.iban;
    }
    return {};
}

}  // namespace icra::documents
