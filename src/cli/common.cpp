#include "cli/commands.h"

#include <cstdio>

namespace icra::cli {

QString option(const QStringList& args, const QString& name)
{
    const int i = args.indexOf(QStringLiteral("--") + name);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

bool hasFlag(const QStringList& args, const QString& name) { return args.contains(QStringLiteral("--") + name); }

void out(const QString& line) { std::fprintf(stdout, "%s\n", line.toUtf8().constData()); }
void err(const QString& line) { std::fprintf(stderr, "%s\n", line.toUtf8().constData()); }

}  // namespace icra::cli
