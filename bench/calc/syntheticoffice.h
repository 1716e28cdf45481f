#pragma once
// A synthetic office database for benchmarks: files of the common
// proceeding types with claim items, collections, expenses, initial costs,
// discounts, debtors and lawyers, filed from 2006 to 2025, on the reference
// rates and tariffs the database is delivered with. The same seed gives the
// same office.

#include <QList>
#include <cstdint>

namespace icra::db {
class Database;
}

namespace icra::bench {

struct OfficeSize {
    int files = 10000;
    std::uint32_t seed = 20250101;
};

// Fills `db` (with its schema and reference rows) and returns the keys of the files.
QList<qint64> fillSyntheticOffice(db::Database& db, const OfficeSize& size);

}  // namespace icra::bench
