/*
 * Fetches a library template by row number, refusing rows that are missing or hold only
 * whitespace.
 */
#include "documents/petitiontemplate.h"

#include "documents/petitionlibrary.h"

namespace icra::documents {

QString PetitionSourceName(int number)
{
    return QStringLiteral("dilekçe %1").arg(number);
}

QByteArray PetitionTemplate(db::Database& db, int number, QString* message)
{
    const std::optional<QByteArray> rtf = LibraryTemplate(db, number);
    // Trimmed before the test, so a row holding only whitespace is refused like a missing one.
    if (!rtf || rtf->trimmed().isEmpty()) {
        if (message)
            *message = QStringLiteral("Şablon bulunamadı: %1 (dilekçe kütüphanesinde kayıt yok).").arg(PetitionSourceName(number));
        return {};
    }
    return rtf->trimmed();
}

}  // namespace icra::documents
