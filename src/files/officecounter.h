#pragma once
// The office file counter (table sayac): every new file takes the next
// office number of the working year. Taking a number is one statement, so
// two workstations that press "Yeni" at the same moment get two numbers; a
// number once taken is spent, also when the new file is cancelled.

#include "schema/database.h"

#include <QString>
#include <stdexcept>

namespace icra::files {

struct OfficeFileNumber {
    int year = 0;    // Sayac_calismayili, the file's Icra_foyyil
    int number = 0;  // the new Sayac_foyno, the file's Icra_foyno
};

// Why no number could be taken; text() is the message for the user.
class CounterError : public std::runtime_error {
public:
    explicit CounterError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

inline const QString kCounterMissing =
    QStringLiteral("Büro sayaç bilgileri girilmemiş! (Destek > Parametreler > Avukat Büro Sayaç Bilgileri)");

// Adds one to Sayac_foyno and returns the working year with the new number.
// Raises CounterError when the counter has no row or is at its highest
// value (32767), db::DbError on a database failure.
OfficeFileNumber takeOfficeFileNumber(db::Database& db);

}  // namespace icra::files
