/*
 * Produces the account statement document. prepare() gets the file's account figures, from the
 * TFrmHesapla it was given or by computing its own, turns them into statement rows, spreads the
 * collections over them and loads the expense, collection and initial-cost lists. The merge then
 * drives the four repeat groups of groups(), whose advance steps move the cursors that resolve()
 * and masterCell() read, so prepare() must run before either. finish() applies the layout markers
 * to the merged result.
 */
#include "documents/statement.h"

#include "calc/dates.h"
#include "calc/storedamount.h"
#include "calc/tfrmhesapla.h"
#include "documents/layoutmarkers.h"
#include "documents/valueformats.h"
#include "shell/session.h"

#include <algorithm>

namespace icra::documents {

using calc::Money;

// File-currency rows come first, starting with the principal, which is always present;
// foreignCount marks where they end and the lira-labelled rows begin, the split AllocateStatement
// relies on. Every other row appears only when its amount is positive.
StatementRows BuildStatementRows(const calc::AccountFigures& f, const QString& takipTip, const QString& currency,
                                 const QString& liraLabel)
{
    StatementRows s;
    auto add = [&](const char* caption, Money m, const QString& cur, bool always = false) {
        if (always || m.isPositive())
            s.rows.push_back({QString::fromUtf8(caption), m, Money(), Money(), cur});
    };
    add("Faize Esas Alacak", f.Principal, currency, true);
    // For type 4907 the pre-filing row is captioned "Ceza".
    add(takipTip.trimmed().toInt() == 4907 ? "Ceza" : "Takipten Önce Faiz", f.PreFilingInterest, currency);
    add("Takipten Sonra Faiz", f.PostFilingInterest, currency);
    add("Takipten Sonra BSMV", f.PostFilingBsmv, currency);
    add("Gecikme Bedeli", f.LateFee, currency);
    add("Ceza KDV", f.PenaltyVat, currency);
    add("Ç.T.V.", f.CleaningTax, currency);
    add("Ceza Ç.T.V.", f.PenaltyCleaningTax, currency);
    add("Çek Tazminatı", f.ChequeCompensation, currency);
    add("Komisyon", f.Commission, currency);
    add("Cezai Şart", f.PenaltyClause, currency);
    add("İşlemiş BSMV", f.PreFilingBsmv, currency);
    s.foreignCount = int(s.rows.size());
    add("İhtar Masrafı", f.NoticeCost, liraLabel);
    add("Protesto Masrafı", f.ProtestCost, liraLabel);
    // The two attachment rows sit before the lawyer's fee when the attachment preceded filing and
    // at the end otherwise, never in both places.
    if (f.AttachmentBeforeFiling) {
        add("İht.Haciz V.Ücreti", f.AttachmentLawyerFee, liraLabel);
        add("İht.Haciz Masrafı", f.AttachmentCost, liraLabel);
    }
    add("Avukatlık Ücreti", f.LawyerFee, liraLabel);
    add("İlk Masraflar", f.InitialCosts, liraLabel);
    add("Tahsil Harcı", f.CollectionFee, liraLabel);
    add("Masraflar", f.Expenses, liraLabel);
    if (!f.AttachmentBeforeFiling) {
        add("İht.Haciz V.Ücreti", f.AttachmentLawyerFee, liraLabel);
        add("İht.Haciz Masrafı", f.AttachmentCost, liraLabel);
    }
    return s;
}

// Pays `x` over rows [first, last) in order, or from the last row back when `bk84` is set, each
// row taking as much as is left. With amounts 100, 50, 30 and x = 120, forward order pays 100, 20,
// 0; backward order pays 30, 50, 40. Rows whose amount is not positive keep their paid value.
void AllocateOver(std::vector<StatementRow>& rows, size_t first, size_t last, Money x, bool bk84)
{
    Money s;
    auto pay = [&](StatementRow& r) {
        if (!r.amount.isPositive())
            return;
        if (x > s + r.amount) {
            r.paid = r.amount;
            s += r.amount;
        } else {
            // Once x is used up, s equals x and each later row is paid zero.
            r.paid = x - s;
            s = x;
        }
    };
    // `last` is clamped so a count beyond the rows cannot overrun them.
    last = std::min(last, rows.size());
    if (bk84) {
        for (size_t i = last; i > first; --i)
            pay(rows[i - 1]);
    } else {
        for (size_t i = first; i < last; ++i)
            pay(rows[i]);
    }
}

// In a foreign-currency file the file-currency rows share the foreign collections and the lira
// rows the lira collections; otherwise one amount covers all rows.
void AllocateStatement(StatementRows& s, const calc::AccountFigures& f, bool foreign, bool bk84)
{
    auto& rows = s.rows;
    if (foreign) {
        AllocateOver(rows, 0, size_t(s.foreignCount), f.CollectionsForeign, bk84);
        AllocateOver(rows, size_t(s.foreignCount), rows.size(), f.Collections, bk84);
    } else {
        AllocateOver(rows, 0, rows.size(), f.Collections, bk84);
    }
    for (auto& r : rows)
        if (r.amount.isPositive())
            r.remaining = r.amount - r.paid;

    // The principal as the interest computation paid it, collection by
    // collection; what it moves is taken off the paid part of row 2, so the
    // paid parts still add up to what was collected.
    if (f.Collections.isPositive() && !rows.empty() && !rows[0].amount.isZero()) {
        // Example: principal 1000 and collections 500 gave the principal 500 paid and row 2
        // (amount 200) nothing; if the interest computation leaves 700 of the principal, it shows
        // 300 paid, d is -200, and row 2 takes 200, clamped between zero and its amount.
        const Money p0 = rows[0].paid;
        rows[0].remaining = f.RemainingPrincipal;
        rows[0].paid = rows[0].amount - f.RemainingPrincipal;
        if (!rows[0].paid.isZero() && rows.size() > 1) {
            const Money d = rows[0].paid - p0;
            StatementRow& second = rows[1];
            second.paid = std::clamp(second.paid - d, Money(), second.amount);
            second.remaining = second.amount - second.paid;
        }
    }
}

// Lists each distinct positive rate once, in order of first appearance, skipping lines with no
// interest type, and gives "0" when none remains; lines at rates a, b, a give "a / b".
QString PostFilingRateText(const std::vector<calc::FaizRecord>& lines)
{
    QStringList rates;
    for (const calc::FaizRecord& line : lines) {
        if (line.interestType == calc::NoInterestType || !line.rate.isPositive())
            continue;
        const QString rate = line.rate.toGeneral();
        if (!rates.contains(rate))
            rates << rate;
    }
    return rates.isEmpty() ? QStringLiteral("0") : rates.join(QStringLiteral(" / "));
}

int StatementDecimals(const QDate& filingDate)
{
    // Filings before 2005-01-01 print without decimals; a later or invalid date prints two.
    return filingDate.isValid() && filingDate < QDate(2005, 1, 1) ? 0 : 2;
}

// `hesap` may be null; prepare() then computes and owns an account of its own.
StatementDocument::StatementDocument(const DocumentContext& ctx, calc::TFrmHesapla* hesap) : FileDocument(ctx), hesap_(hesap)
{
}

StatementDocument::~StatementDocument() = default;

QString StatementDocument::amount(Money m, int decimals) const
{
    return FormatAmount(m, decimals);
}

void StatementDocument::prepare(const QTextDocument&)
{
    shell::Session& session = ctx_.session;
    // The account computed here is owned by own_ and hesap_ points at it, so later code reads
    // figures through hesap_ in either case.
    if (!hesap_) {
        own_ = std::make_unique<calc::TFrmHesapla>(session);
        own_->setCurrentFile(ctx_.file);
        // The account runs to the statement's date for this computation only.
        const QDate saved = session.CalculationDate;
        // The session date is restored on both the normal and the exception path, so a failed
        // computation does not leave the statement's date in the session.
        session.CalculationDate = ctx_.date;
        try {
            own_->ComputeAccount();
        } catch (...) {
            session.CalculationDate = saved;
            throw;
        }
        session.CalculationDate = saved;
        hesap_ = own_.get();
    }
    // `f` refers to hesap_->figures itself, so it sees the restoration below.
    const calc::AccountFigures& f = hesap_->figures;
    file_ = fileRow(db(), ctx_.file);
    const QString type = file_.text(QStringLiteral("Icra_takiptip"));
    const QString cur = file_.text(QStringLiteral("Icra_parabirimi"));
    const QDate filed = file_.date(QStringLiteral("Icra_takiptarihi"));
    // Any currency other than TL or YTL makes the file foreign.
    foreign_ = cur != QLatin1String("TL") && cur != QLatin1String("YTL");
    decimals_ = StatementDecimals(filed);
    lira_ = calc::LiraLabel(filed);

    // The request builder's texts (the interest footnotes first).
    const calc::AccountFigures kept = hesap_->figures;
    RequestBuildOptions o;
    o.today = ctx_.date;
    o.request48 = false;
    o.withAccountSummary = false;
    o.showCreditorAddress = session.showCreditorAddress;
    texts_ = BuildRequestTexts(*hesap_, o);
    hesap_->figures = kept;

    rows_ = BuildStatementRows(f, type, cur, lira_);
    AllocateStatement(rows_, f, foreign_, file_.flag(QStringLiteral("Icra_bk84")));

    // Loads one list for the file, whose id is the query's only parameter; `known` is false where
    // the amount column is null, and a null date column name leaves every date invalid.
    auto list = [&](const QString& sql, const char* amountColumn, const char* dateColumn, const char* textColumn,
                    const QString& table) {
        std::vector<ListRow> out;
        for (const db::Row& r : db().rows(sql, {ctx_.file}))
            out.push_back({calc::StoredAmount(r.value(QString::fromLatin1(amountColumn)), table,
                                              QString::fromLatin1(amountColumn), ctx_.file),
                           dateColumn ? r.date(QString::fromLatin1(dateColumn)) : QDate(),
                           r.text(QString::fromLatin1(textColumn)),
                           !r.isNull(QString::fromLatin1(amountColumn))});
        return out;
    };
    // Expense rows come from one of two tables, chosen by IsOldUnit on the filing date.
    const QString expenses = calc::IsOldUnit(filed) ? QStringLiteral("icramasraf") : QStringLiteral("icramasrafy");
    expenses_ = list(QStringLiteral("SELECT Masraf_tutar, Masraf_tarih, Masraf_aciklama FROM ") + expenses +
                         QStringLiteral(" WHERE Masraf_sira = ? ORDER BY Masraf_tarih"),
                     "Masraf_tutar", "Masraf_tarih", "Masraf_aciklama", expenses);
    collections_ = list(QStringLiteral("SELECT Tahsil_tutar, Tahsil_tarih, Tahsil_aciklama FROM icratahsily "
                                       "WHERE Tahsil_sira = ? ORDER BY Tahsil_tarih"),
                        "Tahsil_tutar", "Tahsil_tarih", "Tahsil_aciklama", QStringLiteral("icratahsily"));
    initialCosts_ = list(QStringLiteral("SELECT * FROM icrailkmasraf WHERE Ilkmasraf_sira = ?"), "Ilkmasraf_tutar", nullptr,
                         "Ilkmasraf_aciklama", QStringLiteral("icrailkmasraf"));
    // Cursors restart, master_ 1-based and the list cursors 0-based, and the running totals are
    // cleared, so each prepare() begins a fresh merge.
    master_ = 1;
    expense_ = collection_ = initialCost_ = 0;
    expenseTotal_ = collectionTotal_ = Money();
}

// Each group is a name, a test whether another item remains and an advance step. MASTER makes one
// pass per statement row, one for the lira total and, in a foreign file, one for the foreign
// total: five rows in a foreign file give master_ 1 to 7. DETAIL and ALACAKLI add the current item
// to their running total as they advance, so MASRAF_TOPLAM and TAHSIL_TOPLAM include an item only
// after its step.
std::vector<RepeatGroup> StatementDocument::groups()
{
    const size_t n = rows_.rows.size();
    return {
        {QStringLiteral("MASTER"), [this, n] { return master_ <= n + (foreign_ ? 2 : 1); }, [this] { ++master_; }},
        {QStringLiteral("DETAIL"), [this] { return expense_ < expenses_.size(); },
         [this] { expenseTotal_ += expenses_[expense_++].amount; }},
        {QStringLiteral("ALACAKLI"), [this] { return collection_ < collections_.size(); },
         [this] { collectionTotal_ += collections_[collection_++].amount; }},
        {QStringLiteral("EMPTY DETAIL"), [this] { return initialCost_ < initialCosts_.size(); }, [this] { ++initialCost_; }},
    };
}

// Picks the values of the current MASTER pass: a statement row for 1..n, the lira total for n+1
// (lira figures when the file is foreign), the foreign total for n+2, always with two decimals,
// and empty text beyond.
QString StatementDocument::masterCell(const QString& name) const
{
    const size_t n = rows_.rows.size();
    const calc::AccountFigures& f = hesap_->figures;
    QString caption, cur;
    Money a, paid, rest;
    int decimals = decimals_;
    if (master_ >= 1 && master_ <= n) {
        const StatementRow& r = rows_.rows[master_ - 1];
        caption = r.caption;
        a = r.amount;
        paid = r.paid;
        rest = r.remaining;
        cur = r.currency;
    } else if (master_ == n + 1) {
        caption = QStringLiteral("TOPLAM");
        a = foreign_ ? f.GrandTotalTl : f.GrandTotal;
        paid = foreign_ ? f.CollectionsTl : f.Collections;
        rest = foreign_ ? f.BalanceTl : f.Balance;
        cur = lira_;
    } else if (foreign_ && master_ == n + 2) {
        caption = QStringLiteral("TOPLAM (DÖVİZLİ)");
        a = f.GrandTotal;
        paid = f.CollectionsForeign;
        rest = f.Balance;
        cur = file_.text(QStringLiteral("Icra_parabirimi"));
        decimals = 2;
    } else {
        return {};
    }
    if (name == QStringLiteral("ALACAK TİPİ"))
        return caption;
    if (name == QStringLiteral("TAKİP"))
        return amount(a, decimals);
    if (name == QStringLiteral("ÖDEMELER"))
        return amount(paid, decimals);
    if (name == QLatin1String("KALAN"))
        return amount(rest, decimals);
    // Any other name falls through to the currency; resolve() passes only the five master names
    // here.
    return cur;  // "PARA BİRİMİ"
}

// Maps a merge field name to its text at the current position of the repeat groups; list fields
// give empty text once their cursor is past the end, and an unknown name gives empty text.
QString StatementDocument::resolve(const QString& name)
{
    const calc::AccountFigures& f = hesap_->figures;
    auto t = [this](const char* column) { return file_.text(QString::fromLatin1(column)); };
    if (name == QLatin1String("TARIH"))
        return FormatDate(ctx_.date);
    if (name == QLatin1String("muvekkil"))
        return texts_.creditorBlock;
    if (name == QLatin1String("borclu"))
        return texts_.debtorBlock;
    if (name == QLatin1String("asilalacak"))
        return texts_.claimLines;
    if (name == QLatin1String("parametre"))
        return texts_.requestTextWithFootnotes;
    if (name == QStringLiteral("KLASÖR ADI"))
        return t("Icra_klasor");
    if (name == QStringLiteral("İCRA MÜDÜRLÜĞÜ"))
        return t("Icra_mudurluguadi") + QLatin1Char(' ') + t("Icra_mudurlugu") + QLatin1Char('.');
    if (name == QLatin1String("DOSYA YIL"))
        return t("Icra_dosyayil") + QStringLiteral(" / ") + t("Icra_dosyano");
    if (name == QStringLiteral("TAKİP TARİHİ"))
        return FormatDate(file_.date(QStringLiteral("Icra_takiptarihi")));
    if (name == QStringLiteral("TAKİP FAİZ")) {
        const Money own = file_.isNull(QStringLiteral("Icra_faizorani"))
                              ? Money()
                              : calc::StoredAmount(file_.value(QStringLiteral("Icra_faizorani")), QStringLiteral("icra"),
                                                   QStringLiteral("Icra_faizorani"), ctx_.file);
        // The file's own rate when it is positive, otherwise the distinct rates of the claim
        // lines.
        return own.isPositive() ? own.toGeneral() : PostFilingRateText(hesap_->claimLines);
    }
    if (name == QStringLiteral("GÜN"))
        return t("Icra_gun365");
    // A set BK 84 flag is shown as "BK 100"; without it the field stays empty.
    if (name == QLatin1String("Bk 84"))
        return file_.flag(QStringLiteral("Icra_bk84")) ? QStringLiteral("BK 100") : QString();
    if (name == QStringLiteral("GÜNLÜK FAİZ"))
        return FormatAmount(f.DailyInterest, 2) + QLatin1Char(' ') + t("Icra_parabirimi");
    static const QStringList master = {QStringLiteral("ALACAK TİPİ"), QStringLiteral("TAKİP"), QStringLiteral("ÖDEMELER"),
                                       QStringLiteral("KALAN"), QStringLiteral("PARA BİRİMİ")};
    if (master.contains(name))
        return masterCell(name);
    if (name == QLatin1String("MASRAF_TUTAR"))
        return expense_ < expenses_.size() ? FormatAmount(expenses_[expense_].amount, 2) : QString();
    if (name == QStringLiteral("MASRAF_TARİH"))
        return expense_ < expenses_.size() ? FormatDate(expenses_[expense_].date) : QString();
    if (name == QLatin1String("MASRAF_ACIKLAMA"))
        return expense_ < expenses_.size() ? expenses_[expense_].text : QString();
    if (name == QLatin1String("MASRAF_TOPLAM"))
        return FormatAmount(expenseTotal_, 2);
    if (name == QLatin1String("TAHSIL_TUTAR"))
        return collection_ < collections_.size() ? FormatAmount(collections_[collection_].amount, 2) : QString();
    if (name == QStringLiteral("TAHSIL_TARİH"))
        return collection_ < collections_.size() ? FormatDate(collections_[collection_].date) : QString();
    if (name == QLatin1String("TAHSIL_ACIKLAMA"))
        return collection_ < collections_.size() ? collections_[collection_].text : QString();
    if (name == QLatin1String("TAHSIL_TOPLAM"))
        return FormatAmount(collectionTotal_, 2);
    if (name == QLatin1String("HARCADI"))
        return initialCost_ < initialCosts_.size() ? initialCosts_[initialCost_].text : QString();
    // An initial cost without a stored amount prints nothing rather than zero.
    if (name == QLatin1String("HARCTUTAR"))
        return initialCost_ < initialCosts_.size() && initialCosts_[initialCost_].known
                   ? FormatAmount(initialCosts_[initialCost_].amount, 2)
                   : QString();
    if (name == QLatin1String("HARCTOP"))
    {
        // The total comes from the computed account; " (eksik)" is appended when any initial cost
        // has no stored amount.
        const bool incomplete = std::any_of(initialCosts_.begin(), initialCosts_.end(),
                                            [](const ListRow& r) { return !r.known; });
        return FormatAmount(f.InitialCosts, 2) + (incomplete ? QStringLiteral(" (eksik)") : QString());
    }
    return {};
}

void StatementDocument::finish(QTextDocument& merged)
{
    // Passes whether the file is foreign and whether the account's filing total is positive, both
    // from the figures the statement was built on.
    ApplyLayoutMarkers(merged, false, foreign_, hesap_->figures.FilingTotal.isPositive());
}

}  // namespace icra::documents
