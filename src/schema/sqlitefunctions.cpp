/*
 * Registers Turkish-aware text functions and a TURKISH collation on the SQLite connection behind a
 * Qt database, so SQL can fold, search and sort Turkish text the way the turkishtext helpers do.
 * Each function turns SQLite's UTF-8 arguments into QString, calls the helper, and returns the
 * result as UTF-8 text or an integer. SQLite keeps functions per connection, so each connection
 * needs its own registration.
 */
#include "schema/sqlitefunctions.h"

#include "schema/turkishtext.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace icra::db {

namespace {

QString argText(sqlite3_value* v)
{
    // The text is read before its byte count, so the count is that of the UTF-8 form. A null
    // pointer gives an empty QString.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? QString::fromUtf8(p, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `utf8` is freed when
    // this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void trfold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL argument yields NULL rather than folded empty text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, text::fold(argText(argv[0])));
}

void trcontains(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Either argument being NULL gives 0 (no match), not NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    sqlite3_result_int(ctx, text::turkishLower(argText(argv[0])).contains(text::turkishLower(argText(argv[1]))));
}

void trstarts(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // Only the searched text is trimmed, not the prefix: trstarts(' Ali', 'ali') gives 1.
    sqlite3_result_int(ctx,
                       text::turkishLower(argText(argv[0]).trimmed()).startsWith(text::turkishLower(argText(argv[1]))));
}

int turkishCollation(void*, int la, const void* a, int lb, const void* b)
{
    // The lengths are passed because SQLite hands collation strings over without a terminating
    // zero.
    return text::compareTurkish(QString::fromUtf8(static_cast<const char*>(a), la),
                                QString::fromUtf8(static_cast<const char*>(b), lb));
}

}  // namespace

bool registerSqliteFunctions(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    // Returns false and registers nothing when the driver is not SQLite or has no open handle.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return false;
    auto* handle = *static_cast<sqlite3* const*>(v.data());
    if (!handle)
        return false;
    // DETERMINISTIC lets SQLite use these functions in index expressions and reuse their results
    // within a statement.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(handle, "trfold", 1, flags, nullptr, trfold, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "trcontains", 2, flags, nullptr, trcontains, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(handle, "trstarts", 2, flags, nullptr, trstarts, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(handle, "TURKISH", SQLITE_UTF8, nullptr, turkishCollation, nullptr);
    return true;
}

}  // namespace icra::db
