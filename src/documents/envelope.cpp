/*
 * Builds the notification envelope. prepare() reads the file row and the debtor rows, which are
 * either all debtors or only the ticked names, and narrows them to one index when keepOnly() was
 * called. It also collects the template's "TableStart:" group names. groups() then gives the merge
 * one RepeatGroup per name, and all of them share the cursor current_; resolve() reads that cursor
 * to fill the address block, so each group row gets the next debtor. prepare() must run before
 * groups() and resolve(), which is the order produceDocument() keeps.
 */
#include "documents/envelope.h"

#include "documents/templatemerge.h"
#include "shell/session.h"

namespace icra::documents {

namespace {

const QString Dots = QStringLiteral(". . . . . . . . . . . . . . . . . . . . . . . . ");

// Returns the debtor query for one file with `ticked` placeholders in an IN list; the caller binds
// the file first and then exactly `ticked` names. For example, 2 gives "AND Borclu_adi IN (?,?)",
// while 0 adds no IN clause and so selects every debtor.
QString debtorSelect(int ticked)
{
    QString sql = QStringLiteral(
        "SELECT Borclu_adi, Borclu_tckimlikno, Borclu_adres, Borclu_ilce, Borclu_il, Borclu_vekiliadi, "
        "Borclu_vekiliadres, Borclu_vekilil, Borclu_vekililce FROM borclu, icradavali "
        "WHERE Icradavali_kartsira = ? AND Icradavali_davalisira = Borclu_sira");
    if (ticked > 0) {
        QStringList marks;
        for (int i = 0; i < ticked; ++i)
            marks << QStringLiteral("?");
        sql += QStringLiteral(" AND Borclu_adi IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // A fixed order by Borclu_sira means the index given to keepOnly() counts debtors the same way
    // on every run.
    return sql + QStringLiteral(" ORDER BY Borclu_sira");
}

}  // namespace

// Only code units from a to z move down by 32, so "Dosyano" becomes "DOSYANO" while letters
// outside a to z (such as "ı" or "ş") stay as they are.
QString UpperAscii(const QString& name)
{
    QString s = name;
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

// The type is trimmed before matching, and an unknown code comes back as the trimmed code itself.
// For example, " 05001 " gives "Örnek 8 Ödeme Emri", a blank, the dots and "vardır"; an empty type
// gives an empty text.
QString EnvelopeExampleText(const QString& takipTip)
{
    const QString t = takipTip.trimmed();
    auto dotted = [](const QString& head) { return head + QLatin1Char(' ') + Dots + QStringLiteral("vardır"); };
    static const QStringList seven = {"04901", "04902", "04903", "04904", "04905", "04906", "04907", "04908", "04999"};
    if (seven.contains(t))
        return dotted(QStringLiteral("Örnek 7 Ödeme Emri"));
    if (t == QLatin1String("05001"))
        return dotted(QStringLiteral("Örnek 8 Ödeme Emri"));
    if (t == QLatin1String("05101") || t == QLatin1String("05102") || t == QLatin1String("05199"))
        return dotted(QStringLiteral("Örnek 13 Ödeme Emri"));
    if (t == QLatin1String("05201"))
        return QStringLiteral("Örnek 12 Ödeme Emri ve senet sureti vardır");
    if (t == QLatin1String("05301"))
        return QStringLiteral("Örnek 4-5 İcra Emri vardır");
    if (t == QLatin1String("05401"))
        return QStringLiteral("Örnek 2 İcra Emri vardır");
    if (t == QLatin1String("05501"))
        return QStringLiteral("Örnek 3 İcra Emri vardır");
    if (t == QLatin1String("05601") || t == QLatin1String("05602"))
        return dotted(QStringLiteral("Örnek 14 Tahliye Emri"));
    if (t == QLatin1String("15101"))
        return dotted(QStringLiteral("Örnek 6 İcra Emri"));
    if (t == QLatin1String("15201"))
        return dotted(QStringLiteral("Örnek 9 Ödeme Emri"));
    if (t == QLatin1String("15301"))
        return dotted(QStringLiteral("Örnek 11 Ödeme Emri"));
    if (t == QLatin1String("16301") || t == QLatin1String("16302"))
        return QStringLiteral("Örnek 10 Ödeme Emri ve senet sureti vardır");
    return t;
}

// Gives every debtor of the file in Borclu_sira order, with names as the query returns them; no
// tick filter is applied.
QStringList DebtorNames(db::Database& db, qint64 icraSira)
{
    QStringList names;
    for (const db::Row& r : db.rows(debtorSelect(0), {icraSira}))
        names << r.text(QStringLiteral("Borclu_adi"));
    return names;
}

// An empty tick list means every debtor of the file.
EnvelopeDocument::EnvelopeDocument(const DocumentContext& ctx, Side side, QStringList tickedDebtors)
    : FileDocument(ctx), side_(side), ticked_(std::move(tickedDebtors))
{
}

// Only Front and Back have templates of their own; OneSided and Bulk both use the one-sided
// template.
QString EnvelopeDocument::templateName() const
{
    switch (side_) {
    case Side::Front: return QStringLiteral("Tebligzarf_1.rtf");
    case Side::Back: return QStringLiteral("Tebligzarf_2.rtf");
    case Side::OneSided:
    case Side::Bulk: break;
    }
    return QStringLiteral("Tebligzarf.rtf");
}

void EnvelopeDocument::prepare(const QTextDocument& templateDoc)
{
    file_ = fileRow(db(), ctx_.file);
    // The parameters bind in the query's order: the file first, then one name per placeholder that
    // debtorSelect() emitted for ticked_.size().
    QVariantList params{ctx_.file};
    for (const QString& n : ticked_)
        params << n;
    // Clearing here keeps a repeated prepare() from appending the debtors twice.
    debtors_.clear();
    // A name is matched as stored: fixed-width columns may carry blanks.
    for (const db::Row& r : db().rows(debtorSelect(int(ticked_.size())), params))
        debtors_.push_back(DebtorAddress::fromRow(r));
    // Only when the IN match found no debtor at all are all of the file's debtors re-read and
    // compared in memory against the ticked names; a partial match is not retried.
    if (debtors_.empty() && !ticked_.isEmpty())
        for (const db::Row& r : db().rows(debtorSelect(0), {ctx_.file}))
            if (ticked_.contains(r.text(QStringLiteral("Borclu_adi"))))
                debtors_.push_back(DebtorAddress::fromRow(r));
    // An index past the end leaves no debtor at all. For example, only_ = 2 with two debtors gives
    // an empty list, so the groups produce no rows.
    if (only_ >= 0) {
        std::vector<DebtorAddress> one;
        if (size_t(only_) < debtors_.size())
            one.push_back(debtors_[size_t(only_)]);
        debtors_ = std::move(one);
    }
    groupNames_.clear();
    // mid(11) drops the 11-character "TableStart:" prefix, so "TableStart:X" gives the group name
    // "X".
    for (const QString& f : mergeFieldNames(templateDoc))
        if (f.startsWith(QLatin1String("TableStart:")))
            groupNames_ << f.mid(11);
    // The cursor starts at the first debtor, so an address field outside any group shows that
    // debtor.
    current_ = 0;
    runningGroup_.clear();
}

// The lambdas capture `this`, so the returned groups must not outlive the document. Each group's
// condition restarts at debtor 0 when a different group starts, and its step moves on to the next
// debtor. With three debtors, group A yields rows for debtors 0, 1 and 2, and group B then starts
// again at 0.
std::vector<RepeatGroup> EnvelopeDocument::groups()
{
    std::vector<RepeatGroup> list;
    for (const QString& g : std::as_const(groupNames_))
        list.push_back({g,
                        [this, g] {
                            // each group runs through the debtors from the first
                            if (runningGroup_ != g) {
                                runningGroup_ = g;
                                current_ = 0;
                            }
                            return current_ < debtors_.size();
                        },
                        [this] { ++current_; }});
    return list;
}

QString EnvelopeDocument::resolve(const QString& name)
{
    // Every envelope but the back of the two-sided one names the sending office.
    if (side_ != Side::Back) {
        // The office names are compared exactly, before any upper-casing. On the Back side they
        // fall through to the upper-cased checks, match nothing there and resolve to empty.
        if (name == QLatin1String("ICRAMUDURLUGUADI"))
            return file_.text(QStringLiteral("Icra_mudurluguadi"));
        if (name == QLatin1String("ICRAMUDURLUGUNO"))
            return file_.text(QStringLiteral("Icra_mudurlugu")) + QStringLiteral(". İCRA MÜDÜRLÜĞÜ");
    }
    // The remaining names are upper-cased first, so "dosyano" and "DOSYANO" resolve alike.
    const QString n = UpperAscii(name);
    if (n == QLatin1String("BORCLU_AD_ADRES"))
        return current_ < debtors_.size() ? DebtorAddressBlock(debtors_[current_]) : QString();
    // Gives three blanks and then "<Icra_dosyayil> / <Icra_dosyano>".
    if (n == QLatin1String("DOSYANO"))
        return QStringLiteral("   ") + file_.text(QStringLiteral("Icra_dosyayil")) + QStringLiteral(" / ") +
               file_.text(QStringLiteral("Icra_dosyano"));
    if (n == QLatin1String("ORNEKNO"))
        return EnvelopeExampleText(file_.text(QStringLiteral("Icra_takiptip")));
    // Any other field is left empty.
    return {};
}

}  // namespace icra::documents
