/*
 * Implements the benchmarks' timing helpers and the relay process. measure records wall time,
 * process CPU time and the statement counter around one call. Costs keeps each run and reduces the
 * runs to per-figure medians and wall extremes for describe, while measureRuns repeats measure.
 * LatencyProxy launches bench_latencyproxy from the application's folder, reads the port it
 * announces and rewrites the PostgreSQL url to point there; its destructor waits for the relay to
 * exit and kills it if needed.
 */
#include "benchsupport.h"

#include "schema/database.h"
#include "schema/platform.h"
#include "schema/statementcount.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace icra::bench {

Cost measure(const std::function<void()>& f)
{
    // The statement counter and CPU time are read before the timer starts and again after f
    // returns; the statements figure is the difference in db::statementsSent() across the call.
    const quint64 statements = db::statementsSent();
    const double cpu = platform::processCpuSeconds();
    QElapsedTimer t;
    t.start();
    f();
    Cost c;
    c.wall = double(t.nsecsElapsed()) / 1e9;
    c.cpu = platform::processCpuSeconds() - cpu;
    c.statements = double(db::statementsSent() - statements);
    return c;
}

namespace {

// For an even count this takes the upper middle: {1, 2, 3, 4} gives 3. An empty list gives 0.
double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

// Each figure's median is taken separately, so the three figures may come from different runs.
Cost Costs::median() const
{
    std::vector<double> wall, cpu, statements;
    for (const Cost& c : runs_) {
        wall.push_back(c.wall);
        cpu.push_back(c.cpu);
        statements.push_back(c.statements);
    }
    return {medianOf(wall), medianOf(cpu), medianOf(statements)};
}

double Costs::minWall() const
{
    // Starts from the first run rather than 0 so the result is a real run's time; with no runs it
    // is 0.
    double m = runs_.empty() ? 0 : runs_.front().wall;
    for (const Cost& c : runs_)
        m = std::min(m, c.wall);
    return m;
}

double Costs::maxWall() const
{
    double m = 0;
    for (const Cost& c : runs_)
        m = std::max(m, c.wall);
    return m;
}

QString Costs::describe(double scale, const char* unit) const
{
    const Cost m = median();
    const QString u = QString::fromLatin1(unit);
    // Each arg fills the lowest remaining marker, so the fourth call fills every %4 with the unit,
    // even though %4 appears before %5 and %6.
    return QStringLiteral("median %1 %4, cpu %2 %4, %3 statements (min %5 %4, max %6 %4)")
        .arg(m.wall * scale, 0, 'f', 3)
        .arg(m.cpu * scale, 0, 'f', 3)
        .arg(m.statements, 0, 'f', 0)
        .arg(u)
        .arg(minWall() * scale, 0, 'f', 3)
        .arg(maxWall() * scale, 0, 'f', 3);
}

Costs measureRuns(int runs, const std::function<void()>& f)
{
    Costs c;
    for (int i = 0; i < runs; ++i)
        c.add(measure(f));
    return c;
}

double lanDelayMs()
{
    bool ok = false;
    const double v = qEnvironmentVariable("ICRA_BENCH_LAN_MS").toDouble(&ok);
    // A non-numeric or negative value falls back to 0.5: "2" gives 2, and "-1" gives 0.5.
    return ok && v >= 0 ? v : 0.5;
}

LatencyProxy::LatencyProxy(const QString& pgUrl, double delayMs) : delayMs_(delayMs)
{
    const db::ConnectionSpec spec = db::ConnectionSpec::fromText(pgUrl);
    // Searches only the benchmark's own folder, not PATH.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("bench_latencyproxy"),
                                                           {QCoreApplication::applicationDirPath()});
    if (program.isEmpty()) {
        error_ = QStringLiteral("bench_latencyproxy not found beside the benchmark");
        return;
    }
    // The arguments are host, port and the delay with three decimals, e.g. 0.500.
    process_.start(program, {spec.host, QString::number(spec.port), QString::number(delayMs, 'f', 3)});
    // Waits up to 5 s for the process to start and up to 5 s more for its first output.
    if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(5000)) {
        error_ = QStringLiteral("bench_latencyproxy did not start: ") + process_.errorString();
        return;
    }
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith("port ")) {
        error_ = QStringLiteral("bench_latencyproxy said: ") + QString::fromUtf8(line);
        return;
    }
    QUrl url(pgUrl);
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(line.mid(5).toInt());
    url_ = url.toString();
}

LatencyProxy::~LatencyProxy()
{
    // There is nothing to stop if the relay never started or has already exited.
    if (process_.state() == QProcess::NotRunning)
        return;
    // Closes the relay's input first and waits 2 s for it to exit; it is killed only if it is
    // still running.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(2000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
}

std::unique_ptr<db::Database> LatencyProxy::connectThrough(const db::Database& direct) const
{
    // Keeps every setting of direct, including its database, and replaces only the host and port
    // with the relay's.
    const db::ConnectionSpec relay = db::ConnectionSpec::fromText(url_);
    db::ConnectionSpec spec = direct.spec();
    spec.host = relay.host;
    spec.port = relay.port;
    return db::Database::open(spec);
}

QString LatencyProxy::label() const
{
    // The delay is shown with up to three significant digits and a decimal comma: 0.5 becomes
    // "0,5".
    return QStringLiteral("PostgreSQL LAN (%1 ms each way)").arg(QString::number(delayMs_, 'g', 3).replace('.', ','));
}

}  // namespace icra::bench
