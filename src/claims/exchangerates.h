#pragma once
// The exchange-rate table `kurtablosu` ("Kur Tablosu"): one row per day
// with the lira value of a dollar, a euro and a mark, and the import of the
// central bank's published daily indicative rates into it.

#include "schema/database.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

namespace icra::claims {

struct ExchangeRateRow {
    QDate date;
    QString dateText;  // Kur_tarihlong
    std::optional<double> usd;
    std::optional<double> euro;
    std::optional<double> dm;
    int version = 0;  // Satir_surum as read; 0 for a row not yet saved
};

// "14 Aralık 2026 Pazartesi": the date written out as the table keeps it.
QString exchangeDateText(const QDate& date);

class ExchangeRateStore {
public:
    explicit ExchangeRateStore(db::Database& db) : db_(db) {}

    // Every row, oldest first.
    std::vector<ExchangeRateRow> load();
    // The row of `date`, if there is one.
    std::optional<ExchangeRateRow> find(const QDate& date);
    // Changes the rates of the row read as `read` (located by all its
    // values and its version); raises RowChangedElsewhere when it is no
    // longer there as read. Returns the row's version now.
    int update(const ExchangeRateRow& read, const ExchangeRateRow& now);
    // Adds the row (with its version, 1 when it has none).
    void insert(const ExchangeRateRow& row);
    // Deletes the row read as `read` (one of identical rows); raises
    // RowChangedElsewhere when it is no longer there as read.
    void remove(const ExchangeRateRow& read);

private:
    db::Database& db_;
};

// The day's rates of the central bank's file ("Tarih_Date" with its
// "Currency" elements): forex selling of one unit.
struct CentralBankRates {
    QDate date;
    double usd = 0;
    double euro = 0;
};

class CentralBankFileError : public std::runtime_error {
public:
    explicit CentralBankFileError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Reads the file; a file that is not the central bank's daily rates, or
// lacks the date, the dollar or the euro, raises CentralBankFileError.
CentralBankRates parseCentralBankRates(const QByteArray& xml);

enum class RateImport { Inserted, Unchanged, Updated, Differs };

// Writes the dollar and euro rates into the row of the day. A row of that
// day holding other values is changed only with `overwrite`; otherwise
// nothing is written, Differs is returned and the row as read is put into
// `differing` (when given), for the question to the user.
RateImport importCentralBankRates(db::Database& db, const CentralBankRates& rates, bool overwrite,
                                  ExchangeRateRow* differing = nullptr);
// Replaces the rates of the row the user agreed to overwrite, as it was read
// for the question: when it was changed meanwhile, nothing is written and
// db::RowChangedElsewhere is raised, so that the new values are asked about.
RateImport overwriteCentralBankRates(db::Database& db, const CentralBankRates& rates, const ExchangeRateRow& asked);

// The question before an office's own rates of `date` are replaced.
QString overwriteRatesQuestion(const QDate& date);

}  // namespace icra::claims
