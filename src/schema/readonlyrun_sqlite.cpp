// The embedded engine's half of runReadOnly: a read-only connection of its
// own, an authorizer that lets a statement read and nothing else, one
// statement, a time limit and a row budget.

#include "schema/readonlyrun_engines.h"
#include "schema/sqlitefunctions.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace icra::db::readonly {

namespace {

// What the handlers of a run share: the clock and why a statement was refused.
struct Guard {
    // Started just before the statement is prepared, so filling the work tables does not count
    // against the limit.
    QElapsedTimer clock;
    qint64 limitMs = 0;
    // Set when the progress handler interrupts. message() decides by the SQLITE_INTERRUPT code
    // instead.
    bool timedOut = false;
    // The last reason the authorizer gave for a refusal, in Turkish. It stays empty while nothing
    // was refused.
    QString refused;
};

// The progress handler, called every 1000 virtual machine steps (see runSqlite). Returning nonzero
// interrupts the running statement, which then fails with SQLITE_INTERRUPT.
int deadlinePassed(void* p)
{
    auto* g = static_cast<Guard*>(p);
    if (g->clock.elapsed() <= g->limitMs)
        return 0;
    g->timedOut = true;
    return 1;
}

// Pragmas that only describe the database.
const char* const kDescribingPragmas[] = {"table_info",   "table_xinfo",     "index_list",     "index_info",
                                          "index_xinfo",  "foreign_key_list", "collation_list", "function_list",
                                          "pragma_list"};

// Functions that read or write files or change the connection.
const char* const kRefusedFunctions[] = {"load_extension", "readfile", "writefile", "edit", "fts3_tokenizer"};

int authorize(void* p, int action, const char* a1, const char* a2, const char*, const char*)
{
    auto* g = static_cast<Guard*>(p);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_FUNCTION:
        for (const char* f : kRefusedFunctions) {
            // Names compare case-insensitively, so LOAD_EXTENSION is refused as well.
            if (a2 && qstricmp(a2, f) == 0) {
                g->refused = QStringLiteral("Raporda \"%1\" işlevi kullanılamaz.").arg(QString::fromUtf8(a2));
                return SQLITE_DENY;
            }
        }
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        for (const char* name : kDescribingPragmas) {
            if (a1 && qstricmp(a1, name) == 0)
                return SQLITE_OK;
        }
        g->refused = QStringLiteral("Raporda bağlantının ayarlarını değiştiren PRAGMA komutları kullanılamaz (%1).")
                         .arg(QString::fromUtf8(a1 ? a1 : ""));
        return SQLITE_DENY;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        g->refused = QStringLiteral("Rapor başka bir veritabanı dosyası açamaz (ATTACH/DETACH).");
        return SQLITE_DENY;
    // Covers inserts, updates, deletes, schema changes and transaction control alike.
    default: g->refused = kReadOnlyMessage; return SQLITE_DENY;
    }
}

// rc & 0xff reduces an extended result code to its primary code. A reason the authorizer recorded
// wins over the generic code, except after an interruption, which always reports the time limit.
QString message(sqlite3* h, int rc, const Guard& g)
{
    // A statement the authorizer refused fails to prepare (with SQLITE_AUTH,
    // or SQLITE_SCHEMA when the refusal was about the schema table).
    if (!g.refused.isEmpty() && (rc & 0xff) != SQLITE_INTERRUPT)
        return g.refused;
    switch (rc & 0xff) {
    case SQLITE_INTERRUPT: return timeLimitMessage(int(g.limitMs));
    case SQLITE_AUTH: return g.refused.isEmpty() ? kReadOnlyMessage : g.refused;
    case SQLITE_READONLY: return kReadOnlyMessage;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kDatabaseBusyMessage;
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG: return QStringLiteral("Rapor çok büyük; çalıştırılamadı.");
    default: return failureMessage(QString::fromUtf8(sqlite3_errmsg(h)));
    }
}

// sqlite3_finalize accepts a null statement, so an empty or failed prepare needs no special case.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

