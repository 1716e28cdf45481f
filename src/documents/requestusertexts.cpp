/*
 * Reads and writes the office's two request texts, which live in the first row of parametretalep.
 * Loading takes that row as it is. Saving is an optimistic update inside one transaction: it
 * returns at once when nothing changed, inserts row 1 when the table is empty, and otherwise
 * writes only if the stored texts still equal the ones the caller read. A change made elsewhere in
 * the meantime is therefore reported instead of being overwritten.
 */
#include "documents/requestusertexts.h"

#include "schema/database.h"
#include "schema/rowconflict.h"

namespace icra::documents {

namespace {
// Returns a null QString for a NULL column, so that a NULL stays distinct from an empty text.
QString column(const db::Row& r, const char* name)
{
    const QString c = QString::fromLatin1(name);
    return r.isNull(c) ? QString() : r.value(c).toString();
}
// An empty text compared as '' (a null one would match nothing).
QString nonNull(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}
}  // namespace

RequestUserTexts LoadRequestUserTexts(db::Database& db)
{
    // Only the first row in Parametretalep_sira order is read; any further rows are ignored.
    const db::Row r = db.first(QStringLiteral("SELECT * FROM parametretalep ORDER BY Parametretalep_sira"));
    return {column(r, "Parametretalep_aciklama"), column(r, "Parametretalep_aciklamaxx")};
}

void SaveRequestUserTexts(db::Database& db, const RequestUserTexts& old, const RequestUserTexts& now)
{
    // When the old and new texts are equal, no transaction is opened and nothing is written.
    if (old == now)
        return;
    // Both texts are cut to MaxLength (800) characters before writing, so an 801-character text
    // loses its last character.
    const QString lira = now.lira.left(RequestUserTexts::MaxLength);
    const QString foreign = now.foreign.left(RequestUserTexts::MaxLength);
    db::Transaction tx(db);
    // The row is read again inside the transaction, so the comparison and the update see the same
    // row.
    const db::Row current = db.first(QStringLiteral("SELECT * FROM parametretalep ORDER BY Parametretalep_sira"));
    if (current.record().isEmpty()) {
        db.exec(QStringLiteral("INSERT INTO parametretalep (Parametretalep_sira, Parametretalep_aciklama, "
                               "Parametretalep_aciklamaxx) VALUES (1, ?, ?)"),
                {lira, foreign});
    } else {
        // The texts as they were read: a change made elsewhere meanwhile is
        // not overwritten. The office has one row; it is found by its
        // number, or as the one without a number.
        const RequestUserTexts stored{column(current, "Parametretalep_aciklama"), column(current, "Parametretalep_aciklamaxx")};
        // A NULL column and an empty text count as equal here, because both become "" before the
        // comparison.
        const bool same = nonNull(stored.lira) == nonNull(old.lira) && nonNull(stored.foreign) == nonNull(old.foreign);
        int n = 0;
        if (same && current.isNull(QStringLiteral("Parametretalep_sira")))
            n = db.exec(QStringLiteral("UPDATE parametretalep SET Parametretalep_aciklama = ?, Parametretalep_aciklamaxx = ? "
                                       "WHERE Parametretalep_sira IS NULL"),
                        {lira, foreign});
        else if (same)
            n = db.exec(QStringLiteral("UPDATE parametretalep SET Parametretalep_aciklama = ?, Parametretalep_aciklamaxx = ? "
                                       "WHERE Parametretalep_sira = ?"),
                        {lira, foreign, current.integer(QStringLiteral("Parametretalep_sira"))});
        // n stays 0 in two cases: when the stored texts differ from `old`, and when the UPDATE
        // matched no row. requireRow turns a count of 0 into the failure that the declaration
        // describes.
        db::requireRow(n, QStringLiteral("kullanıcı tanımları"));
    }
    // The commit is reached only after the row check has passed.
    tx.commit();
}

}  // namespace icra::documents
