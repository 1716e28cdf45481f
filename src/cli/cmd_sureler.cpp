// icra-cli sureler --db PATH|URL [--dosya N] [--gun 30] [--tarih YYYY-AA-GG]
// [--cumartesi-acik] [--json] [--ics FILE.ics]: the legal periods of the
// recorded events. Office-wide: those ending within the next N days and
// those overdue by at most N days; for one file: every period.

#include "cli/commands.h"

#include "deadlines/fileperiods.h"
#include "deadlines/icsexport.h"
#include "schema/outputfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace icra::cli {

namespace {

// Fixed codes for the JSON durum field; the empty string after the switch is reached only for a
// value outside the three listed states.
const char* stateCode(deadlines::PeriodState s)
{
    switch (s) {
    case deadlines::PeriodState::Running: return "isliyor";
    case deadlines::PeriodState::Overdue: return "gecti";
    case deadlines::PeriodState::Done: return "yerine_getirildi";
    }
    return "";
}

QJsonObject toJson(const deadlines::FilePeriod& p)
{
    // saat is null when the period does not end at 13:00; durum holds the code from stateCode,
    // while the text output uses stateText instead.
    return {{"dosya", p.file},
            {"foy", p.fileLabel},
            {"borclu", p.debtor},
            {"olay", p.event},
            {"olay_tarihi", p.eventDate.toString(Qt::ISODate)},
            {"e_tebligat", p.eTebligat},
            {"sure_adi", p.rule.what},
            {"sure", deadlines::lengthText(p.rule.length)},
            {"madde", p.rule.article},
            {"kacirilirsa", p.rule.missed},
            {"son_gun", p.end.end.toString(Qt::ISODate)},
            {"saat", p.end.endsAt13 ? QJsonValue(QStringLiteral("13:00")) : QJsonValue()},
            {"kalan_gun", p.daysLeft},
            {"durum", QString::fromLatin1(stateCode(p.state))},
            {"dogrulanmadi", p.end.unverified},
            {"kural", QJsonArray::fromStringList(p.end.explanation)}};
}

}  // namespace

int cmdSureler(const QStringList& args)
{
    QHash<QString, QString> opts;
    if (!parseOptions(args, {{"db", "dosya", "gun", "tarih", "ics"}, {"cumartesi-acik", "json"}}, opts))
        return 2;
    const QString target = opts.value(QStringLiteral("db"));
    // ok starts true so that absent --dosya and --gun pass; each option that is given can only
    // turn it false.
    bool ok = true;
    deadlines::PeriodQuery query;
    if (opts.contains(QStringLiteral("dosya"))) {
        // query.file is set only with --dosya, and its being set later chooses one file's periods
        // over the office-wide window.
        query.file = opts.value(QStringLiteral("dosya")).toLongLong(&ok);
        ok = ok && *query.file > 0;
    }
    int days = 30;
    // --gun is parsed only while the earlier options are valid and must lie from 0 to 3660; it is
    // read even with --dosya, though the window is applied only office-wide.
    if (ok && opts.contains(QStringLiteral("gun"))) {
        days = opts.value(QStringLiteral("gun")).toInt(&ok);
        ok = ok && days >= 0 && days <= 3660;
    }
    // An absent --tarih means today; a present but malformed one gives an invalid date, refused
    // below together with the other errors.
    query.today = opts.contains(QStringLiteral("tarih"))
                      ? QDate::fromString(opts.value(QStringLiteral("tarih")), Qt::ISODate)
                      : QDate::currentDate();
    query.saturdayClosed = !opts.contains(QStringLiteral("cumartesi-acik"));
    if (target.isEmpty() || !ok || !query.today.isValid()) {
        err(QStringLiteral("--db ile veritabanı verilmeli; --dosya bir dosya numarası, --gun 0 ile 3660 arası bir "
                           "sayı, --tarih YYYY-AA-GG olmalı."));
        return 2;
    }
    try {
        auto conn = openExisting(target);
        std::vector<deadlines::FilePeriod> periods = deadlines::filePeriods(*conn, query);
        // With a file every period is kept; without one, duePeriods narrows the list by the day
        // window.
        if (!query.file)
            periods = deadlines::duePeriods(periods, days);
        // --ics is tested before --json, so when both are given only the calendar file is written.
        if (opts.contains(QStringLiteral("ics"))) {
            const QString path = opts.value(QStringLiteral("ics"));
            QString message;
            // The calendar is stamped with the current UTC time, and writeFile hands back its
            // failure text through message.
            if (!io::writeFile(path, deadlines::calendarFile(periods, QDateTime::currentDateTimeUtc()), &message)) {
                err(message);
                return 1;
            }
            out(QStringLiteral("%1 süre takvim dosyasına yazıldı: %2").arg(periods.size()).arg(path));
            return 0;
        }
        if (opts.contains(QStringLiteral("json"))) {
            QJsonArray list;
            for (const deadlines::FilePeriod& p : periods)
                list.append(toJson(p));
            out(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)).trimmed());
            return 0;
        }
        // An empty list prints one line in text mode, while the JSON form above prints an empty
        // array.
        if (periods.empty())
            out(QStringLiteral("Süre yok."));
        for (const deadlines::FilePeriod& p : periods) {
            // Each line gives the last day with an optional 13:00, the file label, the debtor, the
            // period name with its article and length in parentheses, the state text and, when
            // unverified, a mark.
            out(QStringLiteral("%1%2  %3  %4  %5 (%6, %7)  %8%9")
                    .arg(p.end.end.toString(Qt::ISODate), p.end.endsAt13 ? QStringLiteral(" 13:00") : QString(),
                         p.fileLabel, p.debtor, p.rule.what, p.rule.article, deadlines::lengthText(p.rule.length),
                         deadlines::stateText(p), p.end.unverified ? QStringLiteral("  DOĞRULANMADI") : QString()));
        }
        return 0;
    } catch (const db::DbError& e) {
        err(QStringLiteral("Veritabanı hatası: %1").arg(e.text()));
        return 1;
    }
}

}  // namespace icra::cli
