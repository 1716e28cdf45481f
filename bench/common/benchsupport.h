#pragma once
// The cost of a benchmark's runs: wall-clock time, the processor time of the
// process (comparable on a busy shared machine, where the wall clock is not)
// and the statements sent to the database (the round trips on PostgreSQL).
// LatencyProxy starts the relay that delays each direction of a PostgreSQL
// connection, so a figure is also taken "as on an office network".

#include <QProcess>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::bench {

struct Cost {
    double wall = 0;  // seconds
    double cpu = 0;   // seconds
    double statements = 0;
};

Cost measure(const std::function<void()>& f);

class Costs {
public:
    void add(const Cost& c) { runs_.push_back(c); }
    bool empty() const { return runs_.empty(); }
    std::size_t size() const { return runs_.size(); }
    Cost median() const;  // each figure's own median
    double minWall() const;
    double maxWall() const;
    // "median 1.234 ms, cpu 1.100 ms, 12 statements (min 1.100 ms, max 2.000 ms)"
    // with the times in milliseconds (`scale` 1000, "ms") or seconds (1, "s").
    QString describe(double scale = 1000, const char* unit = "ms") const;

private:
    std::vector<Cost> runs_;
};

Costs measureRuns(int runs, const std::function<void()>& f);

// The relay's delay each way in milliseconds: ICRA_BENCH_LAN_MS, else 0.5.
double lanDelayMs();

class LatencyProxy {
public:
    // Starts the relay in front of the server of `pgUrl`; url() is the same
    // address through the relay (empty when it did not start, with error()).
    LatencyProxy(const QString& pgUrl, double delayMs);
    ~LatencyProxy();
    LatencyProxy(const LatencyProxy&) = delete;
    LatencyProxy& operator=(const LatencyProxy&) = delete;

    QString url() const { return url_; }
    // A second connection to the database of `direct`, through the relay.
    std::unique_ptr<db::Database> connectThrough(const db::Database& direct) const;
    QString error() const { return error_; }
    // "PostgreSQL LAN (0,5 ms each way)"
    QString label() const;

private:
    QProcess process_;
    QString url_;
    QString error_;
    double delayMs_;
};

}  // namespace icra::bench
