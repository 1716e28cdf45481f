/*
 * Builds the agenda items that a served notification proposes, and the question that lists them.
 * deadlineItems reads the file's type and looks up the period rules for the service kind and that
 * type. It counts each period's end against the database calendar and turns each end into an item
 * due on that day. askDeadlineItems then shows only the opening part of each item's task text.
 */
#include "activity/deadlineitems.h"

#include "deadlines/fileperiods.h"
#include "deadlines/servicekind.h"

namespace icra::activity {

std::vector<AgendaItem> deadlineItems(db::Database& db, const ServedNotification& n)
{
    std::vector<AgendaItem> out;
    // A returned notification, or one without a valid date, starts no period, so the list stays
    // empty and the database is not read.
    if (n.returned || !n.date.isValid())
        return out;
    // The rules depend on both the service kind and this trimmed type of the file. An empty list
    // for that pair means no items are made.
    const QString type =
        db.scalar(QStringLiteral("SELECT Icra_takiptip FROM icra WHERE Icra_sira = ?"), {n.file}).toString().trimmed();
    const std::vector<deadlines::PeriodRule> rules = deadlines::serviceRules(n.kind, type);
    if (rules.empty())
        return out;
    const deadlines::Calendar calendar = deadlines::Calendar::fromDatabase(db);
    for (const deadlines::PeriodRule& rule : rules) {
        const deadlines::PeriodEnd end = deadlines::countPeriod({n.date, rule.length, n.eTebligat, false}, calendar);
        AgendaItem item;
        item.file = n.file;
        item.start = end.end;
        item.days = 0;
        item.kind = kKindNotification;
        item.task = QStringLiteral("%1 son günü %2 (%3, %4) – %5, %6 tebliğ %7. Kaçırılırsa: %8. %9")
                        .arg(rule.what, end.endText(), deadlines::lengthText(rule.length), rule.article,
                             deadlines::servicekind::label(n.kind), n.debtor, deadlines::dayText(n.date), rule.missed,
                             end.explanationText());
        out.push_back(item);
    }
    return out;
}

QString askDeadlineItems(const std::vector<AgendaItem>& items)
{
    QStringList lines;
    for (const AgendaItem& i : items)
        lines << QStringLiteral("• ") + i.task.section(QStringLiteral(" – "), 0, 0);
    return QStringLiteral("Bu tebliğin süreleri izlenceye eklensin mi?\n%1").arg(lines.join(QLatin1Char('\n')));
}

}  // namespace icra::activity
