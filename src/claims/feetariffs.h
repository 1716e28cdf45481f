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

class FeeTariffStore {
public:
    explicit FeeTariffStore(db::Database& db) : db_(db) {}

    // Start dates of the tariffs, newest first.
    std::vector<QDate> dates();
    std::vector<reference::TariffBracket> brackets(const QDate& date);
    // Saves the brackets of the tariff of `date` after checking them and
    // working out each bracket's accumulated fee (Parametreav_deger) the way
    // the delivered tariffs are loaded; `stored` is how many brackets the
    // tariff had when read. Raises db::DbError naming the faulty bracket.
    void save(const QDate& date, std::vector<reference::TariffBracket>& brackets, int stored);

    // The minimum fee of the tariff of `date`; nullopt when not known.
    std::optional<double> minimum(const QDate& date);
    void setMinimum(const QDate& date, std::optional<double> amount);

private:
    db::Database& db_;
};

}  // namespace icra::claims
