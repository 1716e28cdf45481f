#include "documents/petitiontemplate.h"

namespace icra::documents {

QString PetitionSourceName(int number)
{
    return QStringLiteral("dilekçe %1").arg(number);
}

QByteArray PetitionTemplate(db::Database& db, int number, QString* message)
{
    const db::Row r = db.first(QStringLiteral("SELECT Kendisi FROM dilekceler WHERE Numara = ?"), {number});
    // RTF is 7-bit text: escapes carry every other letter.
    const QByteArray rtf = r.has(QStringLiteral("Kendisi")) ? r.text(QStringLiteral("Kendisi")).toUtf8() : QByteArray();
    if (rtf.trimmed().isEmpty() && message)
        *message = QStringLiteral("Şablon bulunamadı: %1 (dilekçe kütüphanesinde kayıt yok).").arg(PetitionSourceName(number));
    return rtf.trimmed().isEmpty() ? QByteArray() : rtf;
}

}  // namespace icra::documents
