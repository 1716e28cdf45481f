// icra-cli guncelle --db PATH|URL --paket FILE [--anahtar PUBKEY]: applies
// the database part of a release package (schema upgrade, reference rows,
// the release script and the request-text patch) after checking the
// package's signature against the public key beside the programs. A package
// that fails the check changes nothing and is left where it is: the file
// named may be anything (never delete what the user pointed at).
//
// `--anahtar` names another public key file; whoever runs this command holds
// the database account already, so it grants nothing more. The key used is
// always named with its fingerprint, and a key other than the installed one
// is pointed out.

#include "cli/commands.h"

#include "schema/database.h"
#include "tools/guncelle/updater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace icra::cli {

int cmdGuncelle(const QStringList& args)
{
    QHash<QString, QString> opts;
    if (!parseOptions(args, {{"db", "paket", "anahtar"}, {}}, opts))
        return 2;
    const QString target = opts.value(QStringLiteral("db"));
    const QString packageFile = opts.value(QStringLiteral("paket"));
    if (target.isEmpty() || packageFile.isEmpty()) {
        err(QStringLiteral("--db ile veritabanı, --paket ile güncelleme paketi verilmeli."));
        return 2;
    }
    QString key = opts.value(QStringLiteral("anahtar"));
    const bool ownKey = !key.isEmpty()
                        && QFileInfo(key).absoluteFilePath() != QFileInfo(guncelle::installedPublicKeyPath()).absoluteFilePath();
    if (key.isEmpty())
        key = guncelle::installedPublicKeyPath();

    QString why;
    const auto package = guncelle::openVerifiedPackage(packageFile, key, &why);
    if (!package) {
        err(guncelle::kPackageRefused);
        err(why);
        err(guncelle::keyDescription(key));
        return 1;
    }
    out(guncelle::keyDescription(key));
    if (ownKey)
        out(QStringLiteral("Uyarı: programların yanındaki anahtar (%1) yerine --anahtar ile verilen anahtar kullanıldı.")
                .arg(QDir::toNativeSeparators(guncelle::installedPublicKeyPath())));
    try {
        auto conn = openExisting(target);
        const QString error = guncelle::applyDatabasePart(*conn, package, QCoreApplication::applicationDirPath());
        if (!error.isEmpty()) {
            err(guncelle::text::SqlError);
            err(error);
            err(guncelle::text::Failed);
            return 1;
        }
    } catch (const db::DbError& e) {
        err(guncelle::text::NoConnection + QStringLiteral(": ") + e.text());
        return 1;
    }
    for (const QString& line : package->notes)
        out(line);
    out(guncelle::text::ProgramsNotIncluded);
    out(QStringLiteral("%1 (%2)").arg(guncelle::text::Succeeded, package->releaseDate));
    return 0;
}

}  // namespace icra::cli
