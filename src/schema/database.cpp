#include "schema/database.h"

#include "schema/embeddedsession.h"
#include "schema/statementcount.h"
#include "schema/sqlitefunctions.h"
#include "schema/sqlscript.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlField>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>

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

const QString kDatabaseBusyMessage = QStringLiteral(
    "Veritabanı şu anda başka bir işlem tarafından kullanılıyor; bir süre sonra yeniden deneyiniz.");

std::optional<int> portFromText(const QString& text)
{
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// ---------------------------------------------------------------- ConnectionSpec

namespace {

[[noreturn]] void badAddress(const QString& problem)
{
    throw DbError(QStringLiteral("Geçersiz veritabanı adresi: %1").arg(problem));
}

// The port as written between the host and the path, or a null string when
// the address names none. QUrl turns an unusable port into "no port", which
// must not quietly mean the default one.
QString writtenPort(const QString& address)
{
    const qsizetype start = address.indexOf(QStringLiteral("://")) + 3;
    qsizetype end = start;
    while (end < address.size() && address.at(end) != QLatin1Char('/') && address.at(end) != QLatin1Char('?')
           && address.at(end) != QLatin1Char('#'))
        ++end;
    QString hostPort = address.mid(start, end - start);
    hostPort = hostPort.mid(hostPort.lastIndexOf(QLatin1Char('@')) + 1);
    if (hostPort.startsWith(QLatin1Char('[')))  // [IPv6 address]
        hostPort = hostPort.mid(hostPort.indexOf(QLatin1Char(']')) + 1);
    const qsizetype colon = hostPort.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : hostPort.mid(colon + 1);
}

const QStringList& sslModes()
{
    static const QStringList modes = {QStringLiteral("disable"), QStringLiteral("allow"),
                                      QStringLiteral("prefer"),  QStringLiteral("require"),
                                      QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes;
}

}  // namespace

ConnectionSpec ConnectionSpec::fromText(const QString& pathOrUrl)
{
    ConnectionSpec spec;
    if (pathOrUrl.startsWith(QStringLiteral("postgresql://")) || pathOrUrl.startsWith(QStringLiteral("postgres://"))) {
        spec.engine = Engine::Postgres;
        const QString portText = writtenPort(pathOrUrl);
        if (!portText.isNull()) {
            const std::optional<int> port = portFromText(portText);
            if (!port)
                badAddress(QStringLiteral("port \"%1\" 1 ile 65535 arasında bir sayı olmalı.").arg(portText));
            spec.port = *port;
        }
        const QUrl url(pathOrUrl, QUrl::StrictMode);
        if (!url.isValid())
            badAddress(QStringLiteral("adres okunamadı (postgresql://kullanıcı:şifre@sunucu:port/veritabanı "
                                      "biçiminde olmalı)."));
        if (url.hasFragment())
            badAddress(QStringLiteral("adreste \"#\" ile başlayan bölüm olamaz."));
        if (!url.host().isEmpty())
            spec.host = url.host();
        const QString dbName = url.path().mid(1);
        if (dbName.contains(QLatin1Char('/')))
            badAddress(QStringLiteral("veritabanı adı \"%1\" olamaz.").arg(dbName));
        if (!dbName.isEmpty())
            spec.database = dbName;
        spec.user = url.userName();
        spec.password = url.password();
        for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
            if (key != QLatin1String("sslmode"))
                badAddress(QStringLiteral("bilinmeyen bağlantı seçeneği \"%1\" (kullanılabilen: sslmode).").arg(key));
            if (!sslModes().contains(value))
                badAddress(QStringLiteral("sslmode \"%1\" olamaz (%2).").arg(value, sslModes().join(QStringLiteral(", "))));
            if (!spec.sslMode.isEmpty())
                badAddress(QStringLiteral("sslmode birden fazla verilmiş."));
            spec.sslMode = value;
        }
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
    QString text = QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
    if (!sslMode.isEmpty())
        text += QStringLiteral("?sslmode=") + sslMode;
    return text;
}

// ---------------------------------------------------------------- Row

ColumnNames columnNamesOf(const QSqlRecord& rec)
{
    auto names = std::make_shared<QStringList>();
    names->reserve(rec.count());
    for (int i = 0; i < rec.count(); ++i)
        names->append(rec.fieldName(i));
    return names;
}

int Row::indexOf(const QString& column) const
{
    if (names_) {
        for (qsizetype i = 0; i < names_->size(); ++i) {
            if (names_->at(i).compare(column, Qt::CaseInsensitive) == 0)
                return int(i);
        }
    }
    // "table.column" and the like: the record's own rules.
    return rec_.indexOf(column);
}

bool Row::isNull(const QString& column) const
{
    const int i = indexOf(column);
    return i < 0 || rec_.isNull(i);
}

QVariant Row::value(const QString& column) const
{
    const int i = indexOf(column);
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

namespace {

bool digitsAt(const QString& s, int from, int count, int& value)
{
    value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
    }
    return true;
}

// "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss", the forms both engines give dates in.
bool plainDateTime(const QString& s, QDate& date, QTime& time)
{
    if (s.size() != 10 && s.size() != 19)
        return false;
    date = datePartOf(s);
    time = QTime(0, 0);
    if (s.size() == 19) {
        int h = 0, mi = 0, se = 0;
        if (s[10] != u' ' || s[13] != u':' || s[16] != u':' || !digitsAt(s, 11, 2, h) || !digitsAt(s, 14, 2, mi)
            || !digitsAt(s, 17, 2, se))
            return false;
        time = QTime(h, mi, se);
    }
    return date.isValid() && time.isValid();
}

}  // namespace

QDate datePartOf(const QString& s)
{
    if (s.size() < 10 || (s.size() > 10 && s[10] != u' ' && s[10] != u'T'))
        return {};
    int y = 0, m = 0, d = 0;
    if (s[4] != u'-' || s[7] != u'-' || !digitsAt(s, 0, 4, y) || !digitsAt(s, 5, 2, m) || !digitsAt(s, 8, 2, d))
        return {};
    return QDate(y, m, d);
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
    QDate d;
    QTime t;
    if (plainDateTime(s, d, t))
        return QDateTime(d, t);
    if (s.size() == 10)
        return QDate::fromString(s, Qt::ISODate).startOfDay();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    return dt;
}

QDate Row::date(const QString& column) const
{
    const QVariant v = value(column);
    if (v.typeId() == QMetaType::QString) {
        QDate d;
        QTime t;
        if (plainDateTime(v.toString().trimmed(), d, t))
            return d;
    }
    return dateTime(column).date();
}

namespace {

// The drivers build a new record, with every column's name and type, each
// time one is asked for; over a long result that costs more than reading
// the values. Names and types stay the same from row to row, so the record
// of the first row is kept and only its values are replaced (copies of the
// earlier rows keep theirs: the record is shared until it is written).
void readRow(const QSqlQuery& q, QSqlRecord& rec, ColumnNames& names, bool& reuse)
{
    if (!reuse || rec.isEmpty()) {
        rec = q.record();
        if (!names || names->size() != rec.count())
            names = columnNamesOf(rec);
        reuse = true;
        for (int i = 0, n = rec.count(); i < n; ++i)
            reuse = reuse && !rec.field(i).isReadOnly();
        return;
    }
    for (int i = 0, n = rec.count(); i < n; ++i)
        rec.setValue(i, q.value(i));
}

}  // namespace

bool Query::next()
{
    if (!q_.next()) {
        rec_ = QSqlRecord();
        names_.reset();
        reuse_ = false;
        return false;
    }
    readRow(q_, rec_, names_, reuse_);
    return true;
}

// ---------------------------------------------------------------- Database

Database::Database(ConnectionSpec spec, std::unique_ptr<Dialect> dialect, QString connectionName)
    : spec_(std::move(spec)), dialect_(std::move(dialect)), connectionName_(std::move(connectionName))
{
}

Database::~Database()
{
    session_.reset();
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
            // sslMode is one of the fixed names fromText accepts.
            db.setConnectOptions(QStringLiteral("connect_timeout=5")
                                 + (spec.sslMode.isEmpty() ? QString() : QStringLiteral(";sslmode=") + spec.sslMode));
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
        // Write-ahead logging is a lasting property of the file: set it on an
        // empty database or one of ours, never on another program's file.
        if (result->tableExists(QStringLiteral("semasurumu"))
            || result->scalar(result->dialect().tableCountSql()).toInt() == 0)
            result->scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
        result->exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        result->exec(QStringLiteral("SET client_min_messages TO WARNING"));
    }
    return result;
}

QSqlDatabase Database::handle() const { return QSqlDatabase::database(connectionName_, false); }

namespace {
std::atomic<quint64> sentStatements{0};
}

quint64 statementsSent() { return sentStatements.load(std::memory_order_relaxed); }
void noteStatementSent() { sentStatements.fetch_add(1, std::memory_order_relaxed); }

QSqlQuery Database::prepareAndRun(const QString& sql, const QVariantList& params)
{
    sentStatements.fetch_add(1, std::memory_order_relaxed);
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
    // Split where the engine itself ends a statement: a ";" inside a trigger
    // or function body, a quoted text or a comment stays in its statement.
    for (const QString& s : splitScript(engine(), script))
        exec(s);
}

Query Database::query(const QString& sql, const QVariantList& params) { return Query(prepareAndRun(sql, params)); }

std::vector<Row> Database::rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepareAndRun(sql, params);
    std::vector<Row> out;
    QSqlRecord rec;
    ColumnNames names;
    bool reuse = false;
    while (q.next()) {
        readRow(q, rec, names, reuse);
        out.emplace_back(rec, names);
    }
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

void Database::control(const QString& sql, const QVariantList& params)
{
    sentStatements.fetch_add(1, std::memory_order_relaxed);
    QSqlQuery q(handle());
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant& p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
    }
    if (!ok) {
        const QSqlError e = q.lastError();
        if (dialect_->isLockTimeout(e.nativeErrorCode()))
            throw DbError(kDatabaseBusyMessage);
        throw DbError(errorText(e));
    }
}

