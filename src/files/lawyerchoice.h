#pragma once
// The lawyers who act for one creditor in one file. The choice is made on a
// working copy of the office's lawyers, the connection's table #avukattemp,
// whose Avukat_durum is the tick; the links are written to icradavacivekil.

#include "schema/database.h"

#include <QString>
#include <vector>

namespace icra::files {

struct LawyerTick {
    int key = 0;  // Avukat_sira
    QString name;
    bool ticked = false;
};

class LawyerChoice {
public:
    // Makes the working copy from `avukat`. A new client (clientKey 0) starts
    // with the lawyers' default flags; an existing one with the lawyers linked
    // to it in file `fileKey`.
    void prepare(db::Database& db, int fileKey, int clientKey);

    const std::vector<LawyerTick>& lawyers() const { return lawyers_; }
    void setTicked(db::Database& db, int index, bool ticked);
    // True once a tick was changed after prepare().
    bool changed() const { return changed_; }

    // Replaces the links of the client in the file by the ticked lawyers.
    void writeLinks(db::Database& db, int fileKey, int clientKey) const;

private:
    std::vector<LawyerTick> lawyers_;
    bool changed_ = false;
};

// Keys of the lawyers linked to the client in the file, ascending.
std::vector<int> linkedLawyers(db::Database& db, int fileKey, int clientKey);

}  // namespace icra::files
