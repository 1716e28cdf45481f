// ComputeAccount on a synthetic office of many files on the embedded
// database: one file computed repeatedly (the main window moving to a file),
// and every file once, as the report screen and the file list do, both
// through the calculation module and with the reference rows read once.
//
// bench_calc [files] [runs of the single file]

#include "calc/account.h"
#include "calc/fileloader.h"
#include "calc/tfrmhesapla.h"
#include "schema/database.h"
#include "shell/session.h"
#include "shell/startup.h"
#include "syntheticoffice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace icra;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 200;

    QTemporaryDir dir;
    db::ConnectionSpec spec;
    spec.engine = db::Engine::Sqlite;
    spec.sqlitePath = dir.filePath(QStringLiteral("tavrolin.db"));

    QElapsedTimer t;
    t.start();
    QList<qint64> keys;
    {
        auto setup = db::Database::open(spec);
        shell::prepareDatabase(*setup);
        keys = bench::fillSyntheticOffice(*setup, {files, 20250101});
    }
    std::printf("synthetic office: %d files generated in %.1f s\n", files, t.nsecsElapsed() / 1e9);

    shell::Session session;
    session.setConnection(db::Database::open(spec));
    session.AccountDate = QDate(2025, 12, 1);
    session.CalculationDate = session.AccountDate;

    // One file, again and again.
    calc::TFrmHesapla module(session);
    module.setCurrentFile(keys[keys.size() / 2]);
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        t.restart();
        module.ComputeAccount();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("ComputeAccount, one file: median %.3f ms, min %.3f ms, max %.3f ms (%d runs)\n", ms[ms.size() / 2],
                ms.front(), ms.back(), runs);

    // Every file through the module, figure list included.
    int stopped = 0;
    t.restart();
    for (qint64 key : keys) {
        module.setCurrentFile(key);
        try {
            module.ComputeAccount();
        } catch (const calc::RateTableError&) {
            ++stopped;
        }
    }
    double s = t.nsecsElapsed() / 1e9;
    std::printf("ComputeAccount, every file: %.2f s, %.3f ms a file (%d stopped by a rate table)\n", s,
                s * 1000 / keys.size(), stopped);

    // Every file with the reference rows read once and the pure computation.
    calc::FileLoader loader(session.db());
    t.restart();
    const calc::ReferenceData ref = loader.loadReference();
    calc::Money total;
    stopped = 0;
    for (qint64 key : keys) {
        const auto in = loader.load(key, ref);
        calc::AccountFigures f;
        try {
            calc::ComputeAccount(*in, session.CalculationDate, f);
            total += f.Balance;
        } catch (const calc::RateTableError&) {
            ++stopped;
        }
    }
    s = t.nsecsElapsed() / 1e9;
    std::printf("every file, reference read once: %.2f s, %.3f ms a file (balances %s)\n", s, s * 1000 / keys.size(),
                qPrintable(total.toDisplay()));

    // The pure computation alone, inputs already in memory.
    std::vector<calc::FileInputs> inputs;
    for (int i = 0; i < std::min<int>(1000, keys.size()); ++i)
        inputs.push_back(*loader.load(keys[i], ref));
    t.restart();
    for (const calc::FileInputs& in : inputs) {
        calc::AccountFigures f;
        try {
            calc::ComputeAccount(in, session.CalculationDate, f);
        } catch (const calc::RateTableError&) {
        }
    }
    s = t.nsecsElapsed() / 1e9;
    std::printf("pure computation of %zu files in memory: %.3f ms a file\n", inputs.size(), s * 1000 / inputs.size());
    return 0;
}
