#pragma once
// The periods as an iCalendar file (RFC 5545): one all-day event on each
// last day, so that lawyers see the deadlines in their phones' calendars.

#include "deadlines/fileperiods.h"

#include <QByteArray>
#include <QDateTime>

namespace icra::deadlines {

// `stamp` is written as the events' DTSTAMP (UTC).
QByteArray calendarFile(const std::vector<FilePeriod>& periods, const QDateTime& stamp);

}  // namespace icra::deadlines
