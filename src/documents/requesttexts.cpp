/*
 * Turns one file's database rows and computed figures into the texts and named field values that
 * fill its request and order documents. BuildRequestTexts reads the file once into FileFacts,
 * builds interest footnotes from the recorded rate periods, then the creditor and debtor blocks,
 * then the claim lines (the per-creditor tip05301 path or the plain path), then the office's
 * request text, and last copies all of these into the fields map. InterestFootnotes numbers each
 * footnote when a marker first asks for it, so the claim lines must be built before the request
 * text reads the footnote text. The TFrmHesapla overload first recomputes the interest to filing
 * to collect those rate periods, then fills in ">@faiz2<" and the optional account summary and
 * bank fields. The public helpers format court and office names, the genitive ending, and per-type
 * tables.
 */
#include "documents/requesttexts.h"

#include "calc/dates.h"
#include "calc/filekind.h"
#include "calc/valuenotices.h"
#include "calc/storedamount.h"
#include "calc/tfrmhesapla.h"
#include "documents/valueformats.h"
#include "schema/database.h"
#include "shell/messages.h"
#include "shell/session.h"

#include <QLocale>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace icra::documents {

using calc::Money;

namespace {

// Types whose claim lines come from the tip05301 table, grouped per creditor; IsTip05301Family
// compares the trimmed type against this list.
const QStringList Tip05301Family = {"05301", "05401", "05501", "05601", "05602", "15101", "04999", "05199", "15201"};
// The family without "05601" and "05602". CreditorDetailMode also needs five or more creditors in
// tip05301 before these types switch to detail mode.
const QStringList DetailModeTypes = {"05301", "05401", "05501", "15101", "04999", "05199", "15201"};

// Drops only trailing whitespace, so leading tabs survive: "\tabc  \n" gives "\tabc".
QString rtrim(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// A NULL column yields an empty QString rather than whatever toString would give for a null value.
QString rawText(const db::Row& r, const QString& column)
{
    return r.isNull(column) ? QString() : r.value(column).toString();
}

// Reads a stored amount as Money through calc::StoredAmount, passing the table, column and file
// along with the raw value.
Money amountOf(const db::Row& r, const QString& column, const QString& table, qint64 file)
{
    return calc::StoredAmount(r.value(column), table, column, file);
}

// Everything the builders share about the file.
struct FileFacts {
    // Filled once by readFacts and passed as const to every builder; it keeps a reference to the
    // database, which must outlive it.
    explicit FileFacts(db::Database& d) : db(d) {}
    db::Database& db;
    qint64 file = 0;
    db::Row row;
    QString type;
    QString cur;
    QString currencyName;
    bool foreign = false;
    // Overwritten by readFacts with AmountDecimals for the currency and filing date.
    int decimals = 2;
    QDate filed;
    QString liraWord;  // TL or YTL by the filing date
    Money rate;        // Icra_dovizkuru

    // Each amount in the texts goes through here, so all of them use the file's decimals.
    QString amount(Money m) const { return FormatAmount(m, decimals); }
    // Foreign amounts shown in lira are rate × amount: with a rate of 30, 100 units become 3000.
    Money converted(Money m) const { return rate * m; }
};

// --- creditors -------------------------------------------------------------

const QString LawyerJoin = QStringLiteral(
    " FROM avukat, icradavacivekil WHERE Avukat_sira = Icradavacivekil_avukatsira "
    "AND Icradavacivekil_kartsira = ? AND Icradavacivekil_davacisira = ? ORDER BY Avukat_sira");

// Creditors of the file, ordered by Muvekkil_sira. This order sets their numbering, and it decides
// whose lawyers creditorBlock lists.
std::vector<db::Row> creditorRows(const FileFacts& f)
{
    return f.db.rows(QStringLiteral(
                         "SELECT Muvekkil_sira, Muvekkil_adi, Muvekkil_vekili, Muvekkil_adresi, Muvekkil_il, Muvekkil_ilce, "
                         "Muvekkil_verginosu, Muvekkil_tckimlikno, Muvekkil_kurum, Muvekkil_IbanSubeAdi, Muvekkil_IbanHesapNo "
                         "FROM muvekkil, icradavaci WHERE Icradavaci_kartsira = ? AND Icradavaci_davacisira = Muvekkil_sira "
                         "ORDER BY Muvekkil_sira"),
                     {f.file});
}

// Builds the creditor party text. Each creditor gets a name line with an identity number, an
// optional IBAN line and an optional address line. The first creditor's lawyers follow on one
// line, and the office address and phone always close the block.
QString creditorBlock(const FileFacts& f, bool request48, bool showAddress)
{
    const auto creditors = creditorRows(f);
    QString s;
    int position = 0;
    for (const db::Row& c : creditors) {
        ++position;
        // Numbers appear only with two or more creditors, written "1-Name" with no space, unlike
        // the debtors' "1- ".
        if (creditors.size() > 1)
            s += QString::number(position) + QLatin1Char('-');
        // Every creditor with its identity number and address, lawyer or not.
        s += c.text("Muvekkil_adi");
        // An institution shows its tax number and a person their TC number. When the matching
        // number is empty, nothing is added, even if the other number is filled.
        if (c.flag("Muvekkil_kurum") && !c.text("Muvekkil_verginosu").isEmpty())
            s += QStringLiteral("   (Vergi Kimlik No: ") + c.text("Muvekkil_verginosu") + QLatin1Char(')');
        else if (!c.flag("Muvekkil_kurum") && !c.text("Muvekkil_tckimlikno").isEmpty())
            s += QStringLiteral("   (TC Kimlik No: ") + c.text("Muvekkil_tckimlikno") + QLatin1Char(')');
        s += QLatin1Char('\n');
        // IBAN lines appear only when the request48 option is set.
        if (request48 && !c.text("Muvekkil_IbanHesapNo").isEmpty())
            s += QStringLiteral("IBAN NO: ") + c.text("Muvekkil_IbanHesapNo") + QLatin1Char(' ') +
                 c.text("Muvekkil_IbanSubeAdi") + QStringLiteral(" \n");
        if (showAddress && !c.text("Muvekkil_adresi").isEmpty())
            s += c.text("Muvekkil_adresi") + QLatin1Char(' ') + c.text("Muvekkil_ilce") + QLatin1Char(' ') +
                 c.text("Muvekkil_il") + QLatin1Char('\n');
    }
    // Lawyers are looked up only for the first creditor in Muvekkil_sira order; other creditors'
    // lawyers never appear.
    if (!creditors.empty()) {
        const auto lawyers = f.db.rows(QStringLiteral("SELECT Avukat_adi, Avukat_tip, Avukat_tckimlikno, Avukat_vergino, "
                                                      "Avukat_IbanSubeAdi, Avukat_IbanHesapNo") +
                                           LawyerJoin,
                                       {f.file, creditors.front().integer("Muvekkil_sira")});
        if (!lawyers.empty()) {
            s += QStringLiteral("Vekili ");
            for (const db::Row& l : lawyers) {
                s += QStringLiteral("Av. ") + l.text("Avukat_adi");
                // An identity number is written only when Avukat_tip is NULL or empty.
                if (l.isNull("Avukat_tip") || l.text("Avukat_tip").isEmpty()) {
                    const QString tc = l.text("Avukat_tckimlikno");
                    // A plain string comparison: "12345" sorts after "0" and gives the TC form,
                    // while an empty number or "0" falls to the tax-number form.
                    if (tc > QLatin1String("0"))
                        s += QStringLiteral(" (TC Kimlik No: ") + tc + QLatin1Char(')');
                    else
                        s += QStringLiteral(" (Vergi Kimlik No: ") + l.text("Avukat_vergino") + QLatin1Char(')');
                }
                if (request48 && !l.text("Avukat_IbanHesapNo").isEmpty())
                    s += QStringLiteral("\nIBAN NO: ") + l.text("Avukat_IbanHesapNo") + QLatin1Char(' ') +
                         l.text("Avukat_IbanSubeAdi") + QLatin1Char(' ');
                // Each lawyer ends in " - ", and the chop(3) after the loop removes the last one,
                // so two lawyers read "Av. A ... - Av. B ...".
                s += QStringLiteral(" - ");
            }
            s.chop(3);
        }
    }
    // The first row of buro supplies the closing address line. It is added even when the file has
    // no creditors.
    const db::Row office = f.db.first(QStringLiteral("SELECT * FROM buro"));
    auto o = [&](const char* column) { return rawText(office, QLatin1String(column)).trimmed(); };
    // Address, district, city, then three spaces and the phone, each trimmed. The line starts with
    // a newline so it never joins the last creditor or lawyer line.
    s += QLatin1Char('\n') + o("Buro_adres") + QLatin1Char(' ') + o("Buro_ilce") + QLatin1Char(' ') + o("Buro_il") +
         QStringLiteral("   ") + o("Buro_tel");
    return s;
}

// --- debtors ---------------------------------------------------------------

QString debtorBlock(const FileFacts& f)
{
    // Debtors of the file, ordered by Borclu_sira, with their addresses and their own lawyer's
    // details.
    const auto debtors = f.db.rows(
        QStringLiteral("SELECT Borclu_adi, Borclu_tckimlikno, Borclu_vekiliadi, Borclu_vekiliadres, Borclu_vekilil, "
                       "Borclu_vekililce, Borclu_vekilitel, Borclu_adres, Borclu_ilce, Borclu_il FROM borclu, icradavali "
                       "WHERE Icradavali_kartsira = ? AND Icradavali_davalisira = Borclu_sira ORDER BY Borclu_sira"),
        {f.file});
    QString s;
    int position = 0;
    for (const db::Row& d : debtors) {
        ++position;
        // With two or more debtors each is numbered "1- ", "2- ", and so on.
        if (debtors.size() > 1)
            s += QString::number(position) + QStringLiteral("- ");
        s += d.text("Borclu_adi");
        if (!d.text("Borclu_tckimlikno").isEmpty())
            s += QStringLiteral("   (TC Kimlik No: ") + d.text("Borclu_tckimlikno") + QLatin1Char(')');
        s += QLatin1Char('\n');
        // The address line is written only when Borclu_adres is set. The district is followed by
        // '/' and the city is left out when empty, e.g. "Street X Çankaya/Ankara".
        if (!d.text("Borclu_adres").isEmpty()) {
            s += d.text("Borclu_adres") + QLatin1Char(' ');
            if (!d.text("Borclu_ilce").isEmpty())
                s += d.text("Borclu_ilce") + QLatin1Char('/');
            if (!d.text("Borclu_il").isEmpty())
                s += d.text("Borclu_il");
            s += QLatin1Char('\n');
        }
        // A debtor's lawyer adds a name line, then address and phone lines only when those are
        // filled.
        if (!d.text("Borclu_vekiliadi").isEmpty()) {
            s += QStringLiteral("Vekili Av. ") + d.text("Borclu_vekiliadi") + QLatin1Char('\n');
            if (!d.text("Borclu_vekiliadres").isEmpty())
                s += d.text("Borclu_vekiliadres") + QLatin1Char(' ') + d.text("Borclu_vekililce") + QLatin1Char(' ') +
                     d.text("Borclu_vekilil") + QLatin1Char('\n');
            if (!d.text("Borclu_vekilitel").isEmpty())
                s += d.text("Borclu_vekilitel") + QLatin1Char('\n');
        }
    }
    // Every debtor section ends in '\n', so the chop removes only the block's final newline; with
    // no debtors the text stays empty.
    if (!s.isEmpty())
        s.chop(1);
    return s;
}

// --- claim lines outside the tip05301 family ------------------------------

// The claim tables whose interest types the listing marks.
QStringList interestTypeTables(const QString& type)
{
    // Names the claim tables whose Tip_faiztip values get footnote markers after the pre-filing
    // interest line. Types not listed here return no tables, and so get no markers.
    if (type == QLatin1String("05201") || type == QLatin1String("15301") || type == QLatin1String("16301"))
        return {"tip16301", "tip16302"};
    if (type == QLatin1String("05101") || type == QLatin1String("05102"))
        return {"tip04904"};
    if (type == QLatin1String("05001"))
        return {"tip04905"};
    // These types keep their claims in a table named "tip" plus the type, e.g. "tip04901".
    static const QStringList own = {"04901", "04902", "04903", "04904", "04905", "04907", "04908"};
    if (own.contains(type))
        return {QStringLiteral("tip") + type};
    return {};
}

// Builds the claim lines for types outside the tip05301 family from the computed AccountFigures,
// one tab-separated amount and label per line. For foreign currencies the lira value comes first
// and the original amount follows in parentheses.
void claimLinesPlain(const FileFacts& f, const calc::AccountFigures& fig, InterestFootnotes& notes, RequestTexts& out)
{
    QString& s = out.claimLines;
    const QString lira = QLatin1Char(' ') + f.liraWord;
    // Foreign: converted lira amount, the label, then "(original currencyName karşılığı)".
    // Domestic: the amount in the file's currency code and the label.
    auto convertedLine = [&](Money m, const QString& label) {
        if (f.foreign)
            s += QLatin1Char('\t') + f.amount(f.converted(m)) + lira + QLatin1Char('\t') + label + QStringLiteral(" (") +
                 f.amount(m) + QLatin1Char(' ') + f.currencyName + QStringLiteral(" karşılığı)") + QLatin1Char('\n');
        else
            s += QLatin1Char('\t') + f.amount(m) + QLatin1Char(' ') + f.cur + QLatin1Char('\t') + label + QLatin1Char('\n');
    };
    // Lines for zero or negative figures are left out entirely.
    auto plainLine = [&](Money m, const QString& unit, const QString& label) {
        if (m.isPositive())
            s += QLatin1Char('\t') + f.amount(m) + unit + QLatin1Char('\t') + label + QLatin1Char('\n');
    };

    if (fig.Principal.isPositive())
        convertedLine(fig.Principal, QStringLiteral("Asıl Alacak"));
    // The pre-filing interest line is always written, even at zero, and without a newline, so the
    // footnote markers below land on the same line.
    if (f.foreign)
        s += QLatin1Char('\t') + f.amount(f.converted(fig.PreFilingInterest)) + lira + QStringLiteral("\tİşlemiş Faizi (") +
             f.amount(fig.PreFilingInterest) + QLatin1Char(' ') + f.currencyName + QStringLiteral(" karşılığı)");
    else
        s += QLatin1Char('\t') + f.amount(fig.PreFilingInterest) + QLatin1Char(' ') + f.cur + QLatin1Char('\t') +
             (f.type == QLatin1String("04907") ? QStringLiteral("Ceza") : QStringLiteral("İşlemiş Faizi"));
    // The set drops duplicate interest types and sorts them ascending, so markers appear in type
    // order. The nullopt start matches the first footnote entry of that type, whatever its start.
    std::set<int> used;
    for (const QString& table : interestTypeTables(f.type))
        for (const db::Row& r : f.db.rows(QStringLiteral("SELECT Tip_faiztip FROM ") + table +
                                              QStringLiteral(" WHERE Tip_sira = ? AND Tip_faiztip IS NOT NULL"),
                                          {f.file}))
            used.insert(int(r.integer("Tip_faiztip")));
    for (int t : used)
        s += notes.marker(t, std::nullopt);
    s += QLatin1Char('\n');

    const QString unit = QLatin1Char(' ') + f.cur;
    // These figures are shown in the file's currency code and are never converted.
    plainLine(fig.LateFee, unit, QStringLiteral("Gecikme Bedeli"));
    plainLine(fig.PenaltyVat, unit, QStringLiteral("Ceza KDV"));
    plainLine(fig.CleaningTax, unit, QStringLiteral("Ç.T.V."));
    plainLine(fig.PenaltyCleaningTax, unit, QStringLiteral("Ceza Ç.T.V."));
    plainLine(fig.PreFilingBsmv, unit, QStringLiteral("İşlemiş B.S.M.V"));
    if (fig.Commission.isPositive())
        convertedLine(fig.Commission, QStringLiteral("Komisyon"));
    if (fig.ChequeCompensation.isPositive()) {
        if (f.foreign)
            s += QLatin1Char('\t') + f.amount(f.converted(fig.ChequeCompensation)) + lira + QStringLiteral("\tÇek Tazminatı(") +
                 f.amount(fig.ChequeCompensation) + QLatin1Char(' ') + f.currencyName + QStringLiteral(")\n");
        else
            plainLine(fig.ChequeCompensation, unit, QStringLiteral("Çek Tazminatı"));
    }
    // The penalty clause uses the currency's display name, while the next lines use the lira word
    // chosen by the filing date.
    plainLine(fig.PenaltyClause, QLatin1Char(' ') + f.currencyName, QStringLiteral("Cezai Şart"));
    plainLine(fig.ProtestCost, lira, QStringLiteral("Protesto Masrafı"));
    plainLine(fig.NoticeCost, lira, QStringLiteral("İhtar Masrafı"));
    // Attachment lines appear only when the attachment came before filing and at least one of its
    // two amounts is positive. A blank line separates them from the claims.
    if ((fig.AttachmentLawyerFee.isPositive() || fig.AttachmentCost.isPositive()) && fig.AttachmentBeforeFiling) {
        s += QStringLiteral("\n\n");
        plainLine(fig.AttachmentLawyerFee, lira, QStringLiteral("İhtiyati Haciz V.Ücreti"));
        plainLine(fig.AttachmentCost, lira, QStringLiteral("İhtiyati Haciz Masrafı"));
    }
    // The plain path always ends both the claim lines and the creditor totals with the combine
    // marker, whatever the line count.
    s += QStringLiteral(">@combine_faiz<");
    out.creditorTotals = QStringLiteral(">@combine_faiz<");
}

// --- claim lines of the tip05301 family ------------------------------------

void claimLinesFamily(const FileFacts& f, bool showInterestDetail, InterestFootnotes& notes, RequestTexts& out)
{
    // Passed to amountOf as the table the stored amounts come from.
    const QString table = QStringLiteral("tip05301");
    // Creditor number to name. If one creditor appears twice in the join, the later row's name is
    // kept.
    std::map<qint64, QString> names;
    const auto creditors = f.db.rows(QStringLiteral("SELECT Muvekkil_adi, Muvekkil_sira FROM muvekkil, icradavaci "
                                                    "WHERE Icradavaci_kartsira = ? AND Icradavaci_davacisira = Muvekkil_sira"),
                                     {f.file});
    for (const db::Row& c : creditors)
        names[c.integer("Muvekkil_sira")] = c.text("Muvekkil_adi");
    // Names and separate TOPLAM lines are written only for files with two or more creditors.
    const bool several = creditors.size() > 1;

    // Totals and interest per creditor, type and start; claims per type too.
    struct Claim {
        qint64 creditor;
        int type;
        qint64 start;
        int claimType;
        QString claimName;
        Money amount;
    };
    using GroupKey = std::tuple<qint64, int, qint64>;
    // Per creditor, the sum of claim plus interest over rows that have both amounts. A creditor
    // with no such row still gets a zero entry through try_emplace, so its total is still printed.
    std::map<qint64, Money> totals;
    // Interest summed per creditor, interest type and start. Rows without a creditor or type count
    // under -1, and rows without a start under 0.
    std::map<GroupKey, Money> interest;
    std::map<std::tuple<qint64, int, qint64, int>, Claim> claims;
    const auto rows = f.db.rows(
        QStringLiteral("SELECT Tip_alacakliadi, Tip_faiztip, Tip_fbt, Tip_alacaktip, Tip_alacak, Tip_faiz, Alacaktip_adi "
                       "FROM tip05301 LEFT JOIN alacaktip ON Tip_alacaktip = Alacaktip_no WHERE Tip_sira = ? ORDER BY Tip_num"),
        {f.file});
    for (const db::Row& r : rows) {
        const qint64 creditor = r.isNull("Tip_alacakliadi") ? -1 : r.integer("Tip_alacakliadi");
        const int type = r.isNull("Tip_faiztip") ? -1 : int(r.integer("Tip_faiztip"));
        // Starts are compared as day numbers, so two rows on the same date fall into one group.
        const qint64 start = r.isNull("Tip_fbt") ? 0 : calc::DayNumber(r.date("Tip_fbt"));
        const bool hasClaim = !r.isNull("Tip_alacak");
        const bool hasInterest = !r.isNull("Tip_faiz");
        const Money claim = hasClaim ? amountOf(r, "Tip_alacak", table, f.file) : Money();
        const Money faiz = hasInterest ? amountOf(r, "Tip_faiz", table, f.file) : Money();
        // A sum over the rows with both amounts, as the database adds them.
        if (!r.isNull("Tip_alacakliadi") && hasClaim && hasInterest)
            totals[creditor] += claim + faiz;
        else if (!r.isNull("Tip_alacakliadi"))
            totals.try_emplace(creditor);
        // Interest is added for every row, including rows whose claim type is then skipped below.
        interest[{creditor, type, start}] += faiz;
        // A claim-type number with no name in alacaktip is left out of the claim lines, as an
        // inner join would leave it out.
        if (r.isNull("Alacaktip_adi") && !r.isNull("Tip_alacaktip"))
            continue;  // no claim type of that number: the join drops the row
        if (r.isNull("Tip_alacaktip"))
            continue;
        const int claimType = int(r.integer("Tip_alacaktip"));
        // Rows with the same four-part key add their claims into one line. The name comes from the
        // first row of that key.
        auto [it, added] = claims.try_emplace({creditor, type, start, claimType},
                                              Claim{creditor, type, start, claimType, r.text("Alacaktip_adi"), Money()});
        (void)added;
        it->second.amount += claim;
    }

    QString& s = out.claimLines;
    QString& totalsText = out.creditorTotals;
    const QString unit = QLatin1Char(' ') + f.cur;
    // Starts at the number of claim lines, and each interest line written adds one. It decides the
    // marker below.
    int lineCount = 0;
    // Writes a group's summed interest with its footnote marker. With showInterestDetail off,
    // start 1 is passed, which matches only footnotes whose item start was invalid, since
    // FootnoteDayNumber gives 1 for those.
    auto interestLine = [&](const GroupKey& g, bool lineBreak) {
        const auto it = interest.find(g);
        if (it == interest.end())
            return;
        ++lineCount;
        const qint64 start = std::get<2>(g);
        s += QLatin1Char('\t') + f.amount(it->second) + unit + QStringLiteral("\tİşlemiş Faizi") +
             notes.marker(std::get<1>(g), showInterestDetail ? start : 1);
        if (lineBreak)
            s += QLatin1Char('\n');
    };
    // Unknown creditors, such as the -1 used for a missing one, get an empty name.
    auto nameOf = [&](qint64 creditor) {
        const auto it = names.find(creditor);
        return it == names.end() ? QString() : it->second;
    };
    // Always appends "name\n\tamount unit\n" to the totals text. withHeading also writes a TOPLAM
    // line into the claim lines.
    auto creditorTotal = [&](qint64 creditor, bool withHeading) {
        const auto it = totals.find(creditor);
        if (it == totals.end())
            return;
        if (withHeading)
            s += QLatin1Char('\t') + f.amount(it->second) + unit + QStringLiteral("\tTOPLAM\n");
        totalsText += nameOf(creditor) + QStringLiteral("\n\t") + f.amount(it->second) + unit + QLatin1Char('\n');
    };

    // In the order of creditor, type and start (the claim type breaks ties).
    std::vector<Claim> ordered;
    // The map's key order sorts the lines by creditor, interest type, start, then claim type.
    for (const auto& [key, c] : claims)
        ordered.push_back(c);
    lineCount = int(ordered.size());
    if (!ordered.empty()) {
        GroupKey current{ordered.front().creditor, ordered.front().type, ordered.front().start};
        // Only the first creditor's name is written here. Later names are written when the
        // creditor changes.
        if (several)
            s += nameOf(ordered.front().creditor) + QLatin1Char('\n');
        for (const Claim& c : ordered) {
            const GroupKey g{c.creditor, c.type, c.start};
            // When the creditor changes, the previous group's interest line and TOPLAM line close
            // that creditor before the next creditor's name.
            if (c.creditor != std::get<0>(current)) {
                interestLine(current, true);
                creditorTotal(std::get<0>(current), true);
                s += nameOf(c.creditor) + QLatin1Char('\n');
                current = g;
            } else if (g != current) {
                interestLine(current, true);
                current = g;
            }
            s += QLatin1Char('\t') + f.amount(c.amount) + unit + QLatin1Char('\t') + c.claimName + QLatin1Char('\n');
        }
        // The last group's interest line has no trailing newline. Its TOPLAM line follows only
        // with several creditors, but creditorTotal still records the total.
        interestLine(current, false);
        const auto it = totals.find(std::get<0>(current));
        if (several && it != totals.end())
            s += QStringLiteral("\n\t") + f.amount(it->second) + unit + QStringLiteral("\tTOPLAM");
        creditorTotal(std::get<0>(current), false);
    }
    out.claimLineCount = lineCount;
    // Ten or fewer lines give ">@combine_faiz<" and eleven or more give ">@split_faiz<". For
    // example, six claims and four interest lines (10) combine, while one more line splits.
    const QString marker = lineCount < 11 ? QStringLiteral(">@combine_faiz<") : QStringLiteral(">@split_faiz<");
    s += marker;
    totalsText += marker;
}

// --- the office's texts ----------------------------------------------------

void requestTexts(const FileFacts& f, const calc::AccountFigures& fig, RequestTexts& out)
{
    // The first parametretalep row by Parametretalep_sira supplies the office's sentence.
    const db::Row p = f.db.first(QStringLiteral("SELECT * FROM parametretalep ORDER BY Parametretalep_sira"));
    QString s;
    const QString lira = QLatin1Char(' ') + f.liraWord;
    // A separator line and the lira total open the text only when the filing total in lira is
    // positive.
    if (fig.FilingTotalTl.isPositive())
        s += QStringLiteral("\t-------------------------- \n\t") + f.amount(fig.FilingTotalTl) + lira;
    // The office's sentence begins below the total, never beside it.
    const QString after = s.isEmpty() ? QStringLiteral("\t") : QStringLiteral("\n");
    // Foreign files always take the aciklamaxx sentence. Domestic files take aciklama only when
    // the filing total is positive, and otherwise add nothing.
    if (f.foreign)
        s += after + rtrim(rawText(p, "Parametretalep_aciklamaxx")) + QLatin1Char('\n');
    else if (fig.FilingTotal.isPositive())
        s += after + rtrim(rawText(p, "Parametretalep_aciklama")) + QLatin1Char('\n');
    // The exchange rate is shown with four decimals, apart from the file's own decimals.
    if (f.foreign)
        s += QStringLiteral("Kur : ") + FormatAmount(f.rate, 4) + lira + QLatin1Char('\n');
    out.requestText = s;
    // footnotes.text() holds only the footnotes already marked in the claim lines, so this must
    // run after those lines are built.
    out.requestTextWithFootnotes = s + out.footnotes.text();
}

// --- the single values -----------------------------------------------------

QString judgmentText(const FileFacts& f)
{
    // Builds the judgment or attachment sentence that names the ruling the request rests on. It
    // stays empty when neither applies.
    QString s;
    const db::Row attachment = f.db.first(QStringLiteral("SELECT * FROM icraihtiyati WHERE Ihtiyati_sira = ?"), {f.file});
    // An empty record means the file has no icraihtiyati row.
    const bool hasAttachment = !attachment.record().isEmpty();
    // Only these types take a judgment sentence from icrailam.
    static const QStringList judged = {"05301", "05401", "05501", "15101"};
    if (judged.contains(f.type)) {
        const db::Row i = f.db.first(QStringLiteral("SELECT * FROM icrailam WHERE Ilam_sira = ?"), {f.file});
        if (!i.record().isEmpty()) {
            const QString date = FormatDate(i.date("Ilam_karartarihi"));
            // Ilam_tip "3" chooses the form with only the decision year and number. CourtNameText
            // is then not asked to add " Mahkemesi".
            const bool court = i.text("Ilam_tip") != QLatin1String("3");
            const QString issuer = CourtNameText(i.text("Ilam_mahkemeilce"), QString(), i.text("Ilam_mahkemeadi"), court);
            if (court)
                s = WithGenitive(issuer) + QLatin1Char(' ') + date +
                    QStringLiteral(" gün, ") + i.text("Ilam_esasyil") + QLatin1Char('/') + i.text("Ilam_esasno") +
                    QStringLiteral(" E. ve ") + i.text("Ilam_kararyil") + QLatin1Char('/') + i.text("Ilam_kararno") +
                    QStringLiteral(" K. sayılı ilamı");
            else
                s = WithGenitive(issuer) + QLatin1Char(' ') + date +
                    QStringLiteral(" gün ve ") + i.text("Ilam_kararyil") + QLatin1Char('/') + i.text("Ilam_kararno") +
                    QStringLiteral(" sayılı kararı");
        }
        // With an attachment, " gereğince" is appended even when no icrailam row was found.
        if (hasAttachment)
            s += QStringLiteral(" gereğince");
    }
    if (hasAttachment) {
        const QDate decided = attachment.date("Ihtiyati_karartarihi");
        // An attachment decided on or before the filing date replaces the whole text, judgment
        // included. A later or missing date leaves the text unchanged.
        if (decided.isValid() && f.filed.isValid() && decided <= f.filed)
            s = WithGenitive(CourtNameText(attachment.text("Ihtiyati_mahkemeilce"), attachment.text("Ihtiyati_mahkemeno"),
                                           attachment.text("Ihtiyati_mahkemeadi"), true)) +
                QLatin1Char(' ') + FormatDate(decided) + QStringLiteral(" gün, ") + attachment.text("Ihtiyati_esasno") +
                QStringLiteral(" E. ve ") + attachment.text("Ihtiyati_kararno") +
                QStringLiteral(" K. sayılı ihtiyati haciz kararı");
    }
    return s;
}

// Builds the debt-reason lines from the type's own claim table, one line per row in Tip_num order.
// Types not handled here give an empty text.
QString debtReason(const FileFacts& f)
{
    const QString t = f.type;
    // Amount and unit of a claim row.
    auto amountAndName = [&](const db::Row& r, const QString& table) {
        // YTL files show a non-blank Tip_alacak2 in TL and otherwise Tip_alacak in YTL. Every
        // other currency shows Tip_alacak with its display name.
        if (f.cur == QLatin1String("YTL")) {
            if (!r.isNull("Tip_alacak2") && !r.value("Tip_alacak2").toString().trimmed().isEmpty())
                return f.amount(amountOf(r, "Tip_alacak2", table, f.file)) + QStringLiteral(" TL");
            return f.amount(amountOf(r, "Tip_alacak", table, f.file)) + QLatin1Char(' ') + f.cur;
        }
        return f.amount(amountOf(r, "Tip_alacak", table, f.file)) + QLatin1Char(' ') + f.currencyName;
    };
    // positiveOnly adds "Tip_alacak > 0", so zero or negative rows are left out of the bono and
    // cheque lists.
    auto claimRows = [&](const QString& table, bool positiveOnly) {
        return f.db.rows(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE Tip_sira = ?") +
                             (positiveOnly ? QStringLiteral(" AND Tip_alacak > 0") : QString()) + QStringLiteral(" ORDER BY Tip_num"),
                         {f.file});
    };
    QString s;
    if (t == QLatin1String("04901")) {
        for (const db::Row& r : claimRows("tip04901", false))
            s += QLatin1Char('\t') + amountAndName(r, "tip04901") + QStringLiteral(" bedelli \t") + FormatDate(r.date("Tip_fbt")) +
                 QStringLiteral(" vadeli bono\n");
    } else if (t == QLatin1String("04902")) {
        for (const db::Row& r : claimRows("tip04902", false))
            s += QLatin1Char('\t') + amountAndName(r, "tip04902") + QLatin1Char('\t') + FormatDate(r.date("Tip_fbt")) +
                 QStringLiteral(" vadeli fatura\n");
    } else if (t == QLatin1String("04903")) {
        // A contract file shows the contract text stored for it.
        const db::Row r = f.db.first(QStringLiteral("SELECT * FROM icrasozlesme WHERE Sozlesme_sira = ?"), {f.file});
        if (!r.record().isEmpty())
            s = r.text("Sozlesme_metin") + QLatin1Char('\n');
    } else if (t == QLatin1String("04904")) {
        // Rent: start date and term, with the amount only when it is positive.
        const db::Row r = f.db.first(QStringLiteral("SELECT * FROM icrakira WHERE Kira_sira = ?"), {f.file});
        if (!r.record().isEmpty()) {
            s = FormatDate(r.date("Kira_baslangictarihi")) + QStringLiteral(" Başlangıç Tarihli ve ") + r.text("Kira_suresi") +
                QStringLiteral(" Süreli Yazılı Kira Sözleşmesi ");
            const Money m = amountOf(r, "Kira_meblag", "icrakira", f.file);
            if (m.isPositive())
                s += QLatin1Char(' ') + f.amount(m) + QLatin1Char(' ') + f.currencyName;
            s += QLatin1Char('\n');
        }
    } else if (t == QLatin1String("04905")) {
        for (const db::Row& r : claimRows("tip04905", false))
            s += QLatin1Char('\t') + amountAndName(r, "tip04905") + QLatin1Char('\t') + FormatDate(r.date("Tip_fbt")) +
                 QLatin1Char(' ') + r.text("Tip_aciklama") + QLatin1Char('\n');
    } else if (t == QLatin1String("04907")) {
        for (const db::Row& r : claimRows("tip04907", false))
            s += QLatin1Char('\t') + amountAndName(r, "tip04907") + QStringLiteral("\t Su tüketim bedeli\n");
    } else if (t == QLatin1String("04908")) {
        for (const db::Row& r : claimRows("tip04908", false))
            s += rawText(r, "Tip_telno") + QStringLiteral(" nolu telefon aboneliği nedeniyle borclu.\n");
    } else if (t == QLatin1String("05201") || t == QLatin1String("15301") || t == QLatin1String("16301")) {
        // These three types list bonds from tip16301 by due date, then cheques from tip16302 by
        // issue date.
        for (const db::Row& r : claimRows("tip16301", true))
            s += QLatin1Char('\t') + amountAndName(r, "tip16301") + QStringLiteral(" bedelli \t") + FormatDate(r.date("Tip_fbt")) +
                 QStringLiteral(" vadeli bono\n");
        for (const db::Row& r : claimRows("tip16302", true))
            s += QLatin1Char('\t') + amountAndName(r, "tip16302") + QStringLiteral(" bedelli \t") +
                 FormatDate(r.date("Tip_keside")) + QStringLiteral(" keşide tarihli çek\n");
    }
    return s;
}

// Fills the named field values. It copies the blocks and texts already in `out`, so
// BuildRequestTexts calls it last.
void singleValues(const FileFacts& f, const RequestBuildOptions& o, RequestTexts& out)
{
    const db::Row& r = f.row;
    const QString t = f.type;
    QMap<QString, QString>& v = out.fields;
    v["icramud"] = OfficeNameText(r.text("Icra_mudurluguadi"), r.text("Icra_mudurlugu"));
    v["dosyano"] = r.text("Icra_dosyayil") + QStringLiteral(" / ") + r.text("Icra_dosyano");
    v["foyyilno"] = r.text("Icra_foyyil") + QLatin1Char('/') + r.text("Icra_foyno");
    v["takiptarih"] = FormatDate(f.filed);
    v["buguntarih"] = FormatDate(o.today);
    // In creditor detail mode the page carries a note that the per-creditor claim items are listed
    // on the back side.
    v["arkayuz"] = o.creditorDetailMode ? QStringLiteral("\nTakip kalemleri arka yüzde her bir alacaklı için ayrı ayrı kayıtlı")
                                        : QString();
    v["muvekkil"] = out.creditorBlock;
    v["borclu"] = out.debtorBlock;
    // Detail mode shows only the per-creditor totals here. asilalacak2 always holds the full claim
    // lines for the detail page.
    v["asilalacak"] = o.creditorDetailMode ? out.creditorTotals : out.claimLines;
    v["asilalacak2"] = out.claimLines;
    // In detail mode the footnotes are left off here and kept in parametre2.
    v["parametre"] = o.creditorDetailMode ? out.requestText : out.requestTextWithFootnotes;
    v["parametre2"] = out.requestTextWithFootnotes;
    v["takipyolu"] = ProceedingPathText(t);
    v["ilam"] = judgmentText(f);

    // For these types the pledge description and third-party text come from icramerhun. Without a
    // row, both stay empty.
    static const QStringList pledged = {"04905", "05001", "15101", "04999", "15201"};
    QString merhun, third;
    if (pledged.contains(t)) {
        const db::Row m = f.db.first(QStringLiteral("SELECT * FROM icramerhun WHERE Merhun_sira = ?"), {f.file});
        if (!m.record().isEmpty()) {
            merhun = m.text("Merhun_neoldugu") + QLatin1Char('\n');
            third = m.text("Merhun_ucuncusahis");
        }
    }
    v["merhun"] = merhun;
    v["sahis3"] = third;
    v["borcsebebi"] = debtReason(f);

    // Rent types fill the rent sentence and eviction reason. Only the two eviction types also fill
    // the rented address.
    static const QStringList rent = {"05101", "05102", "05601", "05602"};
    const bool eviction = t == QLatin1String("05601") || t == QLatin1String("05602");
    QString kira, address, reason;
    if (rent.contains(t)) {
        const db::Row k = f.db.first(QStringLiteral("SELECT * FROM icrakira WHERE Kira_sira = ?"), {f.file});
        if (!k.record().isEmpty()) {
            reason = k.text("Kira_tahliyesebebi");
            kira = FormatDate(k.date("Kira_baslangictarihi")) + QStringLiteral(" başlangıç tarihli kira sözleşmesi ") + reason;
            const Money m = amountOf(k, "Kira_meblag", "icrakira", f.file);
            // The rent amount here uses toGeneral rather than FormatAmount, so it does not follow
            // the file's decimals.
            if (m.isPositive())
                kira += QLatin1Char(' ') + m.toGeneral() + QLatin1Char(' ') + f.currencyName;
            if (eviction)
                address = k.text("Kira_adresi");
        }
    }
    v["kira"] = kira;
    v["kiraadresi"] = address;
    v["tahliyesebebi"] = reason;
    // Eviction types get "7", two of the pledge types get "4-5", and every other type gets "4".
    if (eviction)
        v["bent"] = QStringLiteral("7");
    else if (t == QLatin1String("15101") || t == QLatin1String("15201"))
        v["bent"] = QStringLiteral("4-5");
    else
        v["bent"] = QStringLiteral("4");
    // These four start empty. The TFrmHesapla overload fills them when withAccountSummary is set.
    v["PAR_HesapOzeti"] = QString();
    v["PAR_HesapOzetiBaslik"] = QString();
    v["PAR_BankaAdi"] = QString();
    v["PAR_IbanNo"] = QString();
}

// Reads the icra row and everything derived from it. It throws DbError with the file number when
// the row does not exist.
FileFacts readFacts(db::Database& db, qint64 icraSira)
{
    FileFacts f(db);
    f.file = icraSira;
    f.row = db.first(QStringLiteral("SELECT * FROM icra WHERE Icra_sira = ?"), {icraSira});
    if (f.row.record().isEmpty())
        throw db::DbError(QStringLiteral("Dosya bulunamadı (%1)").arg(icraSira));
    f.type = f.row.text("Icra_takiptip");
    f.cur = f.row.text("Icra_parabirimi");
    f.currencyName = CurrencyDisplayName(f.cur);
    // Any currency other than TL and YTL counts as foreign and switches the texts to converted
    // amounts.
    f.foreign = f.cur != QLatin1String("TL") && f.cur != QLatin1String("YTL");
    f.filed = f.row.date("Icra_takiptarihi");
    f.decimals = AmountDecimals(f.cur, f.filed);
    f.liraWord = CurrencyWordForDate(f.filed);
    // A NULL rate leaves an empty Money(), which converted() then multiplies by.
    f.rate = f.row.isNull("Icra_dovizkuru") ? Money() : amountOf(f.row, "Icra_dovizkuru", "icra", icraSira);
    return f;
}

}  // namespace

// Joins place, number and name into one court name. The place is not repeated when the name
// already starts with it, a trailing dot is added to the number, and " Mahkemesi" is added for
// courts whose name lacks such a word.
QString CourtNameText(const QString& place, const QString& number, const QString& name, bool court)
{
    const QLocale tr(QLocale::Turkish);
    const QString p = place.trimmed();
    const QString no = number.trimmed();
    QString n = name.simplified();
    // "Ankara 12. Asliye Ticaret" under the place "ANKARA": the place once.
    if (!p.isEmpty() && tr.toUpper(n).startsWith(tr.toUpper(p) + QLatin1Char(' ')))
        n = n.mid(p.size() + 1).trimmed();
    QStringList parts;
    if (!p.isEmpty())
        parts << p;
    // The number is skipped when the name already begins with it and a dot, e.g. "12. Asliye". A
    // number that already ends in '.' is not given a second dot.
    if (!no.isEmpty() && !n.startsWith(no + QLatin1Char('.')))
        parts << (no.endsWith(QLatin1Char('.')) ? no : no + QLatin1Char('.'));
    const QString upper = tr.toUpper(n);
    // Upper-casing with the Turkish locale makes "mahkeme" in any case match "MAHKEME", so such
    // names are not given a second court word.
    if (court && !n.isEmpty() && !upper.contains(QStringLiteral("MAHKEME")) && !upper.contains(QStringLiteral("HAKEM")) &&
        !upper.contains(QStringLiteral("HEYET")) && !upper.contains(QStringLiteral("KURUL")))
        n += QStringLiteral(" Mahkemesi");
    if (!n.isEmpty())
        parts << n;
    return parts.join(QLatin1Char(' '));
}

// Appends the genitive ending by Turkish vowel harmony on the last vowel. "Ankara" gives
// "Ankara'nın", "Mahkemesi" gives "Mahkemesi'nin" and "Kurul" gives "Kurul'un".
QString WithGenitive(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return n;
    static const QString vowels = QStringLiteral("aeıioöuüAEIİOÖUÜ");
    QChar last;
    // Scans from the end until a vowel is found. last stays null when the name has no vowel.
    for (qsizetype i = n.size() - 1; i >= 0 && last.isNull(); --i)
        if (vowels.contains(n.at(i)))
            last = n.at(i);
    QString ending = QStringLiteral("in");
    const QString lower = QLocale(QLocale::Turkish).toLower(QString(last));
    // No vowel falls back to 'e' and the "in" ending. Lowering with the Turkish locale turns 'I'
    // into 'ı' and 'İ' into 'i', so dotted and dotless capitals choose different endings.
    switch (lower.isEmpty() ? u'e' : lower.at(0).unicode()) {
    case u'a':
    case u'ı': ending = QStringLiteral("ın"); break;
    case u'o':
    case u'u': ending = QStringLiteral("un"); break;
    case u'ö':
    case u'ü': ending = QStringLiteral("ün"); break;
    default: break;
    }
    // A name ending in a vowel takes a buffer 'n' after the apostrophe.
    const bool endsWithVowel = vowels.contains(n.back());
    return n + QLatin1Char('\'') + (endsWithVowel ? QStringLiteral("n") : QString()) + ending;
}

// "Ankara" and "5" give "Ankara 5.". A number already ending in '.' is kept as is, and an empty
// number gives the trimmed place alone.
QString OfficeNameText(const QString& place, const QString& number)
{
    const QString n = number.trimmed();
    if (n.isEmpty())
        return place.trimmed();
    return place.trimmed() + QLatin1Char(' ') + n + (n.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

// Removes the characters at indexes 3 and 4, then one leading zero: "05301" gives "053" and then
// "53", while "15101" gives "151".
QString OrderTemplateNumber(const QString& takipTip)
{
    QString nn = takipTip.trimmed();
    nn.remove(3, 2);
    if (nn.startsWith(QLatin1Char('0')))
        nn.remove(0, 1);
    return nn;
}

// Types not in either table keep the `current` value passed in.
QString ExampleNumber(const QString& takipTip, const QString& current)
{
    const QString t = takipTip.trimmed();
    static const QStringList seven = {"04901", "04902", "04903", "04904", "04905", "04906", "04907", "04908", "04999"};
    if (seven.contains(t))
        return QStringLiteral("ÖRNEK 7");
    static const std::map<QString, QString> table = {
        {"05001", "ÖRNEK 8"},  {"05101", "ÖRNEK 13"}, {"05102", "ÖRNEK 13"}, {"05199", "ÖRNEK 13"},
        {"05201", "ÖRNEK 12"}, {"05301", "ÖRNEK 4-5"}, {"05401", "ÖRNEK 2"}, {"05501", "ÖRNEK 3"},
        {"05601", "ÖRNEK 14"}, {"05602", "ÖRNEK 14"}, {"15101", "ÖRNEK 6"},  {"15201", "ÖRNEK 9"},
        {"15301", "ÖRNEK 11"}, {"16301", "ÖRNEK 10"}};
    const auto it = table.find(t);
    return it == table.end() ? current : it->second;
}

bool IsTip05301Family(const QString& takipTip)
{
    return Tip05301Family.contains(takipTip.trimmed());
}

bool HasSecondOrder(const QString& takipTip)
{
    const QString t = takipTip.trimmed();
    return t == QLatin1String("05401") || t == QLatin1String("05501");
}

// GROUP BY returns one row per distinct Tip_alacakliadi (NULLs form one group), so five or more
// creditors in tip05301 turn detail mode on.
bool CreditorDetailMode(db::Database& db, qint64 icraSira, const QString& takipTip)
{
    if (!DetailModeTypes.contains(takipTip.trimmed()))
        return false;
    const auto rows = db.rows(QStringLiteral("SELECT Tip_alacakliadi FROM tip05301 WHERE Tip_sira = ? GROUP BY Tip_alacakliadi"),
                              {icraSira});
    return rows.size() >= 5;
}

QString CurrencyDisplayName(const QString& currency)
{
    const QString c = currency.trimmed();
    if (c == QLatin1String("GBP"))
        return QStringLiteral("İngiliz Sterlini");
    if (c == QLatin1String("USD"))
        return QStringLiteral("Amerikan Doları");
    // Other currencies return the argument untrimmed.
    return currency;
}

QString ProceedingPathText(const QString& takipTip)
{
    const QString t = takipTip.trimmed();
    static const QStringList seizure = {"04901", "04902", "04903", "04904", "04905", "04906",
                                        "04907", "04908", "04999", "05001", "05301"};
    if (seizure.contains(t))
        return QStringLiteral("Haciz");
    static const std::map<QString, QString> table = {
        {"05101", "Haciz ve Tahliye"},
        {"05102", "Haciz ve Tahliye"},
        {"05199", "Haciz ve Tahliye"},
        {"05201", "Kambiyo Senetlerine Mahsus İflas Yoluyla Takip"},
        {"05401", "Haciz, Tahliye ve Teslim"},
        {"05501", "Çocuk Teslimi"},
        {"05601", "Tahliye ve Teslim"},
        {"05602", "Tahliye ve Teslim"},
        {"15101", "İpoteğin Paraya Çevrilmesi Yoluyla Takip"},
        {"15201", "İpoteğin Paraya Çevrilmesi Yoluyla Takip"},
        {"15301", "İflas"},
        {"16301", "Kambiyo Senetlerine Mahsus Haciz Yoluyla Takip"}};
    const auto it = table.find(t);
    // Types not listed give an empty path text.
    return it == table.end() ? QString() : it->second;
}

QString InterestTypeFootnoteName(int t)
{
    // Types 100 to 110 all name the same footnote before the switch is reached. Unlisted types
    // give an empty name, so the footnote ends without one.
    if (t >= 100 && t <= 110)
        return QStringLiteral("Akdi Faiz");
    switch (t) {
    case 0: return QStringLiteral("Bütçedeki B.F");
    case 1: return QStringLiteral("Akdi Faiz");
    case 2:
    case 52: return QStringLiteral("EYBMF");
    case 3: return QStringLiteral("EYİKF");
    case 4: return QStringLiteral("Kısa Vadeli Avans F.");
    case 6:
    case 56: return QStringLiteral("Adi K.F");
    case 8: return QStringLiteral("Kamulaştırma Alacağı Faizi");
    case 9: return QStringLiteral("Reeskont Faizi");
    case 10: return QStringLiteral("Ticari Faiz");
    case 11:
    case 12: return QStringLiteral("Yabancı Para Faizi");
    case 14:
    case 15: return QStringLiteral("Yabancı Para Faizi.");
    case 21:
    case 22:
    case 23: return QStringLiteral("EYBMF.");
    default: return {};
    }
}

// An invalid item start becomes 1, which is also the start the family claim lines ask for when
// interest detail is off.
qint64 FootnoteDayNumber(const QDate& date)
{
    return date.isValid() ? calc::DayNumber(date) : 1;
}

// Builds one footnote entry per interest type and item start, each listing its rate periods as
// "date %rate" joined by " - " and ending with the type's name. Periods that repeat exactly are
// dropped, and entries come out ordered by type, start and first day.
InterestFootnotes InterestFootnotes::fromPeriods(const std::vector<calc::RequestRatePeriod>& periods)
{
    // (type, start, first day, rate) without duplicates, in that order.
    std::set<std::tuple<int, qint64, qint64, QString>> distinct;
    for (const auto& p : periods) {
        // the rate column holds six characters
        const QString rate = p.rate.toGeneral().left(6);
        distinct.insert({p.interestType, FootnoteDayNumber(p.itemStart), calc::DayNumber(p.periodStart), rate});
    }
    InterestFootnotes notes;
    for (const auto& [type, start, first, rate] : distinct) {
        // The set is sorted, so all periods of one type and start are adjacent. A new entry starts
        // whenever either changes.
        if (notes.entries_.empty() || notes.entries_.back().type != type || notes.entries_.back().start != start)
            notes.entries_.push_back({QString(), type, start, QString()});
        notes.entries_.back().text +=
            FormatDate(calc::FromDayNumber(int(first))) + QStringLiteral(" %") + rate.trimmed() + QStringLiteral(" - ");
    }
    for (Entry& e : notes.entries_) {
        // chop(2) removes the final "- " but keeps the space before the name, e.g. "D1 %9 - D2 %10
        // Adi K.F".
        e.text.chop(2);
        e.text += InterestTypeFootnoteName(e.type);
    }
    return notes;
}

// Returns the marker of the first entry of this type (and this start, when given). Without a match
// it returns an empty string, so no marker is written.
QString InterestFootnotes::marker(int type, std::optional<qint64> start)
{
    Entry* found = nullptr;
    for (Entry& e : entries_)
        if (e.type == type && (!start || e.start == *start)) {
            found = &e;
            break;
        }
    if (!found)
        return {};
    // With more than four entries in all, markers are numbered "(3) ". Otherwise they are stars,
    // "(***) " for the third.
    auto markerOf = [this](int n) {
        return entries_.size() > 4 ? QLatin1Char('(') + QString::number(n) + QStringLiteral(") ")
                                   : QLatin1Char('(') + QString(n, QLatin1Char('*')) + QStringLiteral(") ");
    };
    // Numbers are given when an entry is first marked, and its footnote text is appended to text_
    // at that moment. Later calls reuse the number, so footnotes are numbered in the order the
    // claim lines first mark them.
    if (found->number.isEmpty()) {
        ++counter_;
        found->number = QString::number(counter_);
        text_ += markerOf(counter_) + found->text + QLatin1Char('\n');
    }
    return markerOf(found->number.toInt());
}

RequestTexts BuildRequestTexts(db::Database& db, qint64 icraSira, const calc::AccountFigures& figures,
                               const std::vector<calc::RequestRatePeriod>& periods, const RequestBuildOptions& options)
{
    const FileFacts f = readFacts(db, icraSira);
    RequestTexts out;
    out.currency = f.cur;
    out.currencyName = f.currencyName;
    out.foreign = f.foreign;
    out.creditorDetailMode = options.creditorDetailMode;
    // The footnotes must exist before the claim lines ask for markers.
    out.footnotes = InterestFootnotes::fromPeriods(periods);
    out.creditorBlock = creditorBlock(f, options.request48, options.showCreditorAddress);
    out.debtorBlock = debtorBlock(f);
    if (IsTip05301Family(f.type))
        claimLinesFamily(f, options.showInterestDetail, out.footnotes, out);
    else
        claimLinesPlain(f, figures, out.footnotes, out);
    // The request text copies the footnote text, so it must come after the claim lines that
    // numbered the footnotes.
    requestTexts(f, figures, out);
    // Runs last because it copies the blocks and texts built above into the fields.
    singleValues(f, options, out);
    return out;
}

RequestTexts BuildRequestTexts(calc::TFrmHesapla& hesap, const RequestBuildOptions& options)
{
    // The interest up to filing once more, its rate periods recorded.
    hesap.recorder.clear();
    // The flag makes the recomputation record each rate period into requestRows.
    hesap.recorder.RequestRatePeriods = true;
    try {
        // A rate-table error only warns, and the request is built from the periods recorded so
        // far. Any other exception clears the flag first, so later computations stop recording,
        // then rethrows.
        hesap.RecomputeClaimLines(false);
    } catch (const calc::RateTableError& e) {
        // The request is still produced: its footnotes are those of the
        // periods computed before the rate table stopped the computation.
        shell::messages().warn(calc::RateTableStopText(e), e.title());
    } catch (...) {
        hesap.recorder.RequestRatePeriods = false;
        throw;
    }
    hesap.recorder.RequestRatePeriods = false;
    // Copied before clear(), which would otherwise empty the periods.
    const auto periods = hesap.recorder.requestRows;
    hesap.recorder.clear();
    RequestBuildOptions o = options;
    // The session's setting overrides whatever the caller passed for showInterestDetail.
    o.showInterestDetail = hesap.session().showInterestDetail;
    RequestTexts out = BuildRequestTexts(hesap.session().db(), hesap.currentFile(), hesap.figures, periods, o);
    // The office's texts name the interest after filing where they hold ">@faiz2<".
    const QString interest = PostFilingInterestText(hesap);
    if (!interest.isEmpty()) {
        // The fields hold their own copies of the request text, so the marker must be replaced in
        // all four strings.
        for (QString* text : {&out.requestText, &out.requestTextWithFootnotes, &out.fields["parametre"], &out.fields["parametre2"]})
            text->replace(QStringLiteral(">@faiz2<"), interest);
    }
    if (options.withAccountSummary) {
        // The account of the document's day, as the account window shows it.
        const QDate day = options.today.isValid() ? options.today : QDate::currentDate();
        const AccountSummary summary = AccountSummaryBlock(hesap.session(), hesap.currentFile(), out.foreign, day);
        out.fields["PAR_HesapOzeti"] = summary.body;
        out.fields["PAR_HesapOzetiBaslik"] = summary.heading;
        // The office name and number are read again to look up the bank name and IBAN for the two
        // PAR_ fields.
        const db::Row row = hesap.session().db().first(
            QStringLiteral("SELECT Icra_mudurluguadi, Icra_mudurlugu FROM icra WHERE Icra_sira = ?"), {hesap.currentFile()});
        const OfficeIban iban = OfficeIbanFields(hesap.session().db(), row.text("Icra_mudurluguadi"), row.text("Icra_mudurlugu"));
        out.fields["PAR_BankaAdi"] = iban.bankName;
        out.fields["PAR_IbanNo"] = iban.iban;
    }
    return out;
}

// Unlisted interest types give an empty name. PostFilingInterestText then skips those items.
QString PostFilingInterestName(int interestType)
{
    switch (interestType) {
    case 1: return QStringLiteral("akdi");
    case 6:
    case 56: return QStringLiteral("yasal");
    case 10: return QStringLiteral("ticari temerrüt (avans)");
    case 4: return QStringLiteral("avans");
    case 9: return QStringLiteral("reeskont");
    case 8: return QStringLiteral("kamu alacakları gecikme zammı oranında");
    case 0: return QStringLiteral("kamu ilam borçları");
    case 5: return QStringLiteral("işçi ücret alacağı");
    case 2:
    case 3:
    case 21:
    case 22:
    case 23:
    case 52: return QStringLiteral("mevduat");
    case 11:
    case 12:
    case 14:
    case 15: return QStringLiteral("döviz mevduatı");
    default: break;
    }
    return interestType >= 100 && interestType <= 110 ? QStringLiteral("akdi") : QString();
}

// Describes the interest that runs after filing, one part per distinct rate and type, joined with
// " / ". For example, "yıllık %24 akdi / değişen oranlarda yasal".
QString PostFilingInterestText(calc::TFrmHesapla& hesap)
{
    const QDate filed = hesap.inputs.file.Icra_takiptarihi;
    const auto tables = calc::InterestClaimTables(hesap.inputs.file.Icra_takiptip);
    QStringList parts;
    // The items the interest after filing runs on: a principal and a start.
    for (const calc::ClaimItem& item : hesap.inputs.items) {
        const int type = item.Tip_faiztip;
        // Skipped are items with no interest type, no positive principal, no valid start, or a
        // table that is not among the type's interest claim tables.
        if (type == calc::NoInterestType || !item.Tip_alacak.isPositive() || !item.Tip_fbt.isValid() ||
            std::find(tables.begin(), tables.end(), item.table) == tables.end())
            continue;
        const QString name = PostFilingInterestName(type);
        if (name.isEmpty())
            continue;
        QString part;
        // Type 1 takes its rate from the item itself and is skipped when that rate is not
        // positive. Tip_oran 24 gives "yıllık %24 akdi".
        if (type == 1) {
            // A contractual rate is fixed by the item itself.
            if (!item.Tip_oran.isPositive())
                continue;
            part = QStringLiteral("yıllık %") + item.Tip_oran.toGeneral() + QLatin1Char(' ') + name;
        } else {
            std::optional<calc::Money> rate;
            try {
                // Other types use the rate in force on the filing date. If the rate table has no
                // rate, or the rate is not positive, the part names only the type, as "değişen
                // oranlarda" plus the name.
                rate = hesap.RateInForce(type, filed);
            } catch (const calc::RateTableError&) {
                rate.reset();  // no rate in the table: the type alone
            }
            part = rate && rate->isPositive()
                       ? QStringLiteral("yıllık %") + rate->toGeneral() + QStringLiteral(" ve değişen oranlarda ") + name
                       : QStringLiteral("değişen oranlarda ") + name;
        }
        // Two items giving the same text, such as two legal-interest items with equal rates,
        // produce one part.
        if (!parts.contains(part))
            parts << part;
    }
    return parts.join(QStringLiteral(" / "));
}

const QStringList& RequestFieldNames()
{
    // The same 25 keys that singleValues sets, in a fixed order.
    static const QStringList names = {"icramud",  "dosyano",  "foyyilno",    "takiptarih", "buguntarih",    "arkayuz",
                                      "muvekkil", "borclu",   "asilalacak",  "asilalacak2", "parametre",    "parametre2",
                                      "takipyolu", "ilam",    "merhun",      "sahis3",     "borcsebebi",    "kira",
                                      "kiraadresi", "tahliyesebebi", "bent", "PAR_HesapOzeti", "PAR_HesapOzetiBaslik",
                                      "PAR_BankaAdi", "PAR_IbanNo"};
    return names;
}

}  // namespace icra::documents
