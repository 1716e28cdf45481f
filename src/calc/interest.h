#pragma once
// Interest of one claim item over a stretch of days: the period machinery
// shared by the interest up to filing and the interest after filing.
//
// An interest period is a stretch of days with one rate. Its interest is
// principal × rate / 100 × year fraction, rounded with the file's unit
// rounding period by period; the periods of an item are summed.

#include "calc/dates.h"
#include "calc/filekind.h"
#include "calc/inputs.h"
#include "calc/rates.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace icra::calc {

// A rate table that cannot give a usable rate. The operation that asked for
// the computation stops; the caller shows text() under title().
class RateTableError : public std::runtime_error {
public:
    explicit RateTableError(const QString& text, int interestType = 0, QDate date = {})
        : std::runtime_error(text.toStdString()), text_(text), interestType_(interestType), date_(date)
    {
    }
    const QString& text() const { return text_; }
    static QString title() { return QStringLiteral("Hatalı Bilgi Girişi"); }
    // The interest type and the first day that has no usable rate (0 and
    // invalid when not known).
    int interestType() const { return interestType_; }
    QDate date() const { return date_; }
    // "6 numaralı faiz tipinin 01.02.2026 tarihinde geçerli oranı yok (Faiz Oranları)."; empty when not known.
    QString detail() const
    {
        if (!date_.isValid())
            return {};
        return QStringLiteral("%1 numaralı faiz tipinin %2 tarihinde geçerli oranı yok (Faiz Oranları).")
            .arg(interestType_)
            .arg(date_.toString(QStringLiteral("dd.MM.yyyy")));
    }

private:
    QString text_;
    int interestType_ = 0;
    QDate date_;
};

// The state of one computation.
struct PeriodContext {
    QDate start;  // moves forward as periods are computed
    QDate end;
    Money principal;
    int interestType = NoInterestType;
    Money overrideRate;  // replaces every table rate when above 0
    Money lastRate;      // rate of the last period computed
    Money interest;      // accumulated interest
    Rounding rounding = Rounding::Cents;
};

// A period as the interest detail window lists it.
struct InterestDetailRow {
    bool afterFiling = false;
    int creditor = 0;   // judgment forms only, 0 otherwise
    int claimType = 0;  // judgment forms only, 0 otherwise
    Money principal;
    QDate start;
    QDate lastDay;  // the day before the period's end
    Money rate;
    Money interest;
    int interestType = NoInterestType;

    // "15.03.2011 - 14.03.2012"
    QString periodText() const;
};

// A period as the enforcement request lists its rates.
struct RequestRatePeriod {
    int interestType = NoInterestType;
    Money rate;
    QDate periodStart;
    QDate itemStart;     // invalid: none (the interest detail is not shown)
    int claimType = 0;   // judgment forms: the claim type; otherwise the item's row number
    int creditor = -1;   // judgment forms: the creditor; otherwise -1
};

// The item being computed, as the recorded rows name it.
struct RecordingItem {
    int creditor = 0;
    int claimType = 0;
    QDate itemStart;
    int requestClaimType = 0;
    int requestCreditor = -1;
};

// Collects the periods of a computation while a switch is on. The owner of a
// switch clears the rows, runs the computation and reads them.
class PeriodRecorder {
public:
    bool InterestDetailRows = false;  // switch of the interest detail window
    bool RequestRatePeriods = false;  // switch of the enforcement request
    bool afterFiling = false;         // marker copied into the detail rows
    bool showInterestDetail = true;   // item start in the request rows

    RecordingItem item;
    std::vector<InterestDetailRow> detailRows;
    std::vector<RequestRatePeriod> requestRows;

    void clear();
    bool on() const { return InterestDetailRows || RequestRatePeriods; }
    void record(const PeriodContext& c, QDate periodStart, QDate periodEnd, const YearFractionResult& yf,
                Money rate, Money interest);
};

// Interest at an item's own rate: actual days / 365 for day basis 365,
// months / 12 plus days / 360 otherwise. A principal, rate or date that is
// 0, negative or empty gives 0.
Money FixedRateInterest(int dayBasis, QDate start, QDate end, Money rate, Money principal, Rounding rounding);

// Interest over the periods cut by the rate dates of the context's type
// (type 0: whole months from 1 April 2003 on). Throws RateTableError when a
// period would use a zero rate and the type is not 99.
void AccrueRatePeriods(PeriodContext& c, const RateTable& rows, PeriodRecorder* recorder = nullptr);

// Interest over 12-month periods from the context's start, each at the rate
// in force on its first day.
void AccrueYearlyPeriods(PeriodContext& c, const RateTable& rows, PeriodRecorder* recorder = nullptr);

// Interest over the periods of a yearly grid built from the item's own start.
void AccrueYearlyGrid(PeriodContext& c, const YearlyRateGrid& grid, PeriodRecorder* recorder = nullptr);

// Interest of a wage claim (type 5) after filing: the rates of type 6 up to
// 10 June 2003, yearly periods of type 2 after. `itemStart` is the item's
// interest start; the grid runs to `calculationDate`.
void AccrueWageInterest(PeriodContext& c, const RateBook& rates, QDate itemStart, QDate calculationDate,
                        PeriodRecorder* recorder = nullptr);

// The start of the next whole-month period of a type-0 item: walks the rate
// periods of type 0 from `start` to `end` as AccrueRatePeriods does. Gives
// `end` itself when it falls on a whole month counted from the start, the
// next whole-month boundary after it otherwise.
QDate WholeMonthAdvance(const RateTable& type0Rows, QDate start, QDate end);

}  // namespace icra::calc
