// The report screen's figures on a synthetic office: every file's account
// with the progress reported after each file (the longest pause between two
// reports tells how often the bar can be redrawn), and the file list written
// as a workbook as `icra-cli rapor` writes it; on the embedded database and,
// when ICRA_TEST_PG names a PostgreSQL server, on PostgreSQL.
//
// bench_reports [files] [runs] [--cli PATH]
//
//   files  files of the synthetic office (10000)
//   runs   runs of each measurement, whose median is reported (default 5)
//   --cli  also time the program PATH (icra-cli) writing the workbook

#include "reports/filelist.h"
#include "reports/filtercriteria.h"
#include "reports/sheetexport.h"
#include "schema/database.h"
#include "shell/startup.h"
#include "syntheticoffice.h"
#include "benchsupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace icra;

namespace {

struct Options {
    int files = 10000;
    int runs = 5;
    QString cli;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QString target(const db::ConnectionSpec& s)
{
    if (s.engine == db::Engine::Sqlite)
        return s.sqlitePath;
    return QStringLiteral("postgresql://%1:%2@%3:%4/%5").arg(s.user, s.password, s.host).arg(s.port).arg(s.database);
}

void measure(const char* engine, const db::ConnectionSpec& setupSpec, const db::ConnectionSpec& spec, const Options& o)
{
    std::printf("== %s\n", engine);
    QElapsedTimer t;
    t.start();
    {
        auto setup = db::Database::open(setupSpec);
        shell::prepareDatabase(*setup);
        bench::fillSyntheticOffice(*setup, {o.files, 20250101});
        if (setup->engine() == db::Engine::Postgres)
            setup->exec(QStringLiteral("ANALYZE"));
    }
    std::printf("synthetic office: %d files generated in %.1f s\n", o.files, t.nsecsElapsed() / 1e9);

    auto db = db::Database::open(spec);
    const QDate date(2025, 12, 1);
    std::vector<double> gaps;
    bench::Costs screen, written;
    std::size_t lines = 0;
    for (int r = 0; r < o.runs; ++r) {
        QElapsedTimer gap;
        double longest = 0;
        gap.start();
        screen.add(bench::measure([&] {
            const auto list = reports::fileList(*db, nullptr, date, [&](std::size_t, std::size_t) {
                longest = std::max(longest, gap.nsecsElapsed() / 1e6);
                gap.restart();
            });
            lines = list.size();
        }));
        gaps.push_back(longest);
    }
    std::printf("report screen figures (%zu lines, %d runs): %s\n", lines, o.runs, qPrintable(screen.describe(1, "s")));
    std::printf("  longest pause between two progress steps: median %.1f ms (%.0f redraws a second possible)\n",
                median(gaps), 1000.0 / std::max(0.001, median(gaps)));

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("rapor.xlsx"));
    for (int r = 0; r < o.runs; ++r) {
        written.add(bench::measure([&] {
            const std::vector<qint64> keys = reports::selectFiles(*db, reports::FilterCriteria());
            const auto list = reports::fileList(*db, &keys, date);
            reports::writeSheetXlsx(path,
                                    reports::sheetOf(reports::fileListExport(list), QStringLiteral("İcra dosyaları"), false));
        }));
    }
    std::printf("file list to .xlsx in the program: %s\n", qPrintable(written.describe(1, "s")));

    if (!o.cli.isEmpty()) {
        std::vector<double> program;
        for (int r = 0; r < o.runs; ++r) {
            QElapsedTimer run;
            run.start();
            QProcess p;
            p.start(o.cli, {QStringLiteral("rapor"), QStringLiteral("--db"), target(spec), QStringLiteral("--tarih"),
                            QStringLiteral("2025-12-01"), QStringLiteral("--cikti"), path});
            p.waitForFinished(600000);
            program.push_back(run.nsecsElapsed() / 1e9);
            if (p.exitCode() != 0)
                std::printf("icra-cli failed: %s\n", p.readAllStandardError().constData());
        }
        std::printf("icra-cli rapor to .xlsx: median %.3f s\n", median(program));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Options o;
    QList<int> numbers;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--cli") && i + 1 < args.size())
            o.cli = args[++i];
        else
            numbers << std::max(1, args[i].toInt());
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
