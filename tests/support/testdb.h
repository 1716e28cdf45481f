#pragma once
// Test fixtures: fresh databases on both engines, a configuration store in a
// temporary folder, and a message sink that records what the user would see.

#include "schema/database.h"
#include "shell/messages.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace icra::test {

// A fresh database that disappears with the object.
class TestDb {
public:
    // engine: "sqlite" or "postgresql". PostgreSQL needs ICRA_TEST_PG (a
    // connection URL of a server where databases may be created); without it
    // make() returns nullptr: use ICRA_NEED_DB below.
    static std::unique_ptr<TestDb> make(const QString& engine = QStringLiteral("sqlite"), bool withSchema = true);
    ~TestDb();

    db::Database& db() { return *db_; }
    const db::ConnectionSpec& spec() const { return spec_; }
    // A second, independent connection to the same database (two workstations).
    std::unique_ptr<db::Database> connectAgain() const;

private:
    TestDb() = default;
    static std::unique_ptr<TestDb> makeOrThrow(const QString& engine, bool withSchema);
    QTemporaryDir dir_;
    db::ConnectionSpec spec_;
    std::unique_ptr<db::Database> db_;
    QString pgAdminUrl_;
};

// True when tests are run by the continuous-integration script: a missing
// PostgreSQL server is then a failure, not a skip.
bool underCi();

// Adds the "engine" column with a row per engine, for data-driven tests.
void addEngineRows();

// Points the configuration store at a temporary folder for its lifetime.
class TempSettings {
public:
    TempSettings();
    ~TempSettings();
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Records every message; answers questions from a queue (no answer left: "Hayır").
class RecordingMessages final : public shell::Messages {
public:
    RecordingMessages() { shell::setMessages(this); }
    ~RecordingMessages() override { shell::setMessages(nullptr); }
    void inform(const QString& text, const QString&) override { shown << text; }
    void warn(const QString& text, const QString&) override { shown << text; }
    void error(const QString& text, const QString&) override { shown << text; }
    bool ask(const QString& question) override
    {
        asked << question;
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    // Recorded among the questions, and also apart: the deleting ones.
    bool askDestructive(const QString& question) override
    {
        destructive << question;
        return ask(question);
    }
    QStringList shown;
    QStringList asked;
    QStringList destructive;
    QList<bool> answers;
};

}  // namespace icra::test

// Opens a fresh database of `engine` into `var`; skips (or fails under CI)
// when PostgreSQL is not configured.
#define ICRA_NEED_DB(var, engine)                                                                  \
    auto var = ::icra::test::TestDb::make(engine);                                                 \
    if (!var) {                                                                                    \
        if (::icra::test::underCi())                                                               \
            QFAIL("ICRA_TEST_PG is not set: the PostgreSQL tests cannot run");                      \
        QSKIP("PostgreSQL not configured (set ICRA_TEST_PG)");                                     \
    }
