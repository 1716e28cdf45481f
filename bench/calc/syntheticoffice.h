#pragma once
// A synthetic office database for benchmarks: files of every proceeding
// type of the type list, each with 1 to 20 claim items, 0 to 50 collections,
// up to 10 expenses, its initial costs, debtors and usually a lawyer, some
// with a discount, a precautionary attachment or a penalty clause; lira and
// foreign-currency files filed from 2006 to 2025 and old-unit files filed
// from 2001 to 2004, on the reference rates and tariffs the database is
// delivered with. The same seed gives the same office.

#include <QList>
#include <cstdint>
#include <functional>

namespace icra::db {
class Database;
struct ConnectionSpec;
}

namespace icra::bench {

struct OfficeSize {
    int files = 10000;
    std::uint32_t seed = 20250101;
};

// Fills `db` (with its schema and reference rows) and returns the keys of the files.
QList<qint64> fillSyntheticOffice(db::Database& db, const OfficeSize& size);

// Runs `measure` on a new embedded database in a temporary folder and, when
// ICRA_TEST_PG names a PostgreSQL server, on a new database there, dropped
// afterwards (also when `measure` throws), and once more on a new database
// reached through LatencyProxy ("as on an office network"). `setup` is the
// direct connection to fill the office with, `spec` the one measured.
using EngineRun =
    std::function<void(const char* engine, const db::ConnectionSpec& setup, const db::ConnectionSpec& spec)>;
void onEachEngine(const EngineRun& measure);

}  // namespace icra::bench
