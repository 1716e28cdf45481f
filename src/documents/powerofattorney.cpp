/*
 * Merges the power of attorney for one creditor of a file. prepare picks the creditor row and
 * reads the office address; resolve answers fields from that row. It shares one creditor query
 * with CreditorNames, so the grid and the document list creditors in the same order.
 */
#include "documents/powerofattorney.h"

#include "documents/envelope.h"
#include "documents/valueformats.h"

namespace icra::documents {

namespace {
// Ordered by Muvekkil_sira so that "first creditor" means the same row here and in the grid.
const QString CreditorSelect = QStringLiteral(
    "SELECT muvekkil.* FROM muvekkil, icradavaci WHERE Icradavaci_kartsira = ? AND Icradavaci_davacisira = Muvekkil_sira "
    "ORDER BY Muvekkil_sira");
}

QStringList CreditorNames(db::Database& db, qint64 icraSira)
{
    QStringList names;
    for (const db::Row& r : db.rows(CreditorSelect, {icraSira}))
        names << r.text(QStringLiteral("Muvekkil_adi"));
    return names;
}

QString GrantedPowers(bool ahzu, bool sulh, bool ibra, bool feragat)
{
    QString s;
    if (ahzu)
        s += QStringLiteral("ahzu kabza, ");
    if (sulh)
        s += QStringLiteral("sulha, ");
    if (ibra)
        s += QStringLiteral("ibraya, ");
    if (feragat)
        s += QStringLiteral("feragata, ");
    // With ahzu and ibra set: "ahzu kabza, ibraya, " loses its last comma and becomes "ahzu kabza,
    // ibraya ". With no power set there is no comma and the result is empty.
    const qsizetype comma = s.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        s.remove(comma, 1);
    return s;
}

PowerOfAttorneyDocument::PowerOfAttorneyDocument(const DocumentContext& ctx, QString creditorName)
    : FileDocument(ctx), creditor_(creditorName.trimmed())
{
}

void PowerOfAttorneyDocument::prepare(const QTextDocument& templateDoc)
{
    (void)templateDoc;
    // Cleared first so a name that matches no row leaves the row empty rather than keeping a
    // previous one.
    row_ = {};
    // A name that occurs twice on the file: the first matching row.
    for (const db::Row& r : db().rows(CreditorSelect, {ctx_.file}))
        if (creditor_.isEmpty() || r.text(QStringLiteral("Muvekkil_adi")) == creditor_) {
            row_ = r;
            break;
        }
    const db::Row office = db().first(QStringLiteral("SELECT Buro_adres FROM buro"));
    // A missing buro row leaves the address empty.
    officeAddress_ = office.has(QStringLiteral("Buro_adres")) ? office.text(QStringLiteral("Buro_adres")) : QString();
}

QString PowerOfAttorneyDocument::resolve(const QString& name)
{
    const QString n = UpperAscii(name);
    // Answered before the creditor check, so the office address prints even for a file without
    // creditors.
    if (n == QStringLiteral("VEKİL_ADRES"))
        return officeAddress_;
    // An empty record covers both a file without creditors and a name not found among them.
    if (row_.record().isEmpty())
        return {};  // a file without creditors
    if (n == QStringLiteral("TARİH"))
        return FormatDate(row_.date(QStringLiteral("Muvekkil_tarih")));
    if (n == QStringLiteral("MUVEKKİL_YEVMİYE"))
        return row_.text(QStringLiteral("Muvekkil_yevmiyeno"));
    if (n == QStringLiteral("MUVEKKİL_ADI"))
        return row_.text(QStringLiteral("Muvekkil_adi"));
    if (n == QStringLiteral("MUVEKKİL_VEKİLİ"))
        return row_.text(QStringLiteral("Muvekkil_vekili"));
    if (n == QLatin1String("SULH"))
        return GrantedPowers(row_.flag(QStringLiteral("Muvekkil_ahzu")), row_.flag(QStringLiteral("Muvekkil_sulh")),
                             row_.flag(QStringLiteral("Muvekkil_ibra")), row_.flag(QStringLiteral("Muvekkil_feragat")));
    if (n == QStringLiteral("MUVEKKİL_NOTERADI"))
        return row_.text(QStringLiteral("Muvekkil_noteradi"));
    return {};
}

}  // namespace icra::documents
