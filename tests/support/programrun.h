#pragma once
// Runs one of the suite's programs the way a script would and keeps what it
// printed, for tests of command-line behaviour.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace icra::test {

struct ProgramRun {
    int code = -1;
    QString out;
    QString err;
};

inline ProgramRun runProgram(const QString& program, const QStringList& args, int timeoutMs = 120000)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(timeoutMs);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace icra::test
