/*
 * Fills the collection receipt from caller-supplied inputs plus the file's office and case number.
 * LatestCollectionReceipt builds the starting inputs from the newest collection row and the file's
 * debtors; ReceiptDocument then resolves fields mostly from those inputs, reading the file row in
 * prepare for the office text.
 */
#include "documents/receipt.h"

#include "documents/amountwords.h"
#include "documents/envelope.h"
#include "documents/valueformats.h"

namespace icra::documents {

using calc::Money;

QString ReceiptAmountWords(Money amount, const QString& currency)
{
    return MoneyInWords(amount, currency);
}

ReceiptDocument::ReceiptDocument(const DocumentContext& ctx, ReceiptInputs inputs)
    : FileDocument(ctx), in_(std::move(inputs))
{
}

void ReceiptDocument::prepare(const QTextDocument& templateDoc)
{
    (void)templateDoc;
    file_ = fileRow(db(), ctx_.file);
}

QString ReceiptDocument::resolve(const QString& name)
{
    // Field names are compared exactly as written in the template, without upper-casing.
    if (name == QLatin1String("TARIH"))
        return in_.date;
    // For example, debtors A and B give "A - B".
    if (name == QLatin1String("BORCLU"))
        return in_.debtors.join(QStringLiteral(" - "));
    if (name == QLatin1String("ICRADOSYA"))
        return file_.text(QStringLiteral("Icra_mudurluguadi")) + QLatin1Char(' ') +
               file_.text(QStringLiteral("Icra_mudurlugu")) + QStringLiteral(". İCRA MD. ") +
               file_.text(QStringLiteral("Icra_dosyayil")) + QLatin1Char('/') + file_.text(QStringLiteral("Icra_dosyano"));
    // The amount with two decimals, then the currency as typed, for example "TL".
    if (name == QLatin1String("TAHSILTUTAR"))
        return FormatAmount(in_.amount, 2) + QLatin1Char(' ') + in_.currency;
    if (name == QStringLiteral("TAHSİLTUTARYAZI"))
        return ReceiptAmountWords(in_.amount, in_.currency);
    if (name == QLatin1String("KIMDEN"))
        return in_.from;
    return {};
}

ReceiptInputs LatestCollectionReceipt(db::Database& db, qint64 icraSira)
{
    ReceiptInputs in;
    in.currency = QStringLiteral("TL");
    in.debtors = DebtorNames(db, icraSira);
    // The first debtor is the payer; a file without debtors gives an empty payer.
    in.from = in.debtors.value(0);
    const db::Row r = db.first(QStringLiteral("SELECT Tahsil_tarih, Tahsil_tutar FROM icratahsily WHERE Tahsil_sira = ? "
                                              "ORDER BY Tahsil_tarih DESC, Tahsil_num DESC"),
                               {icraSira});
    // Without any collection the date stays empty and the amount keeps its default.
    if (r.has(QStringLiteral("Tahsil_tarih"))) {
        in.date = FormatDate(r.date(QStringLiteral("Tahsil_tarih")));
        in.amount = Money::fromDouble(r.real(QStringLiteral("Tahsil_tutar")));
    }
    return in;
}

}  // namespace icra::documents