// The connection of one run, closed with it.
class Connection {
public:
    // A process-wide counter gives each run its own Qt connection name, so parallel runs never
    // share one. The QSqlDatabase copy lives only in the inner block, so none is left when close()
    // removes the connection. On failure close() is called here, because a throwing constructor
    // skips the destructor.
    explicit Connection(const QString& path)
    {
        static QAtomicInt counter;
        name_ = QStringLiteral("icra-rapor-%1").arg(counter.fetchAndAddRelaxed(1));
        QString failure;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
            c.setDatabaseName(path);
            // Opens the main database read-only. The busy timeout waits up to 10000 ms for another
            // connection's lock.
            c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000"));
            if (!c.open()) {
                failure = c.lastError().text();
            } else {
                registerSqliteFunctions(c);
                // The Qt SQLite driver exposes its sqlite3* through handle(). The type-name check
                // limits the cast to that case.
                const QVariant v = c.driver()->handle();
                if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
                    handle_ = *static_cast<sqlite3* const*>(v.data());
                if (!handle_)
                    failure = QStringLiteral("sürücü bağlantısı yok");
            }
        }
        if (!failure.isEmpty()) {
            close();
            throw DbError(QStringLiteral("Rapor için veritabanı açılamadı: %1").arg(failure));
        }
    }
    ~Connection() { close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* handle() const { return handle_; }

private:
    void close()
    {
        if (handle_) {
            // Both handlers point at the run's Guard, a local of runSqlite, so they are removed
            // before the connection goes.
            sqlite3_set_authorizer(handle_, nullptr, nullptr);
            sqlite3_progress_handler(handle_, 0, nullptr, nullptr);
        }
        handle_ = nullptr;
        {
            QSqlDatabase c = QSqlDatabase::database(name_, false);
            if (c.isOpen())
                c.close();
        }
        // Called only after the last QSqlDatabase copy has gone out of scope.
        QSqlDatabase::removeDatabase(name_);
    }
    QString name_;
    sqlite3* handle_ = nullptr;
};

// sqlite3_exec runs every statement in sql. It is used only for the program's own SQL, before the
// authorizer is set.
void execOrThrow(sqlite3* h, const QByteArray& sql)
{
    if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DbError(failureMessage(QString::fromUtf8(sqlite3_errmsg(h))));
}

// The program's table in the connection's own temporary database, which a
// read-only connection may still write.
void fillWorkTable(sqlite3* h, const WorkTable& w)
{
    // LongLong becomes INTEGER, Double becomes REAL, and anything else becomes TEXT. The insert
    // gets one ? per column.
    QStringList columns, marks;
    for (const ReadColumn& c : w.columns) {
        const char* type = c.type == QMetaType::LongLong ? "INTEGER" : c.type == QMetaType::Double ? "REAL" : "TEXT";
        columns << c.name + QLatin1Char(' ') + QLatin1String(type);
        marks << QStringLiteral("?");
    }
    execOrThrow(h, QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(w.name, columns.join(QStringLiteral(", "))).toUtf8());
    // One transaction around all inserts, begun after the table exists.
    execOrThrow(h, QByteArrayLiteral("BEGIN"));
    Statement insert;
    const QByteArray sql = QStringLiteral("INSERT INTO temp.%1 VALUES (%2)").arg(w.name, marks.join(QStringLiteral(", "))).toUtf8();
    if (sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &insert.s, nullptr) != SQLITE_OK)
        throw DbError(failureMessage(QString::fromUtf8(sqlite3_errmsg(h))));
    for (const QVariantList& row : w.rows) {
        // The reset lets the one prepared insert run again for each row.
        sqlite3_reset(insert.s);
        for (int i = 0; i < int(w.columns.size()) && i < row.size(); ++i) {
            const QVariant& v = row[i];
            if (v.isNull())
                sqlite3_bind_null(insert.s, i + 1);
            else if (w.columns[std::size_t(i)].type == QMetaType::LongLong)
                sqlite3_bind_int64(insert.s, i + 1, v.toLongLong());
            else if (w.columns[std::size_t(i)].type == QMetaType::Double)
                sqlite3_bind_double(insert.s, i + 1, v.toDouble());
            else {
                const QByteArray t = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, since t is gone when this block
                // ends.
                sqlite3_bind_text(insert.s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(insert.s) != SQLITE_DONE)
            throw DbError(failureMessage(QString::fromUtf8(sqlite3_errmsg(h))));
    }
    execOrThrow(h, QByteArrayLiteral("COMMIT"));
}

// Turns a declared column type into a kind by its substrings. "BIGINT" gives LongLong, "DOUBLE
// PRECISION" gives Double, and "VARCHAR(20)" gives QString. A null declaration, as for an
// expression column, gives UnknownType, which the first row settles.
int declaredType(const char* decl)
{
    if (!decl)
        return QMetaType::UnknownType;
    const QByteArray t = QByteArray(decl).toLower();
    if (t.contains("int"))
        return QMetaType::LongLong;
    if (t.contains("real") || t.contains("floa") || t.contains("doub") || t.startsWith("numeric")
        || t.startsWith("decimal"))
        return QMetaType::Double;
    // Only the exact name "blob" counts; any other name falls to QString.
    if (t == "blob")
        return QMetaType::QByteArray;
    return QMetaType::QString;
}

// NULL and TEXT storage both give QString.
int storedType(int storageClass)
{
    switch (storageClass) {
    case SQLITE_INTEGER: return QMetaType::LongLong;
    case SQLITE_FLOAT: return QMetaType::Double;
    case SQLITE_BLOB: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

// Each cell takes its kind from its own storage class rather than the column's, so one column can
// hold mixed kinds.
QVariant value(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return qlonglong(sqlite3_column_int64(s, i));
    case SQLITE_FLOAT: return sqlite3_column_double(s, i);
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
        return QByteArray(p, sqlite3_column_bytes(s, i));
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        // Called after sqlite3_column_text, sqlite3_column_bytes gives the UTF-8 length of that
        // text.
        return QString::fromUtf8(p, sqlite3_column_bytes(s, i));
    }
    }
}

}  // namespace

