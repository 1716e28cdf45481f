#pragma once
// The agenda items a saved notification proposes: one per legal period its
// service starts (deadlines/fileperiods.h), due on the period's last day,
// each naming the period, its article and how its end was counted.

#include "activity/agenda.h"
#include "schema/database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace icra::activity {

struct ServedNotification {
    qint64 file = 0;
    QString debtor;
    QDate date;       // the service date (e-tebligat: the day it reached the address)
    QString kind;     // deadlines/servicekind.h; empty: the file's order
    bool eTebligat = false;
    bool returned = false;  // "bila": not served, starts nothing
};

// The items to propose, with the holidays of the database; none for a
// returned notification, one without a date, or a kind and form whose
// periods are not settled.
std::vector<AgendaItem> deadlineItems(db::Database& db, const ServedNotification& n);

// The question that lists them: "... izlenceye eklensin mi?"
QString askDeadlineItems(const std::vector<AgendaItem>& items);

}  // namespace icra::activity
