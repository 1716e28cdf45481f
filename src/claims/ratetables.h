#pragma once
// The dated interest rates as the windows "Faiz Tablosu" (official tables,
// `faizadi` / `faiz`) and "Faiz Tablosu (Kullanıcı Tanımlı)" (contractual
// tables of the office, `faizadix` / `faizx`) keep them, and the names of
// the interest types ("Faiz tabloları ").

#include "schema/database.h"

#include <QDate>
#include <QString>
#include <vector>

namespace icra::claims {

enum class RateTables { Official, UserDefined };

struct InterestTypeName {
    int type = 0;
    QString name;
    int pos = 0;
    bool offered = true;  // Faizadi_durum
    int version = 0;      // Satir_surum as read
};

struct RateRow {
    QDate date;
    double rate = 0;
    int version = 0;  // Satir_surum as read; 0 for a row not yet saved
};

// The message refusing a typed rate date, empty when it is accepted.
// Official tables take 29 October 1926 up to 31 December of next year (28
// October 1926, the empty date of the old tables, is "not complete");
// user-defined tables take 2 January 1990 on (1 January 1900 is the empty date).
QString rateDateProblem(RateTables kind, const QDate& date, const QDate& today = QDate::currentDate());
// The same for a date typed as text "dd.MM.yyyy".
QString rateDateProblem(RateTables kind, const QString& text, const QDate& today = QDate::currentDate());

// The explanation shown above the official rates of `type`; empty for most.
QString interestTypeDescription(int type);

// Shown when the database refuses a rate row.
QString rateRetryMessage();

class RateTableStore {
public:
    RateTableStore(db::Database& db, RateTables kind) : db_(db), kind_(kind) {}

    // Types listed by the rate window: never 1 or 99; the official window
    // only the offered ones.
    std::vector<InterestTypeName> rateWindowTypes();
    // Types of "Faiz tabloları ": every official type but 1 and 99.
    std::vector<InterestTypeName> nameWindowTypes();
    // Writes the name and the "shown" mark of the type read as `t`; returns
    // the row's new version. Raises db::RowChangedElsewhere when another
    // workstation changed the row since it was read.
    int saveTypeName(const InterestTypeName& t);

    // Rates of `type`, newest first. The old tables hold placeholder rows
    // up to 30 October 1926 (official) or 3 January 1990 (user-defined):
    // they are not listed.
    std::vector<RateRow> rates(int type);
    // Adds a rate, or changes the row read with date `old` and version
    // `row.version` (invalid date: a new row). Returns the row's version
    // now. A refused save raises db::DbError with rateRetryMessage(); a row
    // changed or deleted elsewhere since it was read raises
    // db::RowChangedElsewhere.
    int saveRate(int type, const RateRow& row, const QDate& old = {});
    // Deletes the row as read; raises db::RowChangedElsewhere as saveRate does.
    void deleteRate(int type, const RateRow& row);

private:
    QString typesTable() const;
    QString ratesTable() const;
    db::Database& db_;
    RateTables kind_;
};

}  // namespace icra::claims
