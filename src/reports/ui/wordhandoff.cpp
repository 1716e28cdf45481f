#include "reports/ui/wordhandoff.h"

#include "documents/documentoutput.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace icra::reports {

bool sendToWordProcessor(const QTextDocument& doc, const QString& caption, QString* message, const UrlOpener& opener,
                         QString* writtenPath)
{
    // A name of plain letters and digits, unique by the time of sending;
    // the file stays for the word processor after the program ends.
    QString base = caption;
    base.replace(QRegularExpression(QStringLiteral("[^\\w]+")), QStringLiteral("_"));
    const QString path = QDir(QDir::tempPath())
                             .filePath(base + QLatin1Char('_') +
                                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz")) +
                                       QStringLiteral(".rtf"));
    if (!documents::writeRtfFile(doc, path, message))
        return false;
    if (writtenPath)
        *writtenPath = path;
    const QUrl url = QUrl::fromLocalFile(path);
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!opened && message)
        *message = QStringLiteral("Kelime işlemci açılamadı: %1").arg(QDir::toNativeSeparators(path));
    return opened;
}

}  // namespace icra::reports
