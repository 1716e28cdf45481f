/*
 * Computes a period's last day step by step. countPeriod moves the start for electronic service
 * and adds the length with addLength. applyStop then moves the end past the 2020 stop and, on
 * request, the 2023 earthquake stop. Finally the end is pushed over days the Calendar reports
 * closed, and a half-day end is marked. Each step appends a Turkish sentence to the PeriodEnd's
 * explanation, so the order of the steps is also the order of the text. parseLength and lengthText
 * convert lengths between text and Length.
 */
#include "deadlines/periodcount.h"

#include <QLocale>
#include <QRegularExpression>

namespace icra::deadlines {

namespace {

constexpr int kETebligatDays = 5;
constexpr int kCovidShortRest = 15;

QDate addLength(const QDate& from, const Length& l)
{
    switch (l.unit) {
    // Counting starts from the served day, which is not itself counted: 7 days from 10 March ends
    // on 17 March.
    case Unit::Days: return from.addDays(l.count);
    case Unit::Weeks: return from.addDays(7 * qint64(l.count));
    // QDate keeps the day of the month and clips it to the month's last day.
    case Unit::Months: return from.addMonths(l.count);
    // Years are counted as 12 months, so clipping also applies: 29.02.2024 plus 1 year gives
    // 28.02.2025.
    case Unit::Years: return from.addMonths(12 * l.count);
    }
    // Reached only for a value outside the enum; the result is an invalid date.
    return {};
}

// One stop: its inclusive first and last day, its short-rest rule and its name as written at the
// head of the explanation.
struct Stop {
    QDate first;
    QDate last;
    int shortRest;  // a period with this many days or fewer left runs this many days after the stop; 0: none
    const char* name;
};

// A period running when a stop began goes on after it with the days it had
// left; one whose event fell inside the stop starts counting after it.
void applyStop(const Stop& s, const Length& length, PeriodEnd& out)
{
    // A stop that is over before counting starts, or that begins after the end, changes nothing.
    if (out.end < s.first || out.served > s.last)
        return;
    const QString name = QString::fromUtf8(s.name);
    // The served day falls inside the stop, so the whole length runs from the stop's last day.
    // Example: served 01.04.2020 with 7 days gives 15.06.2020 + 7 = 22.06.2020.
    if (out.served >= s.first) {
        out.end = addLength(s.last, length);
        out.explanation << QStringLiteral("Olay %1 – %2 durma süresinde: süre %3 gününden başlar, son gün %4.")
                               .arg(dayText(s.first), dayText(s.last), dayText(s.last.addDays(1)), dayText(out.end));
        out.explanation.last().prepend(name + QStringLiteral(": "));
        return;
    }
    // Days left, counting both the stop's first day and the end. Example: end 30.03.2020 and stop
    // start 22.03.2020 give 8 + 1 = 9. Since 9 ≤ 15, the end becomes 15.06.2020 + 15 = 30.06.2020.
    const qint64 rest = s.first.daysTo(out.end) + 1;
    if (s.shortRest > 0 && rest <= s.shortRest) {
        out.end = s.last.addDays(s.shortRest);
        out.explanation << QStringLiteral("%1: durma başladığında %2 gün kalmıştı (%3 gün ya da daha az); süre %4 "
                                          "gününden başlayarak %3 gün işler, son gün %5.")
                               .arg(name)
                               .arg(rest)
                               .arg(s.shortRest)
                               .arg(dayText(s.last.addDays(1)), dayText(out.end));
    } else {
        // Otherwise only the days left run after the stop: 20 days left give 15.06.2020 + 20 =
        // 05.07.2020.
        out.end = s.last.addDays(rest);
        out.explanation << QStringLiteral("%1: %2 – %3 arası işlemez; kalan %4 gün %5 gününden işler, son gün %6.")
                               .arg(name, dayText(s.first), dayText(s.last))
                               .arg(rest)
                               .arg(dayText(s.last.addDays(1)), dayText(out.end));
    }
}

}  // namespace

QDate covidStopFirst() { return {2020, 3, 22}; }
QDate covidStopLast() { return {2020, 6, 15}; }
QDate quakeStopFirst() { return {2023, 2, 6}; }
QDate quakeStopLast() { return {2023, 4, 6}; }

std::optional<Length> parseLength(const QString& text)
{
    // Takes one to four digits and one word, with optional spaces, so "7gün" also matches. Five
    // digits fail the match.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,4})\\s*(\\S+)\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int count = m.captured(1).toInt();
    if (count <= 0)
        return std::nullopt;
    // Lower-cased by Turkish rules, so "YIL" becomes "yıl" and "GÜN" becomes "gün"; the dotless
    // spellings cover input typed without Turkish letters.
    const QString unit = QLocale(QLocale::Turkish, QLocale::Turkey).toLower(m.captured(2));
    if (unit == QStringLiteral("gün") || unit == QLatin1String("gun"))
        return Length{count, Unit::Days};
    if (unit == QLatin1String("hafta"))
        return Length{count, Unit::Weeks};
    if (unit == QLatin1String("ay"))
        return Length{count, Unit::Months};
    if (unit == QStringLiteral("yıl") || unit == QLatin1String("yil"))
        return Length{count, Unit::Years};
    return std::nullopt;
}

QString lengthText(const Length& l)
{
    switch (l.unit) {
    case Unit::Days: return QStringLiteral("%1 gün").arg(l.count);
    case Unit::Weeks: return QStringLiteral("%1 hafta").arg(l.count);
    case Unit::Months: return QStringLiteral("%1 ay").arg(l.count);
    case Unit::Years: return QStringLiteral("%1 yıl").arg(l.count);
    }
    return {};
}

QString PeriodEnd::endText() const
{
    // An uncounted period has no end text.
    if (!end.isValid())
        return {};
    return endsAt13 ? dayText(end) + QStringLiteral(" 13.00") : dayText(end);
}

PeriodEnd countPeriod(const PeriodRequest& in, const Calendar& cal)
{
    PeriodEnd out;
    // On rejected input, served, nominal and end all stay invalid and the explanation holds only
    // the reason.
    if (!in.event.isValid() || in.length.count <= 0) {
        out.explanation << QStringLiteral("Olay tarihi ya da süre geçerli değil; süre hesaplanmadı.");
        return out;
    }
    out.served = in.event;
    if (in.eTebligat) {
        // Example: a message that reached the address on 03.03 counts as served on 08.03, and
        // counting starts from 08.03.
        out.served = in.event.addDays(kETebligatDays);
        out.explanation << QStringLiteral("E-tebligat: adrese ulaştığı %1 gününü izleyen 5. günün sonunda, %2 "
                                          "tarihinde tebliğ edilmiş sayılır (Tebligat K. 7/a).")
                               .arg(dayText(in.event), dayText(out.served));
    }
    // nominal keeps the plain result; stops and holidays only change end, and the year check below
    // uses both.
    out.nominal = addLength(out.served, in.length);
    out.end = out.nominal;
    if (in.length.unit == Unit::Days || in.length.unit == Unit::Weeks)
        out.explanation << QStringLiteral("İİK 19: %1 günü sayılmaz; %2 sürenin son günü %3.")
                               .arg(dayText(out.served), lengthText(in.length), dayText(out.nominal));
    else
        out.explanation << QStringLiteral("İİK 19: %1 süre %2 gününden başlar; son ayın aynı sayılı günü "
                                          "(o ayda yoksa ayın son günü) %3.")
                               .arg(lengthText(in.length), dayText(out.served), dayText(out.nominal));

    // The 2020 stop is applied to every request, and before the earthquake stop; periods outside
    // its days are left unchanged.
    applyStop({covidStopFirst(), covidStopLast(), kCovidShortRest, "2020 salgın durması (7226 s. K. geç. m. 1)"},
              in.length, out);
    if (in.earthquake)
        applyStop({quakeStopFirst(), quakeStopLast(), 0, "2023 deprem durması (olağanüstü hal bölgesi)"}, in.length,
                  out);

    const QDate beforeMove = out.end;
    // Moves one day at a time while the office is closed, listing each skipped day with its
    // holiday name or, if none, its weekday. Example: an end on Saturday lists Saturday and Sunday
    // and moves to Monday if Monday is open.
    while (cal.isClosed(out.end)) {
        const QString holiday = cal.fullHoliday(out.end);
        out.holidays << QStringLiteral("%1 %2").arg(dayText(out.end), holiday.isEmpty() ? weekdayName(out.end) : holiday);
        out.end = out.end.addDays(1);
    }
    if (out.end != beforeMove)
        out.explanation << QStringLiteral("%1 tatil (%2); süre sonraki iş günü %3 biter.")
                               .arg(dayText(beforeMove), out.holidays.join(QStringLiteral("; ")), dayText(out.end));
    // A bridge day is only noted, never skipped, and is not mentioned when the day is also a half
    // holiday.
    if (const QString bridge = cal.bridgeDay(out.end); !bridge.isEmpty() && cal.halfHoliday(out.end).isEmpty())
        out.explanation << QStringLiteral("%1 idari izin (köprü) günüdür; resmî tatil değildir, süreyi uzatmaz.")
                               .arg(dayText(out.end));
    if (const QString half = cal.halfHoliday(out.end); !half.isEmpty()) {
        out.endsAt13 = true;
        out.holidays << QStringLiteral("%1 %2").arg(dayText(out.end), half);
        out.explanation << QStringLiteral("Son gün %1 yarım gün tatildir (%2): süre 13.00'te biter.")
                               .arg(dayText(out.end), half);
    }
    // The year before and after the moves are both checked; break keeps it to one sentence even
    // when both years, or the same year twice, are unknown.
    for (const int year : {out.nominal.year(), out.end.year()}) {
        if (!cal.knowsYear(year)) {
            out.unverified = true;
            out.explanation << QStringLiteral("DOĞRULANMADI: %1 yılının dinî bayram tarihleri takvimde yok; "
                                              "bayram günleri hesaba katılamadı.")
                                   .arg(year);
            break;
        }
    }
    return out;
}

}  // namespace icra::deadlines
