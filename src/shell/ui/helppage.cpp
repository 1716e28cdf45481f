#include "shell/ui/helppage.h"

#include "shell/settings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace icra::shell {

QString helpPageFile(const Settings& settings)
{
    const QString name = QStringLiteral("icrayardim.html");
    QStringList candidates;
    const QString path = settings.value(Settings::Path).trimmed();
    if (!path.isEmpty())
        candidates << QDir(path).filePath(QStringLiteral("Tavrolin/") + name);
    const QDir app(QCoreApplication::applicationDirPath());
    candidates << app.filePath(QStringLiteral("data/yardim/") + name) << app.filePath(name);
    for (const QString& c : candidates)
        if (QFileInfo::exists(c))
            return QFileInfo(c).absoluteFilePath();
    return {};
}

bool openHelpPage(const Settings& settings)
{
    const QString file = helpPageFile(settings);
    return !file.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace icra::shell
