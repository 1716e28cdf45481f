/*
 * Finds the help page among a fixed list of candidate places and opens it with a caller-given
 * opener or the desktop's URL handler, turning each outcome into a message for the user.
 */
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
    // The first existing candidate wins, in this order: the configured Path's Tavrolin folder,
    // data/yardim beside the executable, then the executable's own folder.
    for (const QString& c : candidates)
        if (QFileInfo::exists(c))
            return QFileInfo(c).absoluteFilePath();
    return {};
}

QString openHelpPage(const Settings& settings, const std::function<bool(const QUrl&)>& open)
{
    const QString file = helpPageFile(settings);
    if (file.isEmpty())
        return QStringLiteral("Yardım dosyası bulunamadı.");
    const QUrl page = QUrl::fromLocalFile(file);
    // An empty string means success; the failure text adds the file's path in native separators.
    if (open ? open(page) : QDesktopServices::openUrl(page))
        return {};
    return QStringLiteral("Yardım sayfası için web tarayıcısı açılamadı.\nYardım dosyası: ")
           + QDir::toNativeSeparators(file);
}

}  // namespace icra::shell
