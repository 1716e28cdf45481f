#pragma once
// How a window tells the user of a value the calculation lacks, and leads
// to the window where it is entered:
// - the stop "Faiz tablosunu kontrol ediniz" names the interest type and the
//   first day without a rate and offers the rate table at that type, so a
//   first file of a type without delivered rates (the foreign-currency
//   deposit rates) does not end in a dead end;
// - the fees, rates and tariffs a file needs and the database does not hold
//   are listed, and the window of the first one is offered.
// Without the windows (the command line) the texts are only shown.

#include "calc/figures.h"
#include "calc/interest.h"

#include <vector>

namespace icra::shell {
class Session;
}

namespace icra::calc {

// The message of `e` with its detail line.
QString RateTableStopText(const RateTableError& e);
// Shows the stop; offers "Faiz Tablosu" when the type and day are known.
void ReportRateTableStop(const RateTableError& e);

// The values the account of `file` on the session's calculation date needs
// and the database does not hold (empty when the account stops: the stop
// itself is reported where the account is computed).
std::vector<MissingValue> MissingValuesOf(shell::Session& session, qint64 file);

// Shown above the list when a document is produced from such an account.
inline const QString DocumentMissingHeading =
    QStringLiteral("Şu değerler tanımlı olmadığından belgedeki hesaba girmedi (0 sayılmadı):");

// `heading` and a line per missing value; nothing shown for an empty list.
void OfferMissingValues(const QString& heading, const std::vector<MissingValue>& missing);

}  // namespace icra::calc
