#include "schema/database.h"

#include "schema/sqlitefunctions.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlField>
#include <QUrl>

namespace icra::db {

namespace {

QString errorText(const QSqlError& e)
{
    QString t = e.databaseText().trimmed();
    if (t.isEmpty())
        t = e.text().trimmed();
    return t;
}

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("icra-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

// ---------------------------------------------------------------- ConnectionSpec

ConnectionSpec ConnectionSpec::fromText(const QString& pathOrUrl)
{
    ConnectionSpec spec;
    if (pathOrUrl.startsWith(QStringLiteral("postgresql://")) || pathOrUrl.startsWith(QStringLiteral("postgres://"))) {
        const QUrl url(pathOrUrl);
        spec.engine = Engine::Postgres;
        if (!url.host().isEmpty())
            spec.host = url.host();
        spec.port = url.port(5432);
        const QString dbName = url.path().mid(1);
        if (!dbName.isEmpty())
            spec.database = dbName;
        spec.user = url.userName();
        spec.password = url.password();
    } else {
        spec.engine = Engine::Sqlite;
        spec.sqlitePath = pathOrUrl;
    }
    return spec;
}

QString ConnectionSpec::describe() const
{
    if (engine == Engine::Sqlite)
        return sqlitePath;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

// ---------------------------------------------------------------- Row

bool Row::isNull(const QString& column) const
{
    return rec_.indexOf(column) < 0 || rec_.isNull(column);
}

QVariant Row::value(const QString& column) const
{
    const int i = rec_.indexOf(column);
    if (i < 0)
        throw DbError(QStringLiteral("Sütun bulunamadı: %1").arg(column));
    return rec_.value(i);
}

QString Row::text(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString().trimmed();
}

qint64 Row::integer(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? 0 : v.toLongLong();
}

double Row::real(const QString& column) const
{
    const QVariant v = value(column);
    return v.isNull() ? 0.0 : v.toDouble();
}

bool Row::flag(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
    }
    return v.toLongLong() != 0;
}

QDateTime Row::dateTime(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return {};
    if (s.size() == 10)
        return QDate::fromString(s, Qt::ISODate).startOfDay();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

QDate Row::date(const QString& column) const { return dateTime(column).date(); }

bool Query::next()
{
    if (!q_.next()) {
        rec_ = QSqlRecord();
        return false;
    }
    rec_ = q_.record();
    return true;
}

// ---------------------------------------------------------------- Database

Database::Database(ConnectionSpec spec, std::unique_ptr<Dialect> dialect, QString connectionName)
    : spec_(std::move(spec)), dialect_(std::move(dialect)), connectionName_(std::move(connectionName))
{
}

Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::open(const ConnectionSpec& spec)
{
    auto dialect = Dialect::make(spec.engine);
    const QString name = nextConnectionName();
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect->driverName(), name);
        if (!db.isValid()) {
            failure = QStringLiteral("Veritabanı sürücüsü yüklenemedi: %1").arg(dialect->driverName());
        } else if (spec.engine == Engine::Sqlite) {
            db.setDatabaseName(spec.sqlitePath);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        } else {
            db.setHostName(spec.host);
            db.setPort(spec.port);
            db.setDatabaseName(spec.database);
            db.setUserName(spec.user);
            db.setPassword(spec.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        }
        if (failure.isEmpty() && !db.open())
            failure = errorText(db.lastError());
    }
    if (!failure.isEmpty()) {
        QSqlDatabase::removeDatabase(name);
        throw DbError(failure);
    }
    std::unique_ptr<Database> result(new Database(spec, std::move(dialect), name));
    if (spec.engine == Engine::Sqlite) {
        QSqlDatabase db = result->handle();
        registerSqliteFunctions(db);
        result->scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
        result->exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        result->exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    return result;
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(connectionName_, false); }

QSqlQuery Database::prepareAndRun(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant& p : params)
                q.addBindValue(dialect_->toDb(p));
            ok = q.exec();
        }
    }
    if (!ok) {
        if (txDepth_ > 0)
            txFailed_ = true;
        throw DbError(errorText(q.lastError()));
    }
    return q;
}

int Database::exec(const QString& sql, const QVariantList& params)
{
    return prepareAndRun(sql, params).numRowsAffected();
}

void Database::execScript(const QString& script)
{
    const QStringList statements = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& s : statements) {
        if (!s.trimmed().isEmpty())
            exec(s.trimmed());
    }
}

Query Database::query(const QString& sql, const QVariantList& params) { return Query(prepareAndRun(sql, params)); }

std::vector<Row> Database::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepareAndRun(sql, params);
    std::vector<Row> out;
    while (q.next())
        out.emplace_back(q.record());
    return out;
}

Row Database::first(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepareAndRun(sql, params);
    return q.next() ? Row(q.record()) : Row();
}

QVariant Database::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepareAndRun(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

qint64 Database::insertReturningId(const QString& insertSql, const QString& idColumn, const QVariantList& params)
{
    QSqlQuery q = prepareAndRun(insertSql + QStringLiteral(" RETURNING %1").arg(idColumn), params);
    if (!q.next())
        throw DbError(QStringLiteral("Eklenen kaydın numarası alınamadı."));
    return q.value(0).toLongLong();
}

void Database::dropTemp(const QString& hashName) { exec(dialect_->dropTempTableSql(tempName(hashName))); }

void Database::createTemp(const QString& hashName, const QString& columnsSql)
{
    dropTemp(hashName);
    exec(dialect_->createTempTableSql(tempName(hashName), columnsSql));
}

void Database::createTempAs(const QString& hashName, const QString& selectSql, const QVariantList& params)
{
    dropTemp(hashName);
    exec(dialect_->createTempTableAsSql(tempName(hashName), selectSql), params);
}

bool Database::tableExists(const QString& name)
{
    return scalar(dialect_->tableExistsSql(), {name}).toInt() > 0;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList names;
    const QSqlRecord rec = handle().record(dialect_->catalogName(table));
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i).toLower();
    return names;
}

void Database::begin()
{
    if (txDepth_ == 0) {
        txFailed_ = false;
        QSqlDatabase db = handle();
        if (!db.transaction())
            throw DbError(errorText(db.lastError()));
    }
    ++txDepth_;
}

void Database::commit()
{
    if (txDepth_ <= 0)
        return;
    if (--txDepth_ > 0)
        return;
    QSqlDatabase db = handle();
    if (txFailed_) {
        db.rollback();
        throw DbError(QStringLiteral("İşlem sırasında bir hata oluştu; değişiklikler geri alındı."));
    }
    if (!db.commit()) {
        const QString text = errorText(db.lastError());
        db.rollback();
        throw DbError(text);
    }
}

void Database::rollback()
{
    if (txDepth_ <= 0)
        return;
    if (--txDepth_ > 0) {
        txFailed_ = true;  // the outer scope can no longer commit
        return;
    }
    handle().rollback();
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    done_ = true;
    db_.commit();
}

}  // namespace icra::db
