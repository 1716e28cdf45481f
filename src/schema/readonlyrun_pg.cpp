// The PostgreSQL half of runReadOnly: a connection of its own as the reading
// login, the statement sent as one prepared statement (the server refuses a
// second one in it), rows read one at a time, the connection closed after.

#include "schema/readonlyrun_engines.h"
#include "schema/reportaccount.h"

#include <QDate>
#include <QDateTime>

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace icra::db::readonly {

namespace {

// Type numbers of the server's built-in types (stable across versions).
enum : Oid {
    // Only the kinds typeOf() distinguishes are listed; a column of any other server type gets no
    // entry and is read as text.
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
};

// Thrown when the reading login cannot be set up again on this server. It is also the fallback
// reason when no connection attempt left a reason of its own.
const QString kNoAccountMessage = QStringLiteral(
    "Raporların çalıştığı okuma hesabı bu sunucuda yok ve programın veritabanı hesabının rol oluşturma yetkisi "
    "(CREATEROLE) olmadığı için oluşturulamadı. Veritabanını bir kez bu yetkisi olan bir hesapla hazırlayınız.");

// Owns the reading connection of one run. runPostgres keeps it in a local, so every exit, a thrown
// DbError included, closes it.
struct Connection {
    PGconn* c = nullptr;
    ~Connection()
    {
        // Stays null when openReadingConnection threw before conn.c was assigned.
        if (!c)
            return;
        // Session locks the statement took go now, not when the server
        // notices the closed connection.
        if (PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE)
            PQclear(PQexec(c, "SELECT pg_advisory_unlock_all()"));
        // A connection left mid-statement, for example after COPY or a cut, reaches here without
        // the unlock, because only an idle connection takes the new command.
        PQfinish(c);
    }
};

// Frees a libpq result on scope exit, a null one included. Copying is deleted so no result is ever
// cleared twice.
struct Result {
    PGresult* r = nullptr;
    explicit Result(PGresult* p) : r(p) {}
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
};

// nullptr and the reason when the login fails.
PGconn* connectAs(const ConnectionSpec& spec, const schema::ReportAccount& account, int timeLimitMs, QString& why)
{
    // The byte arrays live until PQconnectdbParams returns, because the values array only points
    // into them. statement_timeout is at least 1 ms because 0 would turn the server's limit off,
    // and DateStyle=ISO gives the date texts that value() parses.
    const QByteArray host = spec.host.toUtf8(), port = QByteArray::number(spec.port), name = spec.database.toUtf8(),
                     user = account.user.toUtf8(), password = account.password.toUtf8(), ssl = spec.sslMode.toUtf8();
    // The server applies these to every statement of the connection.
    const QByteArray options = QByteArrayLiteral("-c default_transaction_read_only=on -c statement_timeout=")
                               + QByteArray::number(qMax(1, timeLimitMs)) + QByteArrayLiteral(" -c DateStyle=ISO");
    // keys and values are parallel arrays. connect_timeout of 5 seconds bounds the login itself.
    std::vector<const char*> keys = {"host", "port", "dbname", "user", "password", "connect_timeout",
                                     "application_name", "client_encoding", "options"};
    std::vector<const char*> values = {host.constData(),     port.constData(), name.constData(),
                                       user.constData(),     password.constData(), "5",
                                       "Tavrolin rapor",     "UTF8",           options.constData()};
    // Without a configured sslmode, libpq's own default applies.
    if (!ssl.isEmpty()) {
        keys.push_back("sslmode");
        values.push_back(ssl.constData());
    }
    // PQconnectdbParams reads both arrays up to this null pair.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The last argument 0 keeps dbname from being read as a whole connection string.
    PGconn* c = PQconnectdbParams(keys.data(), values.data(), 0);
    if (c && PQstatus(c) == CONNECTION_OK)
        return c;
    // A null handle from libpq means it could not allocate one. Otherwise the handle carries the
    // reason and still has to be freed.
    why = c ? QString::fromUtf8(PQerrorMessage(c)).trimmed() : QStringLiteral("bellek yetersiz");
    if (c)
        PQfinish(c);
    return nullptr;
}

// Connects as the recorded reading login. If that fails, it sets the login up again once and
// retries, and the second failure throws. The repair is attempted only when db has no open
// transaction.
PGconn* openReadingConnection(Database& db, int timeLimitMs)
{
    schema::ReportAccount account = schema::recordedReportAccount(db);
    QString why;
    // An empty recorded user skips the login attempt and goes straight to the repair.
    PGconn* c = account.user.isEmpty() ? nullptr : connectAs(db.spec(), account, timeLimitMs, why);
    if (c)
        return c;
    // A login missing on this server (a database brought from another one)
    // or a changed password: set it up again once.
    if (db.inTransaction())
        throw DbError(QStringLiteral("Rapor açık bir işlemin içinde hazırlanamaz."));
    if (!schema::ensureReportAccount(db))
        throw DbError(kNoAccountMessage);
    // The account is read again because the repair may have recorded a new user or password.
    account = schema::recordedReportAccount(db);
    c = account.user.isEmpty() ? nullptr : connectAs(db.spec(), account, timeLimitMs, why);
    if (!c)
        throw DbError(QStringLiteral("Rapor için veritabanına bağlanılamadı: %1").arg(why.isEmpty() ? kNoAccountMessage : why));
    return c;
}

// Uses the server's primary message when the result carries one. Otherwise it uses the
// connection's last error, as when sending failed and there is no result.
QString serverText(const PGresult* r, PGconn* c)
{
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    return QString::fromUtf8(primary ? primary : PQerrorMessage(c)).trimmed();
}

// Turns a failure into a Turkish message by the server's SQLSTATE code. The time check comes
// first, so a statement stopped by statement_timeout or by the watchdog's cancel (both give 57014,
// query cancelled) reports the time limit. 25006 is a write in a read-only transaction, and 42601
// with "multiple commands" is a second statement in one prepared statement. Classes 53 and 54 are
// resource and program limits; 08 and 57P are lost connections.
QString message(const PGresult* r, PGconn* c, int timeLimitMs, bool cancelledByClock)
{
    // A null result gives an empty state, so only the text and the connection's status decide.
    const QString state = QString::fromLatin1(r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr);
    const QString text = serverText(r, c);
    if (state == QLatin1String("57014") || cancelledByClock)
        return timeLimitMessage(timeLimitMs);
    if (state == QLatin1String("25006"))
        return kReadOnlyMessage;
    if (state == QLatin1String("42601") && text.contains(QLatin1String("multiple commands")))
        return kOneStatementMessage;
    if (state == QLatin1String("42501"))
        return QStringLiteral("Rapor yalnızca programın tablolarını okuyabilir; bu komut ya da işlev raporda "
                              "kullanılamaz (%1).")
            .arg(text);
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01"))
        return kDatabaseBusyMessage;
    if (state.startsWith(QLatin1String("53")) || state.startsWith(QLatin1String("54")))
        return QStringLiteral("Rapor sunucuda izin verilenden fazla kaynak kullandı; durduruldu (%1).").arg(text);
    // A dropped connection is reported as such even when the result has no state, by asking the
    // connection itself.
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) || PQstatus(c) != CONNECTION_OK)
        return QStringLiteral("Raporun veritabanı bağlantısı kesildi (%1).").arg(text);
    return failureMessage(text);
}

