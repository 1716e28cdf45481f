#pragma once
// Reads what the calculation needs about a file from the office database
// into plain values, and writes back what the calculation produces (claim
// item interest, initial costs, the figure list of the file).

#include "calc/claimlines.h"
#include "calc/fees.h"
#include "calc/figures.h"
#include "calc/inputs.h"
#include "calc/interest.h"
#include "calc/storedamount.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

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

    // Every row of the reference tables, each table with one plain
    // statement (the rate tables together).
    ReferenceData loadReference();

    // The inputs of file `sira`, with the reference rows read afresh.
    // nullopt when there is no such file. Database errors raise db::DbError,
    // an unreadable amount StoredAmountError.
    std::optional<FileInputs> load(qint64 sira);
    // The same with reference rows read before.
    std::optional<FileInputs> load(qint64 sira, const ReferenceData& reference);

    // The records of the files of `keys` that exist, each once, in the order
    // of `keys`, FilesPerRead files at a time, each time with a few
    // statements for the whole set: the `icra` rows, the rows of each claim
    // table the files' types read, and one statement for the rest
    // (collections, sums of expenses and initial costs, counts of debtors
    // and lawyers, discount, attachments, penalty clause). One file is read
    // with the same statements. A set of more than KeysInline files is handed
    // to the statements in the work table "#temphesapdosya".
    std::vector<FileRecords> loadRecords(const std::vector<qint64>& keys);
    static constexpr std::size_t FilesPerRead = 2000;
    static constexpr std::size_t KeysInline = 20;

    // Writers. Each one is a single transaction.
    void writeClaimLines(const FileInputs& in, const std::vector<RecomputedItem>& lines);
    void insertInitialCosts(qint64 sira, const std::vector<InitialCostRow>& rows);
    void deleteInitialCosts(qint64 sira);
    // Sets the amount of the file's initial cost row named `aciklama`
    // ("POSTA GİDERİ", "EVRAK GİDERİ", "DAMGA PULU"); nullopt: not known (null).
    void updateInitialCost(qint64 sira, const QString& aciklama, std::optional<Money> amount);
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
    // How the statements of one read pick their files: "in (?, ...)" with
    // the keys, or "in (select ...)" from the work table.
    struct KeyFilter {
        QString in;
        QVariantList params;
    };
    KeyFilter keyFilter(const std::vector<qint64>& keys);
    void loadRecordsOf(const std::vector<qint64>& keys, std::vector<FileRecords>& out);
    RateBook loadRates();
    std::vector<ParameterRow> loadParameters();
    std::vector<TariffBracket> loadTariff();
    std::vector<LawyerFeeMinimum> loadLawyerMinimums();
    std::vector<ClaimTypeName> loadClaimTypes();
    void recreateTemp(const QString& name);

    db::Database& db_;
};

}  // namespace icra::calc
