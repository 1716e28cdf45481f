#include "shell/notices.h"

namespace icra::shell {

QString officeMessagePath(const QString& userId)
{
    return QStringLiteral("/Update/OmbrelaIcra/Mesajlar/") + userId.trimmed() + QStringLiteral(".txt");
}

QUrl makerAddress(const QString& base, const QString& path)
{
    QString b = base.trimmed();
    if (b.isEmpty())
        return {};
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    const QUrl url(b + path);
    return url.isValid() ? url : QUrl();
}

bool updateCheckWanted(const QString& officeMessage) { return !officeMessage.contains(QLatin1Char('!')); }

bool updateAvailable(const QString& installed, const QString& fetchedReleaseDate)
{
    const QString latest = fetchedReleaseDate.trimmed().left(8);
    return !latest.isEmpty() && installed.trimmed() < latest;
}

}  // namespace icra::shell
