#pragma once
// The first steps of a new office, shown in the empty file list until the
// office has saved its first file.

#include "schema/database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace icra::shell {

// Rich text: what to set up first and how to open the first file.
extern const QString kFirstStepsText;

// The official fees and rates of `day`'s year that the parameter row in
// force on `day` leaves empty, one line each ("2026 yılı başvurma harcı
// girilmemiş — Ön Değerler"). Empty when every one is there or the table
// cannot be read.
QStringList missingValuesOfYear(db::Database& db, QDate day);

// The first steps with a step for the values of `missing` when there are any.
QString firstStepsText(const QStringList& missing);

// True once the office has at least one saved file (a new file that was
// never saved, proceeding type "00001", does not count). A table that
// cannot be read counts as "has files": the hint is then left out.
bool officeHasFiles(db::Database& db);

}  // namespace icra::shell