// The statements go to the engine as they are (the driver's own
// transaction calls would begin SQLite's transactions deferred).
void Database::begin()
{
    if (txDepth_ == 0) {
        txFailed_ = false;
        control(dialect_->beginTransactionSql());
    }
    ++txDepth_;
}

void Database::lockExclusively(qint64 key)
{
    if (txDepth_ <= 0)
        throw DbError(QStringLiteral("Kilit yalnızca bir işlem içinde alınabilir."));
    try {
        for (const QString& sql : dialect_->exclusiveLockSql())
            control(sql, sql.contains(QLatin1Char('?')) ? QVariantList{key} : QVariantList{});
    } catch (const DbError&) {
        txFailed_ = true;
        throw;
    }
}

void Database::registerSession()
{
    if (engine() == Engine::Sqlite && !session_)
        session_ = std::make_unique<EmbeddedSession>(spec_.sqlitePath);
}

QString Database::sessionFile() const
{
    return session_ ? session_->file() : QString();
}

void Database::commit()
{
    if (txDepth_ <= 0)
        return;
    if (--txDepth_ > 0)
        return;
    if (txFailed_) {
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw DbError(QStringLiteral("İşlem sırasında bir hata oluştu; değişiklikler geri alındı."));
    }
    try {
        control(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        throw;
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
    QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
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
