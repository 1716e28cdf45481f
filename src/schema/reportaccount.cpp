#include "schema/reportaccount.h"

#include "schema/schemamanager.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlDriver>

#include <libpq-fe.h>

namespace icra::schema {

using db::Database;
using db::DbError;

namespace {

const QString kTable = QStringLiteral("raporhesabi");

QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString randomPassword()
{
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(bytes.toHex());
}

// The SCRAM verifier of `password`: what the server stores, computed here so
// that the password never travels in a statement (which a server may log).
QString scramVerifier(Database& db, const QString& user, const QString& password)
{
    const QVariant v = db.handle().driver() ? db.handle().driver()->handle() : QVariant();
    // The driver names the type by its typedef or by the struct behind it.
    if (!v.isValid() || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        throw DbError(QStringLiteral("Rapor hesabının şifresi hazırlanamadı (sürücü bağlantısı yok)."));
    PGconn* conn = *static_cast<PGconn* const*>(v.data());
    char* verifier = PQencryptPasswordConn(conn, password.toUtf8().constData(), user.toUtf8().constData(),
                                           "scram-sha-256");
    if (!verifier)
        throw DbError(QStringLiteral("Rapor hesabının şifresi hazırlanamadı: %1")
                          .arg(QString::fromUtf8(PQerrorMessage(conn)).trimmed()));
    const QString text = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    return text;
}

}  // namespace

QString reportRoleName(const QString& database)
{
    const QString plain = QStringLiteral("rapor_") + database;
    if (plain.toUtf8().size() <= 63)
        return plain;
    // A long name keeps a readable beginning and a digest of the whole.
    const QByteArray digest = QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString head = database.left(40);
    while (head.toUtf8().size() > 40)
        head.chop(1);
    return QStringLiteral("rapor_") + head + QLatin1Char('_') + QString::fromLatin1(digest);
}

ReportAccount recordedReportAccount(Database& db)
{
    if (db.engine() != db::Engine::Postgres || !db.tableExists(kTable))
        return {};
    const db::Row r = db.first(QStringLiteral("SELECT Raporhesabi_kullanici, Raporhesabi_sifre FROM raporhesabi"));
    if (!r.has(QStringLiteral("Raporhesabi_kullanici")))
        return {};
    return {r.text(QStringLiteral("Raporhesabi_kullanici")), r.text(QStringLiteral("Raporhesabi_sifre"))};
}

bool ensureReportAccount(Database& db)
{
    if (db.engine() != db::Engine::Postgres)
        return true;
    db::Transaction tx(db);
    db.lockExclusively(kPrepareLockKey);
    const QString database = db.scalar(QStringLiteral("SELECT current_database()")).toString();
    const QString role = reportRoleName(database);
    const QString quotedRole = quotedName(role);

    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS raporhesabi (Raporhesabi_kullanici VARCHAR(63) NOT NULL, "
                           "Raporhesabi_sifre VARCHAR(100) NOT NULL)"));
    db.exec(QStringLiteral("REVOKE ALL ON raporhesabi FROM PUBLIC"));

    // What this account may do, asked first: a refused statement would end
    // the caller's transaction.
    const db::Row me = db.first(QStringLiteral(
        "SELECT rolsuper, rolcreaterole, current_setting('server_version_num')::int AS version, "
        "EXISTS (SELECT 1 FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid "
        "WHERE r.rolname = ? AND m.member = u.oid AND m.admin_option) AS admin "
        "FROM pg_roles u WHERE u.rolname = current_user"),
        {role});
    const bool superuser = me.flag(QStringLiteral("rolsuper"));
    const bool createRole = me.flag(QStringLiteral("rolcreaterole"));
    const bool exists = db.scalar(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() > 0;
    // From version 16 on, a login may only be changed by who administers it.
    const bool mayCreate = superuser || createRole;
    const bool mayAlter = superuser
                          || (createRole && (me.integer(QStringLiteral("version")) < 160000 || me.flag(QStringLiteral("admin"))));
    if (!exists && !mayCreate) {
        tx.commit();
        return false;
    }
    if (exists ? mayAlter : mayCreate) {
        ReportAccount recorded = recordedReportAccount(db);
        if (recorded.user != role || recorded.password.isEmpty()) {
            recorded = {role, randomPassword()};
            db.exec(QStringLiteral("DELETE FROM raporhesabi"));
            db.exec(QStringLiteral("INSERT INTO raporhesabi (Raporhesabi_kullanici, Raporhesabi_sifre) VALUES (?, ?)"),
                    {recorded.user, recorded.password});
        }
        // A role statement takes no bound values: the name is quoted and the
        // verifier holds no quote.
        const QString verifier = scramVerifier(db, role, recorded.password);
        if (verifier.contains(QLatin1Char('\'')))
            throw DbError(QStringLiteral("Rapor hesabının şifresi hazırlanamadı."));
        // Only a superuser may name the superuser, replication and row
        // security attributes of an existing login (a new one lacks them).
        const QString attributes = superuser || !exists
                                       ? QStringLiteral("NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS")
                                       : QStringLiteral("NOCREATEDB NOCREATEROLE");
        db.exec(QStringLiteral("%1 ROLE %2 LOGIN NOINHERIT %3 PASSWORD '%4'")
                    .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), quotedRole, attributes, verifier));
        db.exec(QStringLiteral("ALTER ROLE %1 SET default_transaction_read_only = on").arg(quotedRole));
        db.exec(QStringLiteral("ALTER ROLE %1 SET statement_timeout = %2").arg(quotedRole).arg(kReportRoleTimeLimitMs));
    }
    // Temporary tables hold the figures the program gives a report.
    db.exec(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2").arg(quotedName(database), quotedRole));
    db.exec(QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(quotedRole));
    db.exec(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1").arg(quotedRole));
    db.exec(QStringLiteral("REVOKE ALL ON raporhesabi FROM %1").arg(quotedRole));
    tx.commit();
    return true;
}

}  // namespace icra::schema
