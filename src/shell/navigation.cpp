/*
 * Holds the navigation rules of the main window. claimBasisItemsFor maps a proceeding type code to
 * the claim basis items it offers. claimBasisRecords narrows those items to the ones that already
 * have a record in the database. navVisibility combines the view, the search result, whether a
 * file is loaded and those items into the groups to show. FileList keeps the ordered file keys
 * with a current row that back, forward and select move within bounds; allFileKeys supplies that
 * order before any search.
 */
#include "shell/navigation.h"

namespace icra::shell {

ClaimBasisItems claimBasisItemsFor(const QString& proceedingType)
{
    ClaimBasisItems b;
    const QString code = proceedingType.trimmed();
    // toInt drops leading zeros, so "05101" and "5101" both reach case 5101; text that is not a
    // number gives 0 and takes the default.
    switch (code.toInt()) {
    case 4904: case 5101: case 5102: case 5199: case 5601: case 5602: b.kira = true; break;
    case 4905: case 5001: case 15201: b.merhun = true; break;
    case 5301: case 5401: case 5501: b.ilam = true; break;
    case 15101: b.ilam = b.merhun = true; break;
    case 16301: b.sozlesme = true; break;
    default: break;
    }
    // Every type from 04900 to 04999 also rests on a contract.
    if (code.size() >= 2 && code[1] == QLatin1Char('4'))
        b.sozlesme = true;
    return b;
}

ClaimBasisItems claimBasisRecords(db::Database& db, qint64 icraSira, const ClaimBasisItems& shown)
{
    auto has = [&](const QString& table, const QString& key) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, key), {icraSira}).toInt() > 0;
    };
    ClaimBasisItems r;
    // Because of &&, the count query runs only for items that are shown; an item that is not shown
    // stays false without touching the database.
    r.ilam = shown.ilam && has(QStringLiteral("icrailam"), QStringLiteral("Ilam_sira"));
    r.merhun = shown.merhun && has(QStringLiteral("icramerhun"), QStringLiteral("Merhun_sira"));
    r.sozlesme = shown.sozlesme && has(QStringLiteral("icrasozlesme"), QStringLiteral("Sozlesme_sira"));
    r.kira = shown.kira && has(QStringLiteral("icrakira"), QStringLiteral("Kira_sira"));
    return r;
}

NavVisibility navVisibility(View view, bool searchFound, bool fileLoaded, const ClaimBasisItems& basis)
{
    NavVisibility v;
    switch (view) {
    case View::Editor: return v;  // the editor hides the whole bar
    case View::Overview:
        v.dosya = v.islemler = v.dokumler = v.degistir = v.sil = true;
        break;
    case View::Search:
        v.dosya = true;
        v.islemler = v.dokumler = v.degistir = v.sil = searchFound;
        break;
    }
    // The basis is set first and then cleared along with the other file groups when no file is
    // loaded, so Search with a hit but no loaded file shows only dosya.
    v.tDayanagi = basis.any();
    if (!fileLoaded)
        v.islemler = v.dokumler = v.tDayanagi = v.degistir = v.sil = false;
    return v;
}

void FileList::setFiles(const QList<qint64>& keys, int currentRow)
{
    keys_ = keys;
    // The requested row is clamped: with three keys, 7 gives row 2 and -4 gives row 0, while an
    // empty list gives -1.
    row_ = keys_.isEmpty() ? -1 : qBound(0, currentRow, size() - 1);
}

bool FileList::back()
{
    if (!canGoBack())
        return false;
    --row_;
    return true;
}

bool FileList::forward()
{
    if (!canGoForward())
        return false;
    ++row_;
    return true;
}

bool FileList::select(int row)
{
    if (row < 0 || row >= size())
        return false;
    row_ = row;
    return true;
}

bool FileList::selectKey(qint64 key)
{
    const qsizetype i = keys_.indexOf(key);
    // indexOf returns the first occurrence, so a key listed twice selects its earlier row.
    return i >= 0 && select(static_cast<int>(i));
}

QList<qint64> allFileKeys(db::Database& db)
{
    QList<qint64> out;
    // Rows of type "00001" are excluded; NULL needs its own test because "<>" against NULL is
    // never true and would drop those rows.
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Icra_sira FROM icra WHERE Icra_takiptip IS NULL OR Icra_takiptip <> ? "
                                                   "ORDER BY Icra_foyyil, Icra_foyno, Icra_sira"),
                                    {QStringLiteral("00001")}))
        out << r.integer(QStringLiteral("Icra_sira"));
    return out;
}

}  // namespace icra::shell
