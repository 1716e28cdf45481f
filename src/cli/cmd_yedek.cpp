// icra-cli yedek --db PATH|URL --klasor DIR: backs the office database up
// into DIR/tavrolinbackup.bak (the previous backup is replaced only by a
// complete, checked one), for a nightly scheduled backup.
//
// icra-cli geri-yukle --db PATH|URL --klasor DIR [--evet]: returns the
// database to that backup; without --evet the question is asked on the
// terminal and only "evet" goes on.

#include "cli/commands.h"

#include "schema/databasebackup.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

namespace icra::cli {

namespace {

bool readOptions(const QStringList& args, const QStringList& flags, QHash<QString, QString>& opts)
{
    if (!parseOptions(args, {{"db", "klasor"}, flags}, opts))
        return false;
    if (opts.value(QStringLiteral("db")).isEmpty() || opts.value(QStringLiteral("klasor")).isEmpty()) {
        err(QStringLiteral("--db ile veritabanı dosyası veya postgresql:// adresi ve --klasor ile yedek dizini "
                           "verilmeli."));
        return false;
    }
    return true;
}

bool confirmedOnTerminal()
{
    out(QStringLiteral("Yedekleme işleminden sonra girmiş olduğunuz kayıtlar silinecektir. Yedeğe dönmek "
                       "istediğinizden emin misiniz? (evet/hayır)"));
    QTextStream in(stdin);
    const QString answer = in.readLine().trimmed().toLower();
    return answer == QStringLiteral("evet") || answer == QStringLiteral("e");
}

}  // namespace

int cmdYedek(const QStringList& args)
{
    QHash<QString, QString> opts;
    if (!readOptions(args, {}, opts))
        return 2;
    const QString folder = opts.value(QStringLiteral("klasor"));
    try {
        auto conn = openExisting(opts.value(QStringLiteral("db")));
        db::backupDatabase(*conn, folder);
        out(QStringLiteral("Veritabanı başarıyla yedeklendi: %1")
                .arg(QDir::toNativeSeparators(db::backupFilePath(folder))));
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı yedeklenemedi: %1").arg(e.text()));
        return 1;
    }
}

int cmdGeriYukle(const QStringList& args)
{
    QHash<QString, QString> opts;
    if (!readOptions(args, {QStringLiteral("evet")}, opts))
        return 2;
    const QString folder = opts.value(QStringLiteral("klasor"));
    try {
        auto conn = openExisting(opts.value(QStringLiteral("db")));
        if (!QFileInfo::exists(db::backupFilePath(folder))) {
            err(QStringLiteral("Belirtmiş olduğunuz dizinde yedeklenmiş dosya bulunamadı: %1")
                    .arg(QDir::toNativeSeparators(db::backupFilePath(folder))));
            return 1;
        }
        if (!opts.contains(QStringLiteral("evet")) && !confirmedOnTerminal()) {
            err(QStringLiteral("Yedeğe dönülmedi; veritabanı değiştirilmedi."));
            return 1;
        }
        db::restoreDatabase(*conn, folder);
        out(QStringLiteral("Veritabanı yedeğe döndürüldü: %1").arg(QDir::toNativeSeparators(db::backupFilePath(folder))));
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Yedeğe dönme işlemi tamamlanamadı: %1 Veritabanı değiştirilmedi.").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
