#pragma once
// The lawyer's fee tariffs (`parametreav`, "Avukat Ücret Tarifesi") and the
// fixed minimum fee of each tariff (`avukatlikasgari`). A tariff is known by
// its start date; one year may hold two of them.

#include "schema/database.h"
#include "schema/reference/tariff.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace icra::claims {

// "01.01.2015 başlangıç tarihli TBB Avukatlık Asgari Ücret Tarifesi"
QString tariffHeading(const QDate& date);
// What the window says beside a tariff whose minimum is not known.
QString unknownMinimumText();

// A tariff as read, with the version of each of its rows.
struct StoredTariff {
    std::vector<reference::TariffBracket> brackets;
    std::vector<int> versions;      // of brackets[i]
    std::optional<double> minimum;  // Avukatlikasgari_tutar
    int minimumVersion = 0;         // 0: the tariff has no minimum row
};

class FeeTariffStore {
public:
    explicit FeeTariffStore(db::Database& db) : db_(db) {}

    // Start dates of the tariffs, newest first.
    std::vector<QDate> dates();
    // The tariff of `date` (empty when there is none).
    StoredTariff load(const QDate& date);
    std::vector<reference::TariffBracket> brackets(const QDate& date) { return load(date).brackets; }
    // The minimum fee of the tariff of `date`; nullopt when not known.
    std::optional<double> minimum(const QDate& date) { return load(date).minimum; }

    // Saves the tariff of `date` over `read` (the tariff as read; empty for
    // a new one) in one transaction: the brackets, after checking them and
    // working out each bracket's accumulated fee (Parametreav_deger) the way
    // the delivered tariffs are loaded, and the minimum fee when it changed.
    // The accumulated fees make the brackets one block: every row must still
    // be as it was read, and no bracket may have been added meanwhile;
    // otherwise nothing is written and db::RowChangedElsewhere is raised.
    // A faulty bracket raises db::DbError naming it. On success `read`
    // becomes what was written.
    void save(const QDate& date, std::vector<reference::TariffBracket>& brackets, std::optional<double> minimum,
              StoredTariff& read);

private:
    db::Database& db_;
};

}  // namespace icra::claims
