#pragma once
// The report criteria: which files the report screen, the printed reports
// and the lists work on. The chosen files are kept in the connection's work
// table "#tempfiltre" (one `Filtre_sira` per file).

#include "schema/database.h"

#include <QDate>
#include <QString>

#include <vector>

namespace icra::reports {

enum class CurrencyFilter { Hepsi, TurkLirasi, Dovizli };
// Empty: no condition on the state.
enum class StateFilter { Bos, Derdest, Arsiv, Hepsi };

// Every field as typed; an empty field adds no condition. Ranges count only
// when both ends are filled, and include both ends.
struct FilterCriteria {
    QString foyYil;
    QString foyNoFrom, foyNoTo;
    QString mudurlukAdi;
    QString mudurlukNo;
    QString dosyaYil;
    QString dosyaNoFrom, dosyaNoTo;
    QDate takipFrom, takipTo;
    QString klasor;
    QString alacakli;  // client name, contained in
    QString borclu;    // debtor name, contained in
    QString il;        // debtor's province
    QString ilce;      // debtor's district
    CurrencyFilter currency = CurrencyFilter::Hepsi;
    StateFilter state = StateFilter::Bos;

    bool operator==(const FilterCriteria&) const = default;
};

// The keys of the files matching `c`, each once, in key order. Names and
// texts are compared the Turkish way without regard to case.
std::vector<qint64> selectFiles(db::Database& db, const FilterCriteria& c);

// Creates "#tempfiltre" afresh and fills it with the files matching `c`;
// returns how many.
int fillTempFiltre(db::Database& db, const FilterCriteria& c);

// Fills "#tempfiltre" with every file unless this connection has it already.
void ensureTempFiltre(db::Database& db);

// The keys held by "#tempfiltre" (empty when the table does not exist yet).
std::vector<qint64> chosenFiles(db::Database& db);

}  // namespace icra::reports
