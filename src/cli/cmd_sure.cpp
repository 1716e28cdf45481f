// icra-cli sure --db PATH|URL --olay YYYY-AA-GG --sure "7 gün"|"6 ay"|"1 yıl"
// [--e-tebligat] [--deprem] [--cumartesi-acik] [--json]: counts one period
// from an event with the database's holidays and prints its last day, the
// time when it ends at 13:00, and the rule it applied.

#include "cli/commands.h"

#include "deadlines/periodcount.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace icra::cli {

int cmdSure(const QStringList& args)
{
    QHash<QString, QString> opts;
    // The three options of the first list carry values; e-tebligat, deprem, cumartesi-acik and
    // json are only tested with contains.
    if (!parseOptions(args, {{"db", "olay", "sure"}, {"e-tebligat", "deprem", "cumartesi-acik", "json"}}, opts))
        return 2;
    const QString target = opts.value(QStringLiteral("db"));
    // An absent --olay gives empty text and so an invalid date, which ends at the same message as
    // a badly written one.
    const QDate event = QDate::fromString(opts.value(QStringLiteral("olay")), Qt::ISODate);
    // An empty result from parseLength is treated like an absent length and refused together with
    // the other argument errors.
    const std::optional<deadlines::Length> length = deadlines::parseLength(opts.value(QStringLiteral("sure")));
    if (target.isEmpty() || !event.isValid() || !length) {
        err(QStringLiteral("--db ile veritabanı, --olay ile olay tarihi (YYYY-AA-GG), --sure ile süre "
                           "(\"7 gün\", \"1 hafta\", \"6 ay\", \"1 yıl\") verilmeli."));
        return 2;
    }
    try {
        auto conn = openExisting(target);
        // Saturdays count as closed unless --cumartesi-acik is given, which is why the flag is
        // negated before it reaches the calendar.
        const deadlines::Calendar calendar =
            deadlines::Calendar::fromDatabase(*conn, !opts.contains(QStringLiteral("cumartesi-acik")));
        // The period request is built from the event, the parsed length and the e-tebligat and
        // deprem flags, in that order.
        const deadlines::PeriodEnd r = deadlines::countPeriod(
            {event, *length, opts.contains(QStringLiteral("e-tebligat")), opts.contains(QStringLiteral("deprem"))},
            calendar);
        const QString end = r.end.toString(Qt::ISODate);
        if (opts.contains(QStringLiteral("json"))) {
            // saat is JSON null, not an absent key, when the period does not end at 13:00.
            QJsonObject o{{"olay", event.toString(Qt::ISODate)},
                          {"sure", deadlines::lengthText(*length)},
                          {"teblig_sayilan", r.served.toString(Qt::ISODate)},
                          {"son_gun", end},
                          {"saat", r.endsAt13 ? QJsonValue(QStringLiteral("13:00")) : QJsonValue()},
                          {"dogrulanmadi", r.unverified},
                          {"kural", QJsonArray::fromStringList(r.explanation)},
                          {"tatiller", QJsonArray::fromStringList(r.holidays)}};
            out(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)).trimmed());
            return 0;
        }
        // In text mode the " 13:00" suffix follows the date directly; the served date and the
        // holidays are printed only in JSON.
        out(QStringLiteral("Son gün: %1%2").arg(end, r.endsAt13 ? QStringLiteral(" 13:00") : QString()));
        // An unverified end is reported as a line of output, and the command still exits with 0.
        if (r.unverified)
            out(QStringLiteral("DOĞRULANMADI: bitiş yılının dinî bayram tarihleri takvimde yok."));
        for (const QString& line : r.explanation)
            out(QStringLiteral("Kural: ") + line);
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
