// ComputeAccount on a synthetic office: one file computed again and again
// (the main window moving to a file) and every file of the office once (the
// report screen and the file list), on the embedded database and, when
// ICRA_TEST_PG names a PostgreSQL server, on PostgreSQL.
//
// bench_calc [files] [runs] [--every-file-through-module]
//
//   files  files of the synthetic office (10000)
//   runs   runs of each measurement of every file, whose median is
//          reported (default 5); the one-file figure is the median over
//          runs × 40 files. Each figure gives the wall clock, the processor
//          time and the statements sent; PostgreSQL is measured directly and
//          through the latency relay (ICRA_BENCH_LAN_MS, 0.5 ms each way).
//   --every-file-through-module  also time the one-file path over every file

#include "calc/account.h"
#include "calc/accounts.h"
#include "calc/fileloader.h"
#include "calc/tfrmhesapla.h"
#include "schema/database.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "syntheticoffice.h"
#include "benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace icra;

namespace {

struct Options {
    int files = 10000;
    int runs = 5;
    bool everyFileThroughModule = false;
};

void measure(const char* engine, const db::ConnectionSpec& setupSpec, const db::ConnectionSpec& spec, const Options& o)
{
    std::printf("== %s\n", engine);
    QElapsedTimer t;
    t.start();
    QList<qint64> generated;
    {
        auto setup = db::Database::open(setupSpec);
        shell::prepareDatabase(*setup);
        generated = bench::fillSyntheticOffice(*setup, {o.files, 20250101});
        if (setup->engine() == db::Engine::Postgres)
            setup->exec(QStringLiteral("ANALYZE"));
    }
    const std::vector<qint64> keys(generated.begin(), generated.end());
    std::printf("synthetic office: %d files generated in %.1f s\n", o.files, t.nsecsElapsed() / 1e9);

    shell::Session session;
    session.setConnection(db::Database::open(spec));
    session.AccountDate = QDate(2025, 12, 1);
    session.CalculationDate = session.AccountDate;
    db::Database& db = session.db();
    const auto count = [&db](const QString& sum) { return db.scalar(QStringLiteral("select ") + sum).toLongLong(); };
    const qint64 items = count(QStringLiteral(
        "(select count(*) from tip04901) + (select count(*) from tip04902) + (select count(*) from tip04903) + "
        "(select count(*) from tip04904) + (select count(*) from tip04905) + (select count(*) from tip04907) + "
        "(select count(*) from tip04908) + (select count(*) from tip05301) + (select count(*) from tip16301) + "
        "(select count(*) from tip16302)"));
    const qint64 collections = count(QStringLiteral(
        "(select count(*) from icratahsil) + (select count(*) from icratahsily) + (select count(*) from icratahsilxx)"));
    const qint64 expenses = count(QStringLiteral("(select count(*) from icramasraf) + (select count(*) from icramasrafy)"));
    std::printf("claim items %lld, collections %lld, expenses %lld (a file: %.1f, %.1f, %.1f)\n", items, collections,
                expenses, double(items) / o.files, double(collections) / o.files, double(expenses) / o.files);

    // One file at a time, as the main window moves from file to file (figure
    // list included): files spread over the whole office, each computed once.
    calc::TFrmHesapla module(session);
    const int sample = std::min<int>(int(keys.size()), o.runs * 40);
    bench::Costs one, moving;
    for (int i = 0; i < sample; ++i) {
        const qint64 key = keys[std::size_t(i) * keys.size() / std::size_t(sample)];
        moving.add(bench::measure([&] { module.setCurrentFile(key); }));
        one.add(bench::measure([&] {
            try {
                module.ComputeAccount();
            } catch (const calc::RateTableError&) {
            }
        }));
    }
    std::printf("ComputeAccount, one file: %s (%d files)\n", qPrintable(one.describe()), sample);
    std::printf("  choosing the file before it: %s\n", qPrintable(moving.describe()));

    // Every file of the office at once, as the report screen asks for it.
    std::vector<calc::FileAccount> accounts;
    const bench::Costs all = bench::measureRuns(o.runs, [&] { accounts = module.ComputeAccounts(keys); });
    calc::Money balances;
    int stopped = 0;
    for (const calc::FileAccount& a : accounts) {
        balances += a.figures.Balance;
        stopped += a.stopped.isEmpty() ? 0 : 1;
    }
    std::printf("ComputeAccounts, every file: %s (%d runs; %zu files, %d stopped by a rate table, balances %s)\n",
                qPrintable(all.describe(1, "s")), o.runs, accounts.size(), stopped, qPrintable(balances.toDisplay()));

    // Where that time goes: reading the files' rows, and the computation alone.
    calc::FileLoader loader(db);
    std::vector<calc::FileRecords> records;
    const bench::Costs reading = bench::measureRuns(o.runs, [&] { records = loader.loadRecords(keys); });
    calc::FileInputs in;
    {
        calc::ReferenceData ref = loader.loadReference();
        in.parameters = ref.parameters;
        in.rates = ref.rates;
        in.tariff = ref.tariff;
        in.lawyerMinimums = ref.lawyerMinimums;
    }
    const bench::Costs computing = bench::measureRuns(o.runs, [&] {
        for (const calc::FileRecords& r : records) {
            static_cast<calc::FileRecords&>(in) = r;
            calc::AccountFigures f;
            try {
                calc::ComputeAccount(in, session.CalculationDate, f);
            } catch (const calc::RateTableError&) {
            }
        }
    });
    std::printf("  of which reading the files' rows: %s\n", qPrintable(reading.describe(1, "s")));
    std::printf("  and computing (records copied in): %s\n", qPrintable(computing.describe(1, "s")));

    if (o.everyFileThroughModule) {
        t.restart();
        for (qint64 key : keys) {
            module.setCurrentFile(key);
            try {
                module.ComputeAccount();
            } catch (const calc::RateTableError&) {
            }
        }
        const double s = t.nsecsElapsed() / 1e9;
        std::printf("ComputeAccount file by file, every file: %.2f s, %.3f ms a file\n", s, s * 1000 / keys.size());
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Options o;
    QList<int> numbers;
    for (const QString& a : app.arguments().mid(1)) {
        if (a == QLatin1String("--every-file-through-module"))
            o.everyFileThroughModule = true;
        else
            numbers << std::max(1, a.toInt());
    }
    if (numbers.size() > 0)
        o.files = numbers[0];
    if (numbers.size() > 1)
        o.runs = numbers[1];

    bench::onEachEngine([&o](const char* engine, const db::ConnectionSpec& setup, const db::ConnectionSpec& spec) {
        measure(engine, setup, spec, o);
    });
    return 0;
}