// Asks the server to stop the statement when it runs past its limit and the
// server's own limit has not stopped it.
class Watchdog {
public:
    // The cancel object is taken up front, so the thread only ever uses it and never the PGconn,
    // which the run's own thread keeps reading. The thread waits afterMs and cancels only if the
    // destructor has not set finished_ by then; a 60000 ms limit, for example, waits 63000 ms.
    Watchdog(PGconn* c, int afterMs) : cancel_(PQgetCancel(c))
    {
        thread_ = std::thread([this, afterMs] {
            std::unique_lock<std::mutex> lock(mutex_);
            // With a predicate, wait_for returns false only when the time ran out with finished_
            // still unset. An early finish or a spurious wake does not cancel.
            if (!done_.wait_for(lock, std::chrono::milliseconds(afterMs), [this] { return finished_; })) {
                // Set under the lock before cancelling, so fired() lets runPostgres tell that a
                // later error came from this clock and not from the server's own limit.
                fired_ = true;
                char buffer[256];
                if (cancel_)
                    PQcancel(cancel_, buffer, int(sizeof buffer));
            }
        });
    }
    // finished_ is set under the lock before notifying, so the thread cannot miss the wake-up.
    // join() waits out a cancel in progress, so the cancel object is freed only after the thread
    // is done with it.
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
        if (cancel_)
            PQfreeCancel(cancel_);
    }
    bool fired()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }
    // Cancels at once from the run's own thread without setting fired_, so what follows is not
    // taken for a timeout.
    void cancelNow()
    {
        char buffer[256];
        if (cancel_)
            PQcancel(cancel_, buffer, int(sizeof buffer));
    }

