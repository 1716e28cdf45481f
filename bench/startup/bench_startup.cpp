// Start of the main program on an existing embedded database: connection,
// schema check, run-time values and the login question, as the program does
// before its main window appears. Prints the median, minimum and maximum of
// repeated starts.

#include "benchsupport.h"
#include "schema/database.h"
#include "shell/session.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace icra;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;

    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    shell::Settings settings;
    settings.setValue(shell::Settings::Sunucu, QStringLiteral("1"));
    settings.setValue(shell::Settings::Data, dir.filePath(QStringLiteral("Data")));
    shell::openConnection(settings);  // creates the database once

    const bench::Costs costs = bench::measureRuns(runs, [&] {
        shell::Session session;
        session.setConnection(shell::openConnection(settings));
        shell::loadRunTimeValues(session);
        shell::loginRequired(session.db());
    });
    std::printf("start on an existing SQLite database: %s (%d runs)\n", qPrintable(costs.describe()), runs);
    return 0;
}
