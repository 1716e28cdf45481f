/*
 * Brings this workstation to a release. runUpdate writes its progress through an optional log
 * callback, and only on the server machine it opens a database, either through options.connect or
 * from the configured connection. applyDatabasePart then prepares the schema and, inside one
 * transaction, runs the package script with its folder placeholder resolved, followed by the
 * request-text patch. Database errors come back as text rather than as exceptions. The Update
 * setting is written last, and only when the run succeeded and a release was actually applied.
 */
#include "tools/guncelle/updater.h"

#include "shell/startup.h"

namespace icra::guncelle {

// These lines are logged after a successful server update that had no package.
QStringList buildReleaseNotes()
{
    return {QStringLiteral("06/01/2015   2015 VERSION UPDATE"),
            QStringLiteral("23/11/2016   Yeni oranlar Faiz tablosuna ilave edildi")};
}

QString resolveScript(const QString& script, const QString& programFolder)
{
    // replace works in place, so the const argument is copied first.
    QString s = script;
    return s.replace(QStringLiteral(">pathsql<"), programFolder);
}

// Each row that holds "84" is written back by its key, with every occurrence replaced: "84 ay"
// becomes "100 ay" and counts as one change. Rows without "84" are neither written nor counted.
int patchRequestTexts(db::Database& db)
{
    int changed = 0;
    for (const db::Row& r : db.rows(QStringLiteral("SELECT Parametretalep_sira, Parametretalep_aciklama FROM parametretalep"))) {
        QString text = r.value(QStringLiteral("Parametretalep_aciklama")).toString();
        if (!text.contains(QStringLiteral("84")))
            continue;
        text.replace(QStringLiteral("84"), QStringLiteral("100"));
        db.exec(QStringLiteral("UPDATE parametretalep SET Parametretalep_aciklama = ? WHERE Parametretalep_sira = ?"),
                {text, r.value(QStringLiteral("Parametretalep_sira"))});
        ++changed;
    }
    return changed;
}

QString applyDatabasePart(db::Database& db, const std::optional<UpdatePackage>& package, const QString& programFolder)
{
    try {
        // This runs before the transaction opens, so the rollback after a failing script covers
        // only the script and the patch.
        shell::prepareDatabase(db);
        // If a DbError leaves this scope before commit, the transaction is rolled back.
        db::Transaction tx(db);
        if (package && package->script) {
            db.execScript(resolveScript(*package->script, programFolder));
        }
        patchRequestTexts(db);
        tx.commit();
    } catch (const db::DbError& e) {
        // An empty error text is replaced by SqlError, so a failure never returns "", which the
        // caller reads as success.
        return e.text().isEmpty() ? text::SqlError : e.text();
    }
    return {};
}

bool runUpdate(shell::Settings& settings, const UpdateOptions& options, const std::function<void(const QString&)>& log)
{
    // An unset log callback silently drops every line.
    const auto say = [&log](const QString& line) {
        if (log)
            log(line);
    };
    say(QString());
    say(text::Started);
    bool ok = true;
    // On the server this becomes true only after the database part succeeds. A client with a
    // package keeps false, so nothing is recorded for it.
    bool applied = !options.package;  // the build's own release: its programs are installed
    if (settings.isServer()) {
        say(text::ServerMachine);
        say(settings.value(shell::Settings::ServerName));
        std::unique_ptr<db::Database> db;
        // A throwing open is turned into a null pointer, so both kinds of failure reach the
        // NoConnection branch.
        try {
            db = options.connect ? options.connect(settings)
                                 : db::Database::open(shell::connectionSpec(settings, true));
        } catch (const db::DbError&) {
            db.reset();
        }
        if (!db) {
            say(text::NoConnection);
            ok = false;
        } else {
            const QString error = applyDatabasePart(*db, options.package, options.programFolder);
            if (error.isEmpty()) {
                applied = true;
                for (const QString& line : options.package ? options.package->notes : buildReleaseNotes())
                    say(line);
            } else {
                say(text::SqlError);
                say(error);
                ok = false;
            }
        }
    }
    if (ok && options.package)
        say(settings.isServer() ? text::ProgramsNotIncluded : text::ClientNothingApplied);
    say(ok ? text::Succeeded : text::Failed);
    if (ok && applied) {
        // left(8) keeps at most eight characters ("20170307" passes unchanged). An empty date
        // leaves Update untouched.
        const QString date = (options.package ? options.package->releaseDate : kBuildReleaseDate).left(8);
        if (!date.isEmpty())
            settings.setValue(shell::Settings::Update, date);
    }
    return ok;
}

}  // namespace icra::guncelle