// The work tables are written before the authorizer is set, because it would refuse their CREATE
// and INSERT.
ReadResult runSqlite(Database& db, const QString& text, const ReadLimits& limits, const std::vector<WorkTable>& work)
{
    Connection conn(db.spec().sqlitePath);
    sqlite3* h = conn.handle();
    // No database can be attached and no single value may fill the memory.
    sqlite3_limit(h, SQLITE_LIMIT_ATTACHED, 0);
    // With the attachment limit at zero, no ATTACH can succeed even apart from the authorizer.
    // This line caps any single string or blob at 64 MiB.
    sqlite3_limit(h, SQLITE_LIMIT_LENGTH, 64 * 1024 * 1024);
    for (const WorkTable& w : work)
        fillWorkTable(h, w);

    Guard g;
    g.limitMs = qMax(1, limits.timeLimitMs);
    sqlite3_set_authorizer(h, authorize, &g);
    // Checked every 1000 steps of the virtual machine.
    sqlite3_progress_handler(h, 1000, deadlinePassed, &g);
    g.clock.start();

    const QByteArray sql = text.toUtf8();
    const char* const end = sql.constData() + sql.size();
    const char* tail = nullptr;
    Statement st;
    // Preparing runs the authorizer, so a refused statement fails here and message() returns the
    // recorded reason.
    int rc = sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st.s, &tail);
    if (rc != SQLITE_OK)
        throw DbError(message(h, rc, g));
    // A text of only blanks and comments prepares to no statement.
    if (!st.s)
        throw DbError(kEmptyMessage);
    // What follows the first statement must be nothing but blanks, comments
    // and ";" to the engine itself.
    while (tail && tail < end) {
        Statement next;
        const char* after = nullptr;
        // Each later piece must prepare to no statement and move forward. "SELECT 1; -- end"
        // passes, while "SELECT 1; SELECT 2" yields a statement and is refused. A piece that fails
        // to prepare, refused writes included, is refused the same way, and after <= tail stops a
        // loop that makes no progress.
        rc = sqlite3_prepare_v2(h, tail, int(end - tail), &next.s, &after);
        if (rc != SQLITE_OK || next.s || !after || after <= tail)
            throw DbError(kOneStatementMessage);
        tail = after;
    }
    // VACUUM and the like pass the authorizer but write.
    if (!sqlite3_stmt_readonly(st.s))
        throw DbError(kReadOnlyMessage);
    // Zero result columns means a statement that returns no rows.
    const int n = sqlite3_column_count(st.s);
    if (n == 0)
        throw DbError(kNoRowsMessage);

    ReadResult result;
    for (int i = 0; i < n; ++i)
        result.columns.push_back({QString::fromUtf8(sqlite3_column_name(st.s, i)),
                                  declaredType(sqlite3_column_decltype(st.s, i))});
    RowBudget budget(limits);
    bool first = true;
    while (true) {
        rc = sqlite3_step(st.s);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw DbError(message(h, rc, g));
        // Columns without a declared type take the storage class of their value in the first row.
        if (first) {
            first = false;
            for (int i = 0; i < n; ++i) {
                if (result.columns[std::size_t(i)].type == QMetaType::UnknownType)
                    result.columns[std::size_t(i)].type = storedType(sqlite3_column_type(st.s, i));
            }
        }
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << value(st.s, i);
        // Stopping here leaves the rest unread. The statement is finalized when st goes out of
        // scope.
        if (!budget.admit(row)) {
            result.cut = true;
            break;
        }
        result.rows.push_back(std::move(row));
    }
    // A column is still unknown only when no row was read.
    for (ReadColumn& c : result.columns) {
        if (c.type == QMetaType::UnknownType)
            c.type = QMetaType::QString;
    }
    return result;
}

}  // namespace icra::db::readonly
