/*
 * Decides whether this computer is the configured server by comparing the host part of the server
 * name with this computer's host name.
 */
#include "shell/machinekind.h"

#include <QSysInfo>

namespace icra::shell {

QString machineKind(const QString& serverName, const QString& computerName)
{
    // The text before the first backslash is the host; a name with no backslash is taken whole,
    // and an empty host always means a client.
    const QString host = serverName.section(QLatin1Char('\\'), 0, 0);
    return !host.isEmpty() && host == computerName ? QStringLiteral("SUNUCU BİLGİSAYAR")
                                                   : QStringLiteral("İSTEMCİ BİLGİSAYAR");
}

QString computerName() { return QSysInfo::machineHostName(); }

}  // namespace icra::shell
