#pragma once
// The office's holiday calendar as the period counting reads it: official
// holidays (full days and half days from 13:00), bridge days that move no
// period, and which years have their religious holidays entered.

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

namespace icra::db {
class Database;
}

namespace icra::deadlines {

struct CalendarDay {
    QDate date;
    QString name;
    bool half = false;    // a holiday from 13:00 on
    bool bridge = false;  // administrative leave: not an official holiday
    bool religious = false;
};

class Calendar {
public:
    Calendar() = default;
    explicit Calendar(const std::vector<CalendarDay>& days, bool saturdayClosed = true);

    // Reads the table `tatil`.
    static Calendar fromDatabase(db::Database& db, bool saturdayClosed = true);

    bool saturdayClosed() const { return saturdayClosed_; }
    void setSaturdayClosed(bool closed) { saturdayClosed_ = closed; }

    // The official holiday names of the day that close it all day (bridge
    // days left out); empty when none.
    QString fullHoliday(const QDate& d) const;
    // The name of the half holiday of the day (from 13:00); empty when none.
    QString halfHoliday(const QDate& d) const;
    // The name of a bridge day; empty when the day is none.
    QString bridgeDay(const QDate& d) const;
    // A weekend day: Sunday, and Saturday when the office is closed on it.
    bool isWeekend(const QDate& d) const;
    // Closed all day: weekend or full official holiday.
    bool isClosed(const QDate& d) const { return isWeekend(d) || !fullHoliday(d).isEmpty(); }
    // The year's religious holidays are in the calendar.
    bool knowsYear(int year) const { return religiousYears_.contains(year); }

private:
    QHash<qint64, QString> full_;
    QHash<qint64, QString> half_;
    QHash<qint64, QString> bridge_;
    QSet<int> religiousYears_;
    bool saturdayClosed_ = true;
};

// "Pazartesi", "Salı", ... of a date.
QString weekdayName(const QDate& d);
// "15.03.2025"
QString dayText(const QDate& d);

}  // namespace icra::deadlines
