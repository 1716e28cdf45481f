#pragma once
// Dates of the calculation: day numbers, calendar months, the year fraction
// of an interest period, the lira unit and label of a file's filing date.

#include <QDate>
#include <QString>

#include <cstdint>

namespace icra::calc {

// Interest type code of an item that has none (an empty column).
constexpr int NoInterestType = -1;

// Days counted from 1 January 1900 (that day is 0), the form in which a
// date is written as a plain number. An invalid date gives 0.
int DayNumber(QDate date);
QDate FromDayNumber(int days);

// Calendar months: same day of the month, clipped to the month's last day.
QDate AddMonths(QDate date, int months);

// From this day on an interest period of type 0 is counted in whole months.
QDate WholeMonthRuleStart();  // 1 April 2003
// Wage claims (type 5) switch from type 6 to yearly periods of type 2 here.
QDate WageRuleSwitch();  // 10 June 2003
// Files filed before this day are in the old lira unit.
QDate NewLiraStart();  // 1 January 2005

struct YearFractionResult {
    std::int64_t over360 = 0;  // the fraction of a year is over360 / 360
    bool wholeMonth = false;   // the period was counted as whole months
    int wholeMonthCount = 0;
};

// Length of the period from `start` to `end` in years: whole calendar months
// / 12 plus remaining days / 360. For type 0, a period that ends after
// 1 April 2003 with remaining days counts one more whole month instead
// (whole-month flag and count set). A start after the end gives 0.
YearFractionResult YearFraction(int interestType, QDate end, QDate start);

// Whole calendar months from `start` not passing `end` (0 when start > end).
int WholeMonthsBetween(QDate start, QDate end);

// Old-unit file: filed before 1 January 2005.
bool IsOldUnit(QDate filingDate);
// "YTL" for a filing date from 1 January 2005 to 31 December 2008, else "TL".
QString LiraLabel(QDate filingDate);
// "15.03.2011"; an invalid date gives "".
QString ShortDate(QDate date);

}  // namespace icra::calc
