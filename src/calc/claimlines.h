#pragma once
// Interest of a file's claim items: up to the filing date for every item
// (RecomputeClaimLines), and from the filing date to the calculation date
// for the whole file, collections taken into account
// (ComputePostFilingInterest).

#include "calc/inputs.h"
#include "calc/interest.h"

#include <vector>

namespace icra::calc {

// New stored values of one claim item, to be written back by the caller.
struct RecomputedItem {
    std::size_t index = 0;  // into FileInputs::items
    ClaimTable table = ClaimTable::Tip04905;
    qint64 Tip_num = 0;
    Money Tip_oran;
    Money Tip_faiz;
    bool hasBsmv = false;  // tip04903: Tip_bsmv
    Money Tip_bsmv;
    bool hasFaizkdv = false;  // tip04907: Tip_faizkdv
    Money Tip_faizkdv;
};

// Every claim item of the file from its interest start to the filing date.
// An item without an interest start takes no interest (its rate is kept).
// `filingParameters` gives the BSMV rate of bank claims.
std::vector<RecomputedItem> RecomputeClaimLines(const FileInputs& in, const Parameters& filingParameters,
                                                PeriodRecorder* recorder = nullptr);

// One claim line of the interest after filing.
struct FaizRecord {
    Money principal;  // reduced by collections
    int interestType = NoInterestType;
    Money rate;           // the item's rate; the last rate used at the end
    QDate interestStart;  // type 0: advanced to whole-month boundaries
    int claimType = 0;    // judgment forms only
    int creditor = 0;     // judgment forms only
};

struct PostFilingInterestResult {
    Money PostFilingInterest;
    Money RemainingPrincipal;
    Money DailyInterest;
    Money runningGrandTotal;  // what was owed along the way
    Money Collections;        // collections taken into account
    QDate endDate;            // the date the interest runs to
    std::vector<FaizRecord> lines;
};

// Interest from the filing date to `calculationDate` (to the closing date
// of a closed file when that is earlier), period by period between the
// collections. A collection reduces the principals: the cheapest first, or
// when `Icra_bk84` is set only by what exceeds the interest and costs owed.
// `filingTotal` and `postFilingCosts` are the figures of the file computed
// before (the costs count for a lira file only).
PostFilingInterestResult ComputePostFilingInterest(const FileInputs& in, Money filingTotal, Money postFilingCosts,
                                                   QDate calculationDate, PeriodRecorder* recorder = nullptr);

// The collections that take part in the interest after filing, in the
// calculation's unit (old lira for an old-unit file), in date order.
std::vector<CollectionRow> CollectionsForInterest(const FileInputs& in);

}  // namespace icra::calc
