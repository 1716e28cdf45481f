/*
 * Builds the test fixtures. Each TestDb owns a throwaway database, a SQLite file in its own
 * temporary folder or a randomly named PostgreSQL database on the server given by ICRA_TEST_PG.
 * With withSchema it is prepared as the program would prepare it, and it is dropped again on
 * destruction. make wraps makeOrThrow so that a failure is logged before it is rethrown.
 * TempSettings points QSettings and QStandardPaths at a temporary folder for its lifetime.
 */
#include "testdb.h"

#include "schema/reportaccount.h"
#include "schema/schemamanager.h"
#include "shell/startup.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

namespace icra::test {

bool underCi() { return !qEnvironmentVariableIsEmpty("CI"); }

void addEngineRows()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

std::unique_ptr<TestDb> TestDb::make(const QString& engine, bool withSchema)
{
    try {
        return makeOrThrow(engine, withSchema);
    } catch (const db::DbError& e) {
        qWarning("test database could not be prepared: %s", qPrintable(e.text()));
        throw;
    }
}

std::unique_ptr<TestDb> TestDb::makeOrThrow(const QString& engine, bool withSchema)
{
    std::unique_ptr<TestDb> t(new TestDb);
    if (engine == QLatin1String("postgresql")) {
        const QString url = qEnvironmentVariable("ICRA_TEST_PG");
        // Without a configured server this returns nullptr, which ICRA_NEED_DB turns into a skip,
        // or into a failure under CI.
        if (url.isEmpty())
            return nullptr;
        t->pgAdminUrl_ = url;
        t->spec_ = db::ConnectionSpec::fromText(url);
        // "t_" plus 16 characters of a fresh UUID gives each fixture its own database on a shared
        // server.
        t->spec_.database = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        schema::ensurePostgresDatabase(t->spec_);
    } else {
        t->spec_.engine = db::Engine::Sqlite;
        t->spec_.sqlitePath = t->dir_.filePath(QStringLiteral("tavrolin.db"));
    }
    t->db_ = db::Database::open(t->spec_);
    if (withSchema)
        shell::prepareDatabase(*t->db_);
    return t;
}

std::unique_ptr<db::Database> TestDb::connectAgain() const { return db::Database::open(spec_); }

TestDb::~TestDb()
{
    // The fixture's own connection is closed before the drop. FORCE also ends other sessions, such
    // as those from connectAgain. Errors are only warned about, so the destructor never throws.
    db_.reset();
    if (!pgAdminUrl_.isEmpty()) {
        try {
            auto admin = db::Database::open(db::ConnectionSpec::fromText(pgAdminUrl_));
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(spec_.database));
            // The reports' reading login of that database.
            admin->exec(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(schema::reportRoleName(spec_.database)));
        } catch (const db::DbError& e) {
            qWarning("could not drop test database: %s", qPrintable(e.text()));
        }
    }
}

TempSettings::TempSettings()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    QStandardPaths::setTestModeEnabled(true);
}

TempSettings::~TempSettings()
{
    QStandardPaths::setTestModeEnabled(false);
}

}  // namespace icra::test
