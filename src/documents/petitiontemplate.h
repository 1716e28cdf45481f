#pragma once
// Documents whose template is a row of the template library `dilekceler`
// (the power of attorney 510, the asset declaration list 504 ...).

#include "schema/database.h"

#include <QByteArray>
#include <QString>

namespace icra::documents {

// The RTF of row `number` ("Kendisi"); empty with a message naming the row
// when the row is missing or empty.
QByteArray PetitionTemplate(db::Database& db, int number, QString* message);

// How a message and the merge name the row: "dilekçe 510".
QString PetitionSourceName(int number);

}  // namespace icra::documents