private:
    PGcancel* cancel_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool fired_ = false;
    std::thread thread_;
};

// Maps the column's server type to a ReadColumn kind. Every type not listed is read as QString
// from its text form.
int typeOf(Oid oid)
{
    switch (oid) {
    case kBool: return QMetaType::Bool;
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid: return QMetaType::LongLong;
    case kFloat4:
    case kFloat8:
    case kNumeric: return QMetaType::Double;
    case kDate: return QMetaType::QDate;
    case kTimestamp:
    case kTimestampTz: return QMetaType::QDateTime;
    default: return QMetaType::QString;
    }
}

// Always reads row 0, because in single-row mode each result holds exactly one row. Values come in
// the server's text format. A value that fails to parse as its kind, and every QString column, is
// returned as the text itself.
QVariant value(const PGresult* r, int column, int type)
{
    if (PQgetisnull(r, 0, column))
        return QVariant();
    const QByteArray text = QByteArray::fromRawData(PQgetvalue(r, 0, column), PQgetlength(r, 0, column));
    bool ok = true;
    switch (type) {
    // The text format writes booleans as "t" or "f".
    case QMetaType::Bool: return text == "t";
    case QMetaType::LongLong: {
        const qlonglong n = text.toLongLong(&ok);
        if (ok)
            return n;
        break;
    }
    case QMetaType::Double: {
        const double d = text.toDouble(&ok);
        if (ok)
            return d;
        break;
    }
    case QMetaType::QDate: {
        const QDate d = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
        if (d.isValid())
            return d;
        break;
    }
    case QMetaType::QDateTime: {
        // With DateStyle=ISO the server writes "YYYY-MM-DD HH:MM:SS", followed by optional
        // fractions and, for timestamptz, a zone offset. left(19) keeps only date and seconds, and
        // the space becomes ISO's "T", so fractions and offset are dropped.
        const QDateTime t = QDateTime::fromString(QString::fromLatin1(text.left(19)).replace(QLatin1Char(' '), QLatin1Char('T')),
                                                  Qt::ISODate);
        if (t.isValid())
            return t;
        break;
    }
    default: break;
    }
    return QString::fromUtf8(text);
}

// Runs a command that returns no rows. Any status other than COMMAND_OK becomes a DbError through
// message().
void execOrThrow(PGconn* c, const char* sql, int timeLimitMs)
{
    Result r(PQexec(c, sql));
    if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
        throw DbError(message(r.r, c, timeLimitMs, false));
}

