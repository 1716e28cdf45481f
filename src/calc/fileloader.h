#pragma once
// Reads what the calculation needs about a file from the office database
// into plain values, and writes back what the calculation produces (claim
// item interest, initial costs, the figure list of the file).

#include "calc/claimlines.h"
#include "calc/fees.h"
#include "calc/figures.h"
#include "calc/inputs.h"
#include "calc/interest.h"

#include <optional>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::calc {

// The reference tables: fee parameters, rates, tariff, minimum fees and
// claim types. A run over many files reads them once.
struct ReferenceData {
    std::vector<ParameterRow> parameters;
    RateBook rates;
    std::vector<TariffBracket> tariff;
    std::vector<LawyerFeeMinimum> lawyerMinimums;
    std::vector<ClaimTypeName> claimTypes;
};

class FileLoader {
public:
    explicit FileLoader(db::Database& db) : db_(db) {}

    // Every row of the reference tables.
    ReferenceData loadReference();

    // The inputs of file `sira`, with the reference rows it needs read
    // afresh. nullopt when there is no such file. Database errors raise
    // db::DbError.
    std::optional<FileInputs> load(qint64 sira);
    // The same with reference rows read before.
    std::optional<FileInputs> load(qint64 sira, const ReferenceData& reference);

    // Writers. Each one is a single transaction.
    void writeClaimLines(const FileInputs& in, const std::vector<RecomputedItem>& lines);
    void insertInitialCosts(qint64 sira, const std::vector<InitialCostRow>& rows);
    void deleteInitialCosts(qint64 sira);
    // Sets the amount of the file's initial cost row named `aciklama`
    // ("POSTA GİDERİ", "EVRAK GİDERİ", "DAMGA PULU").
    void updateInitialCost(qint64 sira, const QString& aciklama, Money amount);
    // Sum of the file's initial cost rows as stored (in whatever unit).
    Money storedInitialCostsSum(qint64 sira);
    int debtorCount(qint64 sira);
    // Sum of the file's bills (`tip16301`), whatever its proceeding type.
    Money billsSum(qint64 sira);

    // Drops and creates "#temptakip" and fills it with `rows`, each dated `date`.
    void writeFigureList(const std::vector<FilingFigureRow>& rows, QDate date);
    // Drops and creates "#temptakip2" and fills it with the recorded periods.
    void writeInterestDetail(const std::vector<InterestDetailRow>& rows);

private:
    // Reads the file's own rows; the reference rows come from `reference`
    // when given, otherwise from the tables.
    std::optional<FileInputs> loadFile(qint64 sira, const ReferenceData* reference);
    RateBook loadRates(const std::vector<int>& types);
    std::vector<ParameterRow> loadParameters();
    std::vector<TariffBracket> loadTariff();
    std::vector<LawyerFeeMinimum> loadLawyerMinimums();
    std::vector<ClaimTypeName> loadClaimTypes();
    void recreateTemp(const QString& name);

    db::Database& db_;
};

}  // namespace icra::calc
