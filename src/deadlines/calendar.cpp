/*
 * Turns holiday rows into three lookup tables keyed by Julian day number (full, half and bridge
 * holidays), plus the set of years that have a non-bridge religious holiday. fromDatabase reads
 * the tatil table in date order and hands the rows to the constructor. Lookups then cost one hash
 * access per date. The free functions format dates as Turkish weekday names and as dd.MM.yyyy
 * text.
 */
#include "deadlines/calendar.h"

#include "schema/database.h"

namespace icra::deadlines {

namespace {

// Several holidays on one date are joined; for example "A" and then "B" on the same full day gives
// "A, B".
void addName(QHash<qint64, QString>& names, const QDate& d, const QString& name)
{
    QString& have = names[d.toJulianDay()];
    have = have.isEmpty() ? name : have + QStringLiteral(", ") + name;
}

}  // namespace

Calendar::Calendar(const std::vector<CalendarDay>& days, bool saturdayClosed) : saturdayClosed_(saturdayClosed)
{
    for (const CalendarDay& d : days) {
        // Each row lands in exactly one table; a bridge day that is also marked half counts only
        // as a bridge day.
        if (d.bridge)
            addName(bridge_, d.date, d.name);
        else if (d.half)
            addName(half_, d.date, d.name);
        else
            addName(full_, d.date, d.name);
        // A religious bridge day does not make knowsYear true for its year.
        if (d.religious && !d.bridge)
            religiousYears_.insert(d.date.year());
    }
}

Calendar Calendar::fromDatabase(db::Database& db, bool saturdayClosed)
{
    std::vector<CalendarDay> days;
    for (const db::Row& r : db.rows(QStringLiteral(
             "SELECT Tatil_tarihi, Tatil_adi, Tatil_yarim, Tatil_kopru, Tatil_dini FROM tatil ORDER BY Tatil_tarihi")))
        days.push_back({r.date(QStringLiteral("Tatil_tarihi")), r.text(QStringLiteral("Tatil_adi")),
                        r.flag(QStringLiteral("Tatil_yarim")), r.flag(QStringLiteral("Tatil_kopru")),
                        r.flag(QStringLiteral("Tatil_dini"))});
    return Calendar(days, saturdayClosed);
}

QString Calendar::fullHoliday(const QDate& d) const { return full_.value(d.toJulianDay()); }
QString Calendar::halfHoliday(const QDate& d) const { return half_.value(d.toJulianDay()); }
QString Calendar::bridgeDay(const QDate& d) const { return bridge_.value(d.toJulianDay()); }

bool Calendar::isWeekend(const QDate& d) const
{
    // Sunday is always a weekend day; Saturday only when the office is closed on Saturdays.
    return d.dayOfWeek() == Qt::Sunday || (saturdayClosed_ && d.dayOfWeek() == Qt::Saturday);
}

QString weekdayName(const QDate& d)
{
    static const char* const names[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), which matches the array order.
    return d.isValid() ? QString::fromUtf8(names[d.dayOfWeek() - 1]) : QString();
}

QString dayText(const QDate& d)
{
    // Written by hand: the office-wide list formats hundreds of thousands.
    if (!d.isValid())
        return {};
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // Fixed-width digits: 15 March 2025 gives '1','5','.','0','3','.','2','0','2','5'. A year
    // below 1000 comes out zero-padded to four digits.
    const QChar text[] = {QChar(u'0' + day / 10), QChar(u'0' + day % 10), QChar(u'.'),
                          QChar(u'0' + m / 10),   QChar(u'0' + m % 10),   QChar(u'.'),
                          QChar(u'0' + y / 1000 % 10), QChar(u'0' + y / 100 % 10),
                          QChar(u'0' + y / 10 % 10),   QChar(u'0' + y % 10)};
    return QString(text, 10);
}

}  // namespace icra::deadlines
