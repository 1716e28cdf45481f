#pragma once
// Counting a legal period from the day of its event as İİK 19 counts it
// (the same rule as HMK 93): the event day is not counted; a period in days
// or weeks ends on its last day, one in months or years on the same-numbered
// day of its last month (the month's last day when that day does not exist);
// a last day on which the office is closed moves the end to the next working
// day; a last day that is a half holiday ends at 13:00. Electronic service
// counts as made at the end of the 5th day after it reached the address.
// The enforcement stops of 2020 (every file) and of the February 2023
// earthquake (files it covers) shift the end. Every result says which rule
// and which holidays it used.

#include "deadlines/calendar.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace icra::deadlines {

enum class Unit { Days, Weeks, Months, Years };

struct Length {
    int count = 0;
    Unit unit = Unit::Days;
    bool operator==(const Length&) const = default;
};

// "7 gün", "1 hafta", "6 ay", "1 yıl" (also written without Turkish letters:
// "gun", "yil"); nullopt for anything else or a count not above 0.
std::optional<Length> parseLength(const QString& text);
// "7 gün", "6 ay", ...
QString lengthText(const Length& length);

struct PeriodRequest {
    QDate event;              // the day of the event (for e-tebligat: the day it reached the address)
    Length length;
    bool eTebligat = false;   // the event is an electronic service
    bool earthquake = false;  // the file is covered by the 2023 earthquake stop
};

struct PeriodEnd {
    QDate served;        // the day the counting starts from (e-tebligat: the 5th day)
    QDate nominal;       // the last day before stops and holidays
    QDate end;           // the last day of the period
    bool endsAt13 = false;
    bool unverified = false;  // a year involved has no religious holidays in the calendar
    QStringList explanation;  // the rule applied, line by line, in Turkish
    QStringList holidays;     // the days the end was moved past, and a half day it ends on
    // "24.03.2025", or "28.10.2025 13.00" when the period ends at 13:00.
    QString endText() const;
    // The explanation joined into one text.
    QString explanationText() const { return explanation.join(QLatin1Char(' ')); }
};

// The counting itself. An invalid event date or an empty length gives an
// invalid end with the reason as its explanation.
PeriodEnd countPeriod(const PeriodRequest& request, const Calendar& calendar);

// The stops: their first and last day.
QDate covidStopFirst();   // 22.03.2020
QDate covidStopLast();    // 15.06.2020
QDate quakeStopFirst();   // 06.02.2023
QDate quakeStopLast();    // 06.04.2023

}  // namespace icra::deadlines