// A temporary table of the connection, filled in a transaction of its own
// that may write (the connection's transactions are read-only otherwise).
void fillWorkTable(PGconn* c, const WorkTable& w, int timeLimitMs)
{
    // LongLong becomes BIGINT, Double becomes DOUBLE PRECISION, and anything else becomes TEXT.
    // Column names go into the SQL as they are.
    QStringList columns;
    for (const ReadColumn& col : w.columns) {
        const char* type = col.type == QMetaType::LongLong ? "BIGINT"
                           : col.type == QMetaType::Double ? "DOUBLE PRECISION"
                                                           : "TEXT";
        columns << col.name + QLatin1Char(' ') + QLatin1String(type);
    }
    // The explicit READ WRITE overrides the connection's default_transaction_read_only for this
    // one transaction, which also creates the temporary table.
    execOrThrow(c, "BEGIN READ WRITE", timeLimitMs);
    execOrThrow(c, QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(w.name, columns.join(QStringLiteral(", "))).toUtf8().constData(),
                timeLimitMs);
    const int width = int(w.columns.size());
    // Rows go in batches of 500 per INSERT, with each cell as its own parameter numbered across
    // the batch. With 3 columns, a full batch uses $1 to $1500, and the next batch starts again at
    // $1.
    constexpr std::size_t kRowsPerInsert = 500;
    for (std::size_t from = 0; from < w.rows.size(); from += kRowsPerInsert) {
        const std::size_t to = qMin(w.rows.size(), from + kRowsPerInsert);
        QStringList tuples;
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        texts.reserve((to - from) * std::size_t(width));
        for (std::size_t i = from; i < to; ++i) {
            QStringList marks;
            for (int k = 0; k < width; ++k) {
                // A row shorter than the column list gets NULL for its missing cells.
                const QVariant v = k < w.rows[i].size() ? w.rows[i][k] : QVariant();
                texts.push_back(v.isNull() ? QByteArray() : v.toString().toUtf8());
                // Each parameter is cast to its column's type in the SQL, because no parameter
                // types are passed to PQexecParams.
                marks << QStringLiteral("$%1::%2")
                             .arg(texts.size())
                             .arg(QLatin1String(w.columns[std::size_t(k)].type == QMetaType::LongLong ? "bigint"
                                                : w.columns[std::size_t(k)].type == QMetaType::Double ? "float8"
                                                                                                     : "text"));
                // A placeholder only; the pointers are set once every text of the batch exists.
                values.push_back(nullptr);
            }
            tuples << QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // A null QByteArray stands for SQL NULL and is sent as a null pointer. The other pointers
        // point into texts, which outlives the call.
        for (std::size_t k = 0; k < texts.size(); ++k)
            values[k] = texts[k].isNull() ? nullptr : texts[k].constData();
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 VALUES %2").arg(w.name, tuples.join(QStringLiteral(", "))).toUtf8();
        Result r(PQexecParams(c, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
        if (PQresultStatus(r.r) != PGRES_COMMAND_OK)
            throw DbError(message(r.r, c, timeLimitMs, false));
    }
    // An error before this throws with the transaction still open. Closing the connection then
    // discards both the transaction and the temporary table.
    execOrThrow(c, "COMMIT", timeLimitMs);
}

// The login must be what the program made it: no superuser, a member of no
// role (such as pg_read_server_files or pg_signal_backend), read-only.
void checkLogin(PGconn* c, int timeLimitMs)
{
    // The first column is 1 if the login has any of these attributes or belongs to any role, and 0
    // otherwise. The second column is "on" only if the connection's read-only default took effect.
    Result r(PQexec(c, "SELECT (r.rolsuper OR r.rolcreaterole OR r.rolcreatedb OR r.rolreplication OR r.rolbypassrls "
                       "OR EXISTS (SELECT 1 FROM pg_auth_members m WHERE m.member = r.oid))::int, "
                       "current_setting('transaction_read_only') FROM pg_roles r WHERE r.rolname = current_user"));
    if (PQresultStatus(r.r) != PGRES_TUPLES_OK)
        throw DbError(message(r.r, c, timeLimitMs, false));
    // Anything but exactly one row holding "0" and "on" refuses the run, before any work table is
    // written.
    if (PQntuples(r.r) != 1 || QByteArray(PQgetvalue(r.r, 0, 0)) != "0" || QByteArray(PQgetvalue(r.r, 0, 1)) != "on")
        throw DbError(QStringLiteral("Raporların okuma hesabına okumaktan fazla yetki verilmiş; rapor çalıştırılmadı. "
                                     "Veritabanı yöneticisi bu hesabın ek yetkilerini ve rol üyeliklerini kaldırmalıdır."));
}

}  // namespace

// Connects, checks the login, fills the work tables, then sends the statement. Reading ends when
// PQgetResult returns null or when a limit or COPY stops it. Errors met while reading are kept in
// failure and thrown only after the watchdog has been joined.
ReadResult runPostgres(Database& db, const QString& text, const ReadLimits& limits, const std::vector<WorkTable>& work)
{
    // At least 1 ms, so a zero or negative limit never turns the server's timeout off.
    const int limitMs = qMax(1, limits.timeLimitMs);
    Connection conn;
    conn.c = openReadingConnection(db, limitMs);
    PGconn* c = conn.c;
    checkLogin(c, limitMs);
    for (const WorkTable& w : work)
        fillWorkTable(c, w, limitMs);

    const QByteArray sql = text.toUtf8();
    // Parameters given (none) make it the extended protocol: one statement.
    if (!PQsendQueryParams(c, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0))
        throw DbError(message(nullptr, c, limitMs, false));
    // Must come right after the send, before any PQgetResult. Each row then arrives as its own
    // PGRES_SINGLE_TUPLE, followed by one PGRES_TUPLES_OK with no rows.
    PQsetSingleRowMode(c);

    ReadResult result;
    RowBudget budget(limits);
    QString failure;
    {
        // Three seconds past the server's statement_timeout, so the server normally stops the
        // statement first and the watchdog acts only when it has not.
        Watchdog watchdog(c, limitMs + 3000);
        bool haveColumns = false;
        bool stop = false;
        while (!stop) {
            Result r(PQgetResult(c));
            if (!r.r)
                break;
            const ExecStatusType status = PQresultStatus(r.r);
            // Columns come from the first row's result, or from the closing TUPLES_OK when the
            // statement returned no rows.
            if ((status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) && !haveColumns) {
                haveColumns = true;
                for (int i = 0; i < PQnfields(r.r); ++i)
                    result.columns.push_back({QString::fromUtf8(PQfname(r.r, i)), typeOf(PQftype(r.r, i))});
            }
            switch (status) {
            case PGRES_SINGLE_TUPLE: {
                QVariantList row;
                row.reserve(int(result.columns.size()));
                for (int i = 0; i < int(result.columns.size()); ++i)
                    row << value(r.r, i, result.columns[std::size_t(i)].type);
                if (!budget.admit(row)) {
                    // The rest is not kept: the server is asked to stop, and what
                    // it sent meanwhile is let go row by row.
                    result.cut = true;
                    watchdog.cancelNow();
                    // The error the cancel produces is cleared here too, so a cut run returns its
                    // rows instead of throwing.
                    while (PGresult* rest = PQgetResult(c))
                        PQclear(rest);
                    stop = true;
                    break;
                }
                result.rows.push_back(std::move(row));
                break;
            }
            // The zero-row result that ends a successful read.
            case PGRES_TUPLES_OK: break;
            // The statement returned no rows. An error that follows still replaces this message
            // (see default).
            case PGRES_COMMAND_OK:
                if (failure.isEmpty())
                    failure = kNoRowsMessage;
                break;
            case PGRES_EMPTY_QUERY:
                if (failure.isEmpty())
                    failure = kEmptyMessage;
                break;
            case PGRES_COPY_OUT:
            case PGRES_COPY_IN:
            case PGRES_COPY_BOTH:
                // The connection is closed without reading the copy.
                failure = QStringLiteral("Raporda COPY komutu kullanılamaz.");
                watchdog.cancelNow();
                stop = true;
                break;
            default:
                // The first real error wins, but it does replace the no-rows message.
                // watchdog.fired() turns a cancelled statement into the time-limit message.
                if (failure.isEmpty() || failure == kNoRowsMessage)
                    failure = message(r.r, c, limitMs, watchdog.fired());
                break;
            }
        }
    }
    // Thrown outside the block, so the watchdog thread has stopped before the exception leaves and
    // conn closes the connection.
    if (!failure.isEmpty())
        throw DbError(failure);
    return result;
}

}  // namespace icra::db::readonly
