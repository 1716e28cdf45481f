#pragma once
// The legal periods a file's recorded events start: the service of its
// order by the file's form, the service of the debtor's objection on the
// creditor, third-party notices (İİK 89), the salary attachment notice, the
// valuation report, each seizure (the one-year sale request limit), and the
// ten-year limitation of a judgment-based file from its last act. Each
// period is counted with countPeriod and carries its article and what
// follows when it is missed.

#include "deadlines/periodcount.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace icra::db {
class Database;
}

namespace icra::deadlines {

// A period the law attaches to an event.
struct PeriodRule {
    QString what;     // "Ödeme emrine itiraz (icra dairesine)"
    Length length;
    QString article;  // "İİK 62"
    QString missed;   // what follows when the period runs out
};

// The periods that the service of a notification of `kind` (servicekind.h)
// starts in a file of proceeding type `proceedingType` ("04901", ...).
// Forms whose periods are not settled get none.
std::vector<PeriodRule> serviceRules(const QString& kind, const QString& proceedingType);
// The period a seizure starts: the one-year sale request limit (İİK 106, 110).
PeriodRule seizureRule();
// Judgment-based files (Örnek 4-5): limitation from the last act (İİK 39).
PeriodRule limitationRule();

enum class PeriodState { Running, Overdue, Done };

struct FilePeriod {
    qint64 file = 0;
    QString fileLabel;   // "2025/12"
    QString debtor;
    QString event;       // "Ödeme emri tebliği", "Haciz", ...
    QDate eventDate;
    bool eTebligat = false;
    QString source;      // the table the event is kept in: icrateblig or icrahaciz
    PeriodRule rule;
    PeriodEnd end;
    PeriodState state = PeriodState::Running;
    qint64 daysLeft = 0;  // from `today` to the last day; negative when overdue
};

struct PeriodQuery {
    std::optional<qint64> file;  // one file, or every open file
    QDate today;
    bool saturdayClosed = true;
};

// Every period of the recorded events, by end date.
std::vector<FilePeriod> filePeriods(db::Database& db, const PeriodQuery& query);
std::vector<FilePeriod> filePeriods(db::Database& db, const Calendar& calendar, const PeriodQuery& query);

// The periods that end from the query's day to `days` days after it, and
// those overdue by no more than `days` days (done ones left out).
std::vector<FilePeriod> duePeriods(const std::vector<FilePeriod>& all, int days);

// "süresi içinde", "3 gün kaldı", "bugün son gün", "2 gün geçti", "yerine getirildi".
QString stateText(const FilePeriod& p);

}  // namespace icra::deadlines
