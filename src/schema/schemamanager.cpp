#include "schema/schemamanager.h"

#include "schema/tabledef.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

namespace icra::schema {

using db::Database;

namespace {

QSet<QString> existingColumns(Database& db, const QString& table)
{
    const QStringList names = db.columnNames(table);
    return QSet<QString>(names.begin(), names.end());
}

// The one-row tables get their row when missing.
void ensureSingleRows(Database& db)
{
    if (db.scalar(QStringLiteral("SELECT count(*) FROM sayac")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO sayac (Sayac_calismayili, Sayac_foyno) VALUES (?, 0)"),
                {QDate::currentDate().year()});
    if (db.scalar(QStringLiteral("SELECT count(*) FROM buro")).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO buro (Buro_adres) VALUES (NULL)"));
    if (db.scalar(QStringLiteral("SELECT count(*) FROM parametretalep")).toInt() == 0) {
        const TableDef* t = findTable(QStringLiteral("parametretalep"));
        db.exec(QStringLiteral("INSERT INTO parametretalep (%1) VALUES (NULL)").arg(t->columns.front().name));
    }
}

// Views are made again on every upgrade: a view over "icra.*" keeps the
// column list of the day it was created.
void createIndexesAndViews(Database& db)
{
    const auto& d = db.dialect();
    for (const TableDef& t : allTables())
        for (const IndexDef& i : t.indexes)
            db.exec(d.createIndexSql(t, i));
    for (const ViewDef& v : allViews()) {
        db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(v.name));
        db.exec(d.createViewSql(v));
    }
}

void writeVersion(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM semasurumu"));
    db.exec(QStringLiteral("INSERT INTO semasurumu (Semasurumu_surum) VALUES (?)"), {kSchemaVersion});
}

}  // namespace

int recordedVersion(Database& db)
{
    if (!db.tableExists(QStringLiteral("semasurumu")))
        return 0;
    return db.scalar(QStringLiteral("SELECT max(Semasurumu_surum) FROM semasurumu")).toInt();
}

SchemaResult createOrUpgrade(Database& db)
{
    const int version = recordedVersion(db);
    const bool fresh = !db.tableExists(QStringLiteral("icra"));
    if (!fresh && version >= kSchemaVersion)
        return SchemaResult::UpToDate;

    db::Transaction tx(db);
    const auto& d = db.dialect();
    for (const TableDef& t : allTables()) {
        if (!db.tableExists(t.name)) {
            db.exec(d.createTableSql(t));
            continue;
        }
        // An older database: add the columns it lacks, keep its rows.
        const QSet<QString> have = existingColumns(db, t.name);
        for (const ColumnDef& c : t.columns)
            if (!have.contains(c.name.toLower()))
                db.exec(d.addColumnSql(t.name, c));
    }
    createIndexesAndViews(db);
    ensureSingleRows(db);
    writeVersion(db);
    tx.commit();
    return fresh ? SchemaResult::Created : SchemaResult::Upgraded;
}

bool ensurePostgresDatabase(const db::ConnectionSpec& spec)
{
    // A database name goes into CREATE DATABASE as an identifier, which
    // cannot be bound: accept plain names only.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!plain.match(spec.database).hasMatch())
        throw db::DbError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(spec.database));

    db::ConnectionSpec admin = spec;
    admin.database = QStringLiteral("postgres");
    auto server = Database::open(admin);
    if (server->scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {spec.database}).toInt() > 0)
        return false;
    server->exec(QStringLiteral("CREATE DATABASE \"%1\" ENCODING 'UTF8' TEMPLATE template0").arg(spec.database));
    return true;
}

}  // namespace icra::schema
