/*
 * Reads the petition template library: a fixed tab list, name lists per category and the stored
 * RTF of one row. The list query adds a dialect-specific, case-folded "contains" filter only when
 * a search text is given, and the rows are then sorted in Turkish order.
 */
#include "documents/petitionlibrary.h"

#include "documents/codepage.h"

#include "schema/dialect.h"
#include "schema/turkishtext.h"

#include <algorithm>

namespace icra::documents {

const std::vector<PetitionCategory>& PetitionCategories()
{
    // Built once on first call and shared by every caller.
    static const std::vector<PetitionCategory> list = {
        {QStringLiteral("Dilekçeler  "), 11},
        {QStringLiteral("Talimatlar"), 1},
        {QStringLiteral("Müzekkereler"), 0},
        {QStringLiteral("Örnekler"), 12},
    };
    return list;
}

std::vector<LibraryEntry> LibraryList(db::Database& db, int tur, const QString& search)
{
    QString sql = QStringLiteral("SELECT Numara, Ismi FROM dilekceler WHERE Tur = ?");
    QVariantList params{tur};
    if (!search.isEmpty()) {
        // The dialect supplies the folded comparison, so the match rule depends on the database in
        // use.
        sql += QStringLiteral(" AND ") + db.dialect().containsFolded(QStringLiteral("Ismi"));
        params << search;
    }
    std::vector<LibraryEntry> out;
    for (const db::Row& r : db.rows(sql, params))
        out.push_back({r.integer(QStringLiteral("Numara")), r.text(QStringLiteral("Ismi"))});
    // Stable, so names that compare equal keep the order the database returned them in.
    std::stable_sort(out.begin(), out.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
        return text::compareTurkish(a.name, b.name) < 0;
    });
    return out;
}

std::optional<QByteArray> LibraryTemplate(db::Database& db, qint64 number)
{
    const auto rows = db.rows(QStringLiteral("SELECT Kendisi FROM dilekceler WHERE Numara = ?"), {number});
    if (rows.empty())
        return std::nullopt;
    // The stored text is converted back to RTF bytes; several rows with the same number give the
    // first.
    return storedRtfBytes(rows.front().value(QStringLiteral("Kendisi")).toString());
}

}  // namespace icra::documents
