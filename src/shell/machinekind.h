#pragma once
// Whether this computer is the server named by the configuration.

#include <QString>

namespace icra::shell {

// "SUNUCU BİLGİSAYAR" when the part of `serverName` before its first "\"
// equals `computerName` with exact case, otherwise "İSTEMCİ BİLGİSAYAR".
QString machineKind(const QString& serverName, const QString& computerName);

// The name of this computer.
QString computerName();

}  // namespace icra::shell
