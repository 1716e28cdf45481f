#include "schema/schemamanager.h"

#include "schema/reportaccount.h"
#include "schema/dialect_widen.h"
#include "schema/tabledef.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <utility>
#include <vector>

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

// Indexes of older versions that a later one replaced under another name.
const QStringList kRetiredIndexes = {
    QStringLiteral("ix_iller_il_ilce"),
    QStringLiteral("ix_parametre_tarih"),
    QStringLiteral("ix_parametreav_tarih_pos"),
};

// Reference rows loaded twice at the same time before their keys were
// unique: one row of each key stays.
void foldDuplicateRows(Database& db, const QString& table, const QStringList& key)
{
    const QString rowId = db.dialect().rowIdColumn();
    QStringList same;
    for (const QString& c : key)
        same << QStringLiteral("k.%1 = %2.%1").arg(c, table);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT 1 FROM %1 k WHERE %2 AND k.%3 < %1.%3)")
                .arg(table, same.join(QStringLiteral(" AND ")), rowId));
}

// Claim types of the same name: the lowest number stays and the claim items
// that named another one are moved to it.
void foldDuplicateClaimTypes(Database& db)
{
    db.exec(QStringLiteral(
        "UPDATE tip05301 SET Tip_alacaktip = (SELECT min(k.Alacaktip_no) FROM alacaktip k, alacaktip d "
        "WHERE d.Alacaktip_no = tip05301.Tip_alacaktip AND k.Alacaktip_adi = d.Alacaktip_adi) "
        "WHERE Tip_alacaktip IN (SELECT d.Alacaktip_no FROM alacaktip d WHERE EXISTS "
        "(SELECT 1 FROM alacaktip k WHERE k.Alacaktip_adi = d.Alacaktip_adi AND k.Alacaktip_no < d.Alacaktip_no))"));
    db.exec(QStringLiteral("DELETE FROM alacaktip WHERE EXISTS (SELECT 1 FROM alacaktip k "
                           "WHERE k.Alacaktip_adi = alacaktip.Alacaktip_adi AND k.Alacaktip_no < alacaktip.Alacaktip_no)"));
}

// What an older database needs before the current indexes can be made.
void upgradeRows(Database& db)
{
    for (const QString& name : kRetiredIndexes)
        db.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(name));
    foldDuplicateRows(db, QStringLiteral("iller"), {QStringLiteral("Iller_ilno"), QStringLiteral("Iller_ilceno")});
    foldDuplicateRows(db, QStringLiteral("parametre"), {QStringLiteral("Parametre_tarih")});
    foldDuplicateRows(db, QStringLiteral("parametreav"),
                      {QStringLiteral("Parametreav_tarih"), QStringLiteral("Parametreav_pos")});
    foldDuplicateClaimTypes(db);
}

// Text columns a version made wider, with the width they had before it.
struct Widened {
    int version;  // the first version with the new width
    const char* table;
    const char* column;
    int oldWidth;
};
const Widened kWidened[] = {
    {4, "muvekkil", "Muvekkil_noteradi", 20},
    {4, "icrailam", "Ilam_mahkemeadi", 25},
    {4, "icraihtiyati", "Ihtiyati_mahkemeadi", 25},
    {4, "icrahaciz", "Haciz_talimaticradairesi", 20},
};

// Gives a database of `version` the widths of today; its rows stay. The
// views are made again afterwards (the embedded engine makes a widened table
// anew, which no view may refer to meanwhile).
void widenColumns(Database& db, int version)
{
    std::map<QString, std::vector<std::pair<QString, int>>> byTable;
    for (const Widened& w : kWidened)
        if (version < w.version)
            byTable[QString::fromLatin1(w.table)].push_back({QString::fromLatin1(w.column), w.oldWidth});
    if (byTable.empty())
        return;
    for (const ViewDef& v : allViews())
        db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(v.name));
    for (const auto& [table, columns] : byTable)
        if (const TableDef* t = findTable(table))
            for (const QString& sql : db::widenTextColumnsSql(db.dialect(), *t, columns))
                db.exec(sql);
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

bool holdsForeignTables(Database& db)
{
    return !db.tableExists(QStringLiteral("semasurumu")) && db.scalar(db.dialect().tableCountSql()).toInt() > 0;
}

SchemaResult createOrUpgrade(Database& db)
{
    db::Transaction tx(db);
    db.lockExclusively(kPrepareLockKey);
    // Read under the lock: a run that waited finds what the other one made.
    const int version = recordedVersion(db);
    const bool fresh = !db.tableExists(QStringLiteral("icra"));
    if (!fresh && version >= kSchemaVersion) {
        ensureReportAccount(db);
        tx.commit();
        return SchemaResult::UpToDate;
    }
    if (holdsForeignTables(db))
        throw db::DbError(QStringLiteral("Bu veritabanında başka bir programın tabloları var; "
                                         "Tavrolin tabloları buraya oluşturulmaz."));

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
    if (!fresh) {
        widenColumns(db, version);
        upgradeRows(db);
    }
    createIndexesAndViews(db);
    ensureSingleRows(db);
    writeVersion(db);
    ensureReportAccount(db);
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
