#pragma once
// The calculation module: the figures of the current file and every
// operation that computes them. It reads the file through FileLoader, hands
// the plain values to the pure computations and keeps what they return;
// the run-time values (connection, dates, display flags) are the session's.
//
// An operation stopped by a rate table without a usable rate throws
// RateTableError, one that meets an amount beyond the range of Money throws
// MoneyOverflow (both with text and title for the user); database errors
// throw db::DbError, an unreadable stored amount StoredAmountError (a
// db::DbError). Figures computed before the stop stay.

#include "calc/account.h"
#include "calc/accounts.h"
#include "calc/claimlines.h"
#include "calc/fees.h"
#include "calc/figures.h"
#include "calc/fileloader.h"
#include "calc/inputs.h"
#include "calc/interest.h"

#include <vector>

namespace icra::shell {
class Session;
}

namespace icra::calc {

class TFrmHesapla {
public:
    explicit TFrmHesapla(shell::Session& session);

    shell::Session& session() const { return session_; }

    // The file the operations work on (`Icra_sira`).
    void setCurrentFile(qint64 icraSira) { currentFile_ = icraSira; }
    qint64 currentFile() const { return currentFile_; }

    // Parameter values last loaded (LoadFilingParameters).
    Parameters parameters;
    // Every computed figure of the current file.
    AccountFigures figures;
    // The filing figure list last written to "#temptakip".
    std::vector<FilingFigureRow> filingFigureList;
    // The claim lines of the last interest after filing.
    std::vector<FaizRecord> claimLines;
    // The recording switches and what they recorded.
    PeriodRecorder recorder;
    // The inputs of the current file as last read.
    FileInputs inputs;

    // Parameters of the filing date, collection-fee rates of the calculation
    // date for a pending file.
    void LoadFilingParameters();
    void LoadCollectionFeeParameters();
    // The rate of `interestType` in force on `date`.
    Money RateInForce(int interestType, QDate date);

    // Interest up to filing of every claim item, written back to the items
    // when `writeBack` is set.
    void RecomputeClaimLines(bool writeBack);
    // PostFilingInterest, RemainingPrincipal, DailyInterest; needs the filing
    // total and the costs after filing computed before.
    void ComputePostFilingInterest();

    // Fees and initial costs.
    void WriteInitialCosts();
    void ComputeAdvanceFee();
    void UpdatePostalAndDocumentCosts();
    void UpdateStampDuty();
    void ComputeInitialCosts();  // the sum of the initial costs, InitialCosts
    void ComputeCollectionFee();
    void ComputeLawyerFee();

    // Totals at filing, and the whole account.
    void ComputeFilingTotals();
    void ComputePostFilingFigures();
    void ComputeAccount();
    // The accounts of many files on CalculationDate, for the report screen
    // and the file lists; the figures of the current file stay as they are.
    // Like ComputeAccount it sets CalculationDate back to AccountDate.
    std::vector<FileAccount> ComputeAccounts(const std::vector<qint64>& keys);

private:
    const FileInputs& reload();

    shell::Session& session_;
    FileLoader loader_;
    qint64 currentFile_ = 0;
};

// Lets the main window's account summary run ComputeAccount and show the
// rows of AccountSummaryRows. The computer shows the user why a computation
// stopped and then gives nothing.
void installAccountComputer();

}  // namespace icra::calc
