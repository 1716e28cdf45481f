#pragma once
// The database layer: one connection to the office database on SQLite or
// PostgreSQL, statements with bound parameters, typed column reads,
// connection-local temporary tables and transactions.
//
// Every value reaches SQL through a bound parameter ("?" placeholders, in
// order). Errors raise DbError carrying the driver's text.

#include "schema/dialect.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace icra::db {

class EmbeddedSession;

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Shown when a write could not start because another program or workstation
// holds the database's write lock longer than we wait.
extern const QString kDatabaseBusyMessage;

// A TCP port written as text: 1 to 65535, digits only; nullopt otherwise.
std::optional<int> portFromText(const QString& text);

// Where to connect. A SQLite database is a file; a PostgreSQL database is
// reached by host, port, name and an account.
struct ConnectionSpec {
    Engine engine = Engine::Sqlite;
    QString sqlitePath;
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database = QStringLiteral("tavrolin");
    QString user;
    QString password;
    QString sslMode;  // PostgreSQL "sslmode"; empty leaves the driver's default

    // "postgresql://user:pass@host:port/db[?sslmode=MODE]" (also
    // "postgres://"), otherwise a SQLite file path. An address with a port
    // that is not a number from 1 to 65535, an unknown option or an unknown
    // sslmode raises DbError saying what is wrong (never the password).
    static ConnectionSpec fromText(const QString& pathOrUrl);
    // Readable description without the password, for messages.
    QString describe() const;
};

// The date of "yyyy-MM-dd", alone or followed by " " or "T" and a time;
// invalid for any other text. Read without the general parser, since a long
// result carries thousands of dates.
QDate datePartOf(const QString& text);

// The column names of a result, shared by its rows: looking a column up in
// the driver's record copies every field it passes, which a long result
// cannot afford.
using ColumnNames = std::shared_ptr<const QStringList>;
ColumnNames columnNamesOf(const QSqlRecord& rec);

// One row of a result, read by column name. Fixed-width text is trimmed.
class Row {
public:
    Row() = default;
    explicit Row(QSqlRecord rec) : rec_(std::move(rec)), names_(columnNamesOf(rec_)) {}
    Row(QSqlRecord rec, ColumnNames names) : rec_(std::move(rec)), names_(std::move(names)) {}

    bool has(const QString& column) const { return indexOf(column) >= 0; }
    bool isNull(const QString& column) const;
    QVariant value(const QString& column) const;  // raw driver value
    QString text(const QString& column) const;    // trimmed on the right and left; null gives ""
    qint64 integer(const QString& column) const;  // null gives 0
    double real(const QString& column) const;     // null gives 0
    bool flag(const QString& column) const;       // null gives false
    QDate date(const QString& column) const;      // null gives an invalid date
    QDateTime dateTime(const QString& column) const;
    const QSqlRecord& record() const { return rec_; }

protected:
    int indexOf(const QString& column) const;

    QSqlRecord rec_;
    ColumnNames names_;
};

// A forward-only cursor over a result. next() moves to the next row and the
// accessors of Row read it.
class Query : public Row {
public:
    explicit Query(QSqlQuery q) : q_(std::move(q)) {}
    bool next();

private:
    QSqlQuery q_;
    bool reuse_ = false;  // rec_ and names_ hold the columns of this result
};

class Database {
public:
    // Opens a connection. SQLite: creates the file when missing, sets WAL mode,
    // a busy timeout, and registers the Turkish folding function and collation.
    static std::unique_ptr<Database> open(const ConnectionSpec& spec);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Engine engine() const { return dialect_->engine(); }
    const Dialect& dialect() const { return *dialect_; }
    const ConnectionSpec& spec() const { return spec_; }
    QSqlDatabase handle() const;

    // Runs a statement that returns no rows; returns the number of rows affected.
    int exec(const QString& sql, const QVariantList& params = {});
    // Runs several statements separated by ";" lines (no parameters).
    void execScript(const QString& script);
    // Opens a query; iterate with next().
    Query query(const QString& sql, const QVariantList& params = {});
    // Reads the whole result.
    std::vector<Row> rows(const QString& sql, const QVariantList& params = {});
    // The first row, or an empty Row (has() false for every column) when none.
    Row first(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when none.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // INSERT ... with the identity column returned ("RETURNING").
    qint64 insertReturningId(const QString& insertSql, const QString& idColumn,
                             const QVariantList& params = {});

    // Connection-local temporary tables. The names are written as "#name";
    // tempName gives the name to use in statements.
    QString tempName(const QString& hashName) const { return dialect_->tempTableName(hashName); }
    void dropTemp(const QString& hashName);  // a missing table is ignored
    void createTemp(const QString& hashName, const QString& columnsSql);
    void createTempAs(const QString& hashName, const QString& selectSql, const QVariantList& params = {});

    bool tableExists(const QString& name);
    // Column names of a table or view, in lower case; empty when it does not exist.
    QStringList columnNames(const QString& table);

    // Transactions nest: only the outermost commit or rollback reaches the engine.
    // Every transaction is a write transaction: on SQLite it holds the write
    // lock from its start, waiting for it as long as the busy timeout allows;
    // when the lock does not come, DbError carries kDatabaseBusyMessage.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return txDepth_ > 0; }
    // Inside a transaction: waits until no other connection holds the lock
    // named `key`, then holds it until the transaction ends (PostgreSQL: an
    // advisory lock; SQLite: the write transaction already excludes every
    // other writer). A wait that times out raises kDatabaseBusyMessage.
    void lockExclusively(qint64 key);

    // Embedded database: marks this connection as a program using the file
    // (db::EmbeddedSession) until it closes, so that a restore elsewhere
    // knows the file is in use. Nothing on PostgreSQL, whose server knows
    // its connections. The programs call it when they open the database.
    void registerSession();
    // The lock file of that session; empty when there is none.
    QString sessionFile() const;

private:
    Database(ConnectionSpec spec, std::unique_ptr<Dialect> dialect, QString connectionName);
    QSqlQuery prepareAndRun(const QString& sql, const QVariantList& params);
    // Runs a transaction control statement; a lock timeout becomes kDatabaseBusyMessage.
    void control(const QString& sql, const QVariantList& params = {});

    ConnectionSpec spec_;
    std::unique_ptr<Dialect> dialect_;
    QString connectionName_;
    int txDepth_ = 0;
    bool txFailed_ = false;
    std::unique_ptr<EmbeddedSession> session_;
};

// All-or-nothing scope: rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace icra::db
