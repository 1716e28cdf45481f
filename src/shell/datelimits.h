#pragma once
// The bounds of the date and year fields of the program. The upper bound
// moves with the calendar: 31 December of next year.

#include <QDate>
#include <QString>

namespace icra::shell {

inline QDate earliestDate() { return QDate(1990, 1, 1); }
inline QDate latestDate(QDate today = QDate::currentDate()) { return QDate(today.year() + 1, 12, 31); }
inline int earliestYear() { return 1990; }
inline int latestYear(QDate today = QDate::currentDate()) { return today.year() + 1; }

// What every typed date field says when it refuses a date: one that is not
// a real day or lies outside the bounds, and one typed only in part.
inline QString wrongDateMessage() { return QStringLiteral("Tarih bilgisini yanlış girdiniz!"); }
inline QString incompleteDateMessage() { return QStringLiteral("Lütfen tarih bilgisini tam olarak giriniz."); }

}  // namespace icra::shell
