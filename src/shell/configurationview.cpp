#include "shell/configurationview.h"

#include "shell/machinekind.h"
#include "shell/startup.h"

#include <QDir>

namespace icra::shell {

namespace {

QString thisComputer(const QString& computerName)
{
    return computerName.isEmpty() ? QStringLiteral("bu bilgisayar")
                                  : computerName + QStringLiteral(" (bu bilgisayar)");
}

bool isLocalHost(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1")
           || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

}  // namespace

ConfigurationView configurationView(const Settings& settings, const QString& computerName,
                                    const QString& programFolder)
{
    ConfigurationView v;
    const QString serverName = settings.value(Settings::ServerName);
    // Startup takes the server branch on "Sunucu" = "1"; a client that names
    // this computer as its server is on the server machine as well.
    v.kind = settings.isServer() ? QStringLiteral("SUNUCU BİLGİSAYAR") : machineKind(serverName, computerName);

    const QString path = settings.value(Settings::Path).trimmed();
    v.path = QDir::toNativeSeparators(path.isEmpty() ? programFolder : path);

    if (!settings.isServer() && serverName.trimmed().isEmpty())
        return v;  // not set up yet: startup asks for the set-up program

    const db::ConnectionSpec spec = connectionSpec(settings);
    if (spec.engine == db::Engine::Sqlite) {
        v.serverName = settings.isServer() ? thisComputer(computerName) : serverName;
        v.data = QDir::toNativeSeparators(spec.sqlitePath);
    } else {
        v.serverName = spec.host + QLatin1Char(':') + QString::number(spec.port);
        if (isLocalHost(spec.host))
            v.serverName += QStringLiteral(" - ") + thisComputer(computerName);
        v.data = spec.database + QStringLiteral(" (PostgreSQL)");
    }
    return v;
}

}  // namespace icra::shell
