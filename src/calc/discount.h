#pragma once
// The discount granted on a file (`iskonto`, one row a file at most), as the
// window "İndirim" shows and stores it.

#include "calc/money.h"

#include <optional>

namespace icra::db {
class Database;
}

namespace icra::calc {

// The three amounts of the row; an empty column is nullopt.
struct DiscountValues {
    std::optional<Money> Iskonto_tutar;     // old-unit files, whole units
    std::optional<Money> Iskonto_tutarytl;  // new-unit files
    std::optional<Money> Iskonto_tutarxx;   // foreign currency, whole units

    friend bool operator==(const DiscountValues&, const DiscountValues&) = default;
};

struct DiscountOfFile {
    bool oldUnit = false;  // filed before 1 January 2005: `Iskonto_tutar`
    bool foreign = false;  // a foreign-currency file: `Iskonto_tutarxx` too
    bool exists = false;   // the file has its row already
    int version = 0;       // the row version as read (0: no row)
    DiscountValues values;
};

// The discount of file `icraSira`; nullopt when there is no such file.
std::optional<DiscountOfFile> LoadDiscount(db::Database& db, qint64 icraSira);
// Stores the file's row (a new one when it had none, `version` 0) with
// `Iskonto_sira` = `icraSira` and returns its row version. A row written or
// deleted on another workstation since it was read raises
// db::RowChangedElsewhere and nothing is written.
int SaveDiscount(db::Database& db, qint64 icraSira, const DiscountValues& values, int version);

}  // namespace icra::calc
