#pragma once
// The initial cost rows of a file as the window "Harçlar" lists and edits
// them: every row with an amount above 0, its name and amount.

#include "calc/money.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace icra::db {
class Database;
}

namespace icra::calc {

struct InitialCostLine {
    QString Ilkmasraf_aciklama;
    Money Ilkmasraf_tutar;
    // The stored values, by which the row is found again.
    QVariant storedAciklama;
    QVariant storedTutar;
    QVariant storedDurum;
};

// The names a cost may be given: the stored name and the name shown for it.
struct InitialCostName {
    QString stored;  // "PEŞİN HARÇ"
    QString shown;   // "Peşin harç"
};
const std::vector<InitialCostName>& InitialCostNames();
// The name shown for a stored name; a name typed by a user shows as it is.
QString ShownInitialCostName(const QString& stored);

// The file's rows with an amount above 0, and those without an amount (a fee not known when saved).
std::vector<InitialCostLine> LoadInitialCostLines(db::Database& db, qint64 icraSira);
// Stores a changed name or amount of `line` (which is updated to the stored values).
void SaveInitialCostLine(db::Database& db, qint64 icraSira, InitialCostLine& line);
// Sum of the amounts of `lines`.
Money SumOfLines(const std::vector<InitialCostLine>& lines);

}  // namespace icra::calc
