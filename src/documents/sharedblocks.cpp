/*
 * Assembles text blocks that several documents fill into their fields: the debtor's address from a
 * database row, the account summary checked against the computed balance, and an enforcement
 * office's branch and IBAN. The summary has a pure form working on figures already computed and a
 * session form that loads and computes the file's account first and shows any failure to the user.
 */
#include "documents/sharedblocks.h"

#include "calc/account.h"
#include "calc/fileloader.h"
#include "calc/interest.h"
#include "documents/valueformats.h"
#include "files/ibanicra.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/session.h"

namespace icra::documents {

using calc::Money;

DebtorAddress DebtorAddress::fromRow(const db::Row& r)
{
    DebtorAddress d;
    d.Borclu_adi = r.text(QStringLiteral("Borclu_adi"));
    d.Borclu_tckimlikno = r.text(QStringLiteral("Borclu_tckimlikno"));
    d.Borclu_adres = r.text(QStringLiteral("Borclu_adres"));
    d.Borclu_ilce = r.text(QStringLiteral("Borclu_ilce"));
    d.Borclu_il = r.text(QStringLiteral("Borclu_il"));
    d.Borclu_vekiliadi = r.text(QStringLiteral("Borclu_vekiliadi"));
    d.Borclu_vekiliadres = r.text(QStringLiteral("Borclu_vekiliadres"));
    d.Borclu_vekilil = r.text(QStringLiteral("Borclu_vekilil"));
    d.Borclu_vekililce = r.text(QStringLiteral("Borclu_vekililce"));
    return d;
}

QString DebtorAddressBlock(const DebtorAddress& d)
{
    // Each line of the block ends with this two-character break; the last one is cut off by
    // chop(2).
    const QString br = QStringLiteral("\n\r");
    QString s = d.Borclu_adi + br;
    // With a lawyer, the lawyer's name and address replace the debtor's identity number and
    // address.
    if (!d.Borclu_vekiliadi.isEmpty()) {
        s += QStringLiteral("Vekili ") + d.Borclu_vekiliadi.trimmed() + br + d.Borclu_vekiliadres.trimmed() +
             QLatin1Char(' ') + d.Borclu_vekililce.trimmed() + QLatin1Char(' ') + d.Borclu_vekilil.trimmed() + br;
    } else {
        if (!d.Borclu_tckimlikno.isEmpty())
            s += QStringLiteral("(TC Kimlik No: ") + d.Borclu_tckimlikno + QLatin1Char(')') + br;
        if (!d.Borclu_adres.trimmed().isEmpty())
            s += d.Borclu_adres.trimmed() + QStringLiteral("  ") + d.Borclu_ilce.trimmed() + QStringLiteral("  ") +
                 d.Borclu_il.trimmed() + br + br;
    }
    // Drops only the final "\n\r": with the name alone nothing trails, while the address line,
    // written with two breaks, keeps one break after it.
    s.chop(2);
    return s;
}

AccountSummary AccountSummaryBlock(bool enabled, bool foreignCurrency, const calc::AccountFigures& f)
{
    AccountSummary out;
    // A disabled summary or a filing total of zero or less gives an empty summary with no reason,
    // so nothing is reported.
    if (!enabled || !f.FilingTotal.isPositive())
        return out;
    out.heading = QStringLiteral("     Bugün itibariyle borç durumunuz      \n");
    // Interest after filing runs in the file's currency: a foreign-currency
    // file's lira summary leaves it out, as its lira balance does.
    const Money interest = foreignCurrency ? Money() : f.PostFilingInterest + f.PostFilingBsmv;
    // Attachment costs are listed only when the attachment was not made before filing.
    const Money attachment = f.AttachmentBeforeFiling ? Money() : f.AttachmentLawyerFee + f.AttachmentCost;
    const struct {
        Money amount;
        const char* label;
        bool deducted;
    } lines[] = {{f.FilingTotalTl, "Takip toplamı", false},
                 {f.LawyerFee, "Avukatlık ücreti", false},
                 {f.InitialCosts, "Harçlar", false},
                 {f.CollectionFee, "Tahsil harcı", false},
                 {attachment, "İhtiyati haciz giderleri", false},
                 {f.Expenses, "Masraflar", false},
                 {interest, "Takip sonrası faiz", false},
                 {f.Collections, "Tahsilatlar", true},
                 {f.Discount, "İndirim", true}};
    Money sum;
    for (const auto& l : lines) {
        // Only positive amounts are printed; collections and discount get a leading minus and are
        // subtracted from the sum.
        if (l.amount.isPositive())
            out.body += QLatin1Char('\t') + (l.deducted ? QStringLiteral("-") : QString()) + FormatAmount(l.amount, 2) +
                        QLatin1Char('\t') + QString::fromUtf8(l.label) + QLatin1Char('\n');
        sum += l.deducted ? -l.amount : l.amount;
    }
    out.body += QStringLiteral("\t-------------------\n");
    out.body += QLatin1Char('\t') + FormatAmount(sum, 2) + QStringLiteral("\tGenel toplam");
    const Money reference = foreignCurrency ? f.BalanceTl : f.Balance;
    // Compared as printed: to the cent.
    if (FormatAmount(reference, 2) != FormatAmount(sum, 2)) {
        // On a mismatch heading and body are both cleared, so a summary that does not add up is
        // never printed.
        out = AccountSummary{};
        out.checkFailed = true;
        out.reason = QStringLiteral("Hesap özeti yazılmadı: özetin genel toplamı (%1) dosya hesabındaki kalan borçla "
                                    "(%2) aynı değil.")
                         .arg(FormatAmount(sum, 2), FormatAmount(reference, 2));
    }
    return out;
}

AccountSummary AccountSummaryBlock(shell::Session& session, qint64 icraSira, bool foreignCurrency, QDate date)
{
    // A summary switched off in the session, or a file that does not load, gives an empty summary
    // without a message.
    if (!session.showAccountSummary)
        return {};
    AccountSummary s;
    try {
        calc::FileLoader loader(session.db());
        const auto in = loader.load(icraSira);
        if (!in)
            return {};
        calc::AccountFigures f;
        calc::ComputeAccount(*in, date, f);
        s = AccountSummaryBlock(true, foreignCurrency, f);
    } catch (const calc::RateTableError& e) {
        s.reason = QStringLiteral("Hesap özeti yazılmadı: ") + e.text();
    } catch (const calc::MoneyOverflow&) {
        s.reason = QStringLiteral("Hesap özeti yazılmadı: ") + calc::MoneyOverflow::text();
    }
    // A failed check and a computation error both arrive here and are shown as an error titled
    // "Kontrol".
    if (!s.reason.isEmpty())
        shell::messages().error(s.reason, QStringLiteral("Kontrol"));
    return s;
}

OfficeIban OfficeIbanFields(db::Database& db, const QString& officeName, const QString& officeNumber)
{
    const QString number = officeNumber.trimmed();
    std::optional<int> n;
    // An empty number is passed as no number; a non-numeric one becomes 0 through toInt().
    if (!number.isEmpty())
        n = number.toInt();
    const auto account = files::findOfficeAccount(db, officeName.trimmed(), n);
    // No matching account gives an empty bank name and IBAN.
    if (!account)
        return {};
    return {account->branch.trimmed(), account->iban.trimmed()};
}

}  // namespace icra::documents
