#pragma once
// Running a statement written by the office (its own report) so that it can
// read and nothing else, whatever its text holds. Nothing in the text is
// interpreted here: the engine decides.
//
// The statement runs on a connection of its own, opened for the run and
// closed after it, so nothing it sets or holds outlives it and the program's
// connection is never touched:
//  - PostgreSQL: logged in as the reading login (reportaccount.h), which may
//    only read the program's tables, in read-only transactions, with the
//    server's statement time limit; the statement goes to the server as one
//    prepared statement, which cannot hold a second one.
//  - SQLite: a connection opened read-only, with an authorizer that lets a
//    statement read tables and call harmless functions and refuses all else
//    (ATTACH, PRAGMA, writing, functions that touch files); the engine's
//    reading must end at the first statement, and a statement the engine
//    counts as writing (VACUUM) is refused before it runs.
// The rows are read one at a time, and reading stops at a row or memory limit.

#include "schema/database.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>

#include <vector>

namespace icra::db {

struct ReadLimits {
    int timeLimitMs = 60000;
    qint64 maxRows = 200000;
    qint64 maxBytes = qint64(256) << 20;  // what the read values take in memory, roughly
};

// A column of the result: its name and the kind of value it holds
// (QMetaType::LongLong, Double, Bool, QDate, QDateTime, QByteArray or QString).
struct ReadColumn {
    QString name;
    int type = QMetaType::QString;
};

// A table the program fills on the reading connection before the statement
// runs, which the statement may join (a temporary table, gone with the
// connection). Its name and column names are the program's own.
// Column types are LongLong, Double or QString.
struct WorkTable {
    QString name;
    std::vector<ReadColumn> columns;
    std::vector<QVariantList> rows;
};

struct ReadResult {
    std::vector<ReadColumn> columns;
    std::vector<QVariantList> rows;
    bool cut = false;  // stopped at a limit: the first rows only
};

// Runs `text` as described above. A refusal or a failure raises DbError with
// a message in Turkish (the time limit, writing, more than one statement,
// the engine's own reason).
ReadResult runReadOnly(Database& db, const QString& text, const ReadLimits& limits,
                       const std::vector<WorkTable>& work = {});

// The messages, for callers and tests.
QString timeLimitMessage(int timeLimitMs);
extern const QString kReadOnlyMessage;
extern const QString kOneStatementMessage;

}  // namespace icra::db
