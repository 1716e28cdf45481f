#include "calc/accounts.h"
#include "calc/accountsprogress.h"

#include "calc/account.h"
#include "calc/fileloader.h"
#include "calc/interest.h"
#include "schema/database.h"

#include <algorithm>
#include <unordered_set>

namespace icra::calc {

namespace {
// Files read into memory at a time: large blocks when nobody waits for a
// word after each file, smaller ones when a progress bar does, so that no
// read of a block holds the bar still for long.
constexpr std::size_t FilesPerBatch = FileLoader::FilesPerRead;
constexpr std::size_t FilesPerBatchWithProgress = 250;
}  // namespace

std::vector<FileAccount> ComputeAccounts(db::Database& db, const std::vector<qint64>& keys, QDate calculationDate)
{
    return ComputeAccounts(db, keys, calculationDate, {});
}

std::vector<FileAccount> ComputeAccounts(db::Database& db, const std::vector<qint64>& keys, QDate calculationDate,
                                         const std::function<void(std::size_t done)>& progress)
{
    FileLoader loader(db);
    ReferenceData ref = loader.loadReference();
    // The reference rows stay in place; each file's records replace the last one's.
    FileInputs in;
    in.parameters = std::move(ref.parameters);
    in.rates = std::move(ref.rates);
    in.tariff = std::move(ref.tariff);
    in.lawyerMinimums = std::move(ref.lawyerMinimums);
    in.claimTypes = std::move(ref.claimTypes);

    std::vector<qint64> unique;
    unique.reserve(keys.size());
    std::unordered_set<qint64> seen;
    for (qint64 k : keys) {
        if (seen.insert(k).second)
            unique.push_back(k);
    }

    std::vector<FileAccount> out;
    out.reserve(unique.size());
    const std::size_t perBatch = progress ? FilesPerBatchWithProgress : FilesPerBatch;
    for (std::size_t from = 0; from < unique.size(); from += perBatch) {
        const std::size_t to = std::min(unique.size(), from + perBatch);
        std::vector<FileRecords> batch = loader.loadRecords(
            std::vector<qint64>(unique.begin() + std::ptrdiff_t(from), unique.begin() + std::ptrdiff_t(to)));
        for (FileRecords& records : batch) {
            static_cast<FileRecords&>(in) = std::move(records);
            FileAccount account;
            account.Icra_sira = in.file.Icra_sira;
            try {
                ComputeAccount(in, calculationDate, account.figures);
            } catch (const RateTableError& e) {
                account.stopped = e.text();
            } catch (const MoneyOverflow&) {
                account.stopped = MoneyOverflow::text();
            }
            out.push_back(std::move(account));
            if (progress)
                progress(out.size());
        }
    }
    return out;
}

std::vector<qint64> AllFileKeys(db::Database& db)
{
    std::vector<qint64> keys;
    db::Query q = db.query(QStringLiteral("select Icra_sira from icra order by Icra_sira"));
    while (q.next())
        keys.push_back(q.integer(QStringLiteral("Icra_sira")));
    return keys;
}

}  // namespace icra::calc
