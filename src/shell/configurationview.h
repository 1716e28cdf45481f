#pragma once
// What the configuration display ("Kayıt Defteri") shows: the values this
// workstation actually works with, derived the way startup derives them,
// rather than the raw configuration text (a single-workstation server keeps
// "." as its server name and has no installation folder written).

#include "shell/settings.h"

#include <QString>

namespace icra::shell {

struct ConfigurationView {
    QString kind;        // "SUNUCU BİLGİSAYAR" or "İSTEMCİ BİLGİSAYAR"
    QString serverName;  // the database server this workstation reaches
    QString path;        // the installation folder
    QString data;        // the database: the embedded file, or the server's database
};

// `computerName` is this computer's name, `programFolder` the folder of the
// running program (used when the configuration names no installation folder).
ConfigurationView configurationView(const Settings& settings, const QString& computerName,
                                    const QString& programFolder);

}  // namespace icra::shell
