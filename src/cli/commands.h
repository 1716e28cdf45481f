#pragma once
// Commands of icra-cli. Each takes its own arguments (after the command
// name), prints what it did, and returns the process exit code.

#include <QStringList>

namespace icra::cli {

int cmdVeritabani(const QStringList& args);
int cmdReferans(const QStringList& args);
int cmdHesap(const QStringList& args);
int cmdGuncelle(const QStringList& args);

// Shared argument helper: the value after `--name`, or "" when absent.
QString option(const QStringList& args, const QString& name);
bool hasFlag(const QStringList& args, const QString& name);
// Prints to standard output / standard error, UTF-8.
void out(const QString& line);
void err(const QString& line);

}  // namespace icra::cli
