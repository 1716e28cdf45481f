#pragma once
// The lists of the entry grids' drop-downs: interest types (`faizadi` and
// `faizadix`), claim types (`alacaktip`) and the creditors of a file.
// Every entry is kept so that an item naming one that is no longer offered
// still shows its name; `offered` tells which ones the drop-down lists.

#include <QString>

#include <optional>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::claims {

struct Choice {
    int code = 0;
    QString name;
    bool offered = true;
    std::optional<int> interestType;  // claim types: `Alacaktip_faiztip`
};

// Both interest-type catalogues, those of `faizadix` after those of
// `faizadi` (their order counts as 100 + `Faizadi_pos`).
std::vector<Choice> LoadInterestTypes(db::Database& db);

// The claim types in `Alacaktip_pos` order.
std::vector<Choice> LoadClaimTypes(db::Database& db);

// The creditors of file `icraSira` (`Muvekkil_adi`, `Muvekkil_sira`).
std::vector<Choice> LoadFileCreditors(db::Database& db, qint64 icraSira);

// Names of the clients that the items of file `icraSira` in `tip05301` name.
std::vector<Choice> LoadItemCreditors(db::Database& db, qint64 icraSira);

// The name of `code` in `list`, or the code itself when the list does not have it.
QString ChoiceName(const std::vector<Choice>& list, int code);

}  // namespace icra::claims
