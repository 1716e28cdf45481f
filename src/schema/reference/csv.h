#pragma once
// A small strict reader for the reference data files: UTF-8, comma
// separated, one header row, fields optionally in double quotes (a quote
// inside a quoted field is written twice). Anything else is refused with the
// file name and line, so a wrongly saved file never loads half-read.
//
// Typed cells: dates as YYYY-MM-DD, numbers with "." as the decimal point,
// an empty cell as "no value".

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace icra::reference {

// A reference file that cannot be used; the text names the file and line.
class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

class CsvRecord {
public:
    CsvRecord(QString source, int line, QStringList header, QStringList cells);

    int line() const { return line_; }
    // "file, satır N" for messages about this record.
    QString where() const;

    QString text(const QString& column) const;  // the cell as written, surrounding blanks removed
    bool isEmpty(const QString& column) const;

    // Required cells: an empty or malformed cell raises DataError.
    QDate date(const QString& column) const;
    double number(const QString& column) const;
    int integer(const QString& column) const;
    bool flag(const QString& column) const;  // "1" or "0"

    // Optional number: nullopt for an empty cell; a malformed one raises DataError.
    std::optional<double> optionalNumber(const QString& column) const;

    // Raises DataError naming this record and column.
    [[noreturn]] void fail(const QString& column, const QString& problem) const;

private:
    int indexOf(const QString& column) const;

    QString source_;
    int line_ = 0;
    QStringList header_;  // shared with the table's header
    QStringList cells_;
};

struct CsvTable {
    QString source;  // file name, for messages
    QStringList header;
    std::vector<CsvRecord> records;
};

// Parses `bytes`; the header must be exactly `expectedHeader`. `source`
// names the data in messages. Blank lines are allowed only at the end.
CsvTable parseCsv(const QByteArray& bytes, const QString& source, const QStringList& expectedHeader);

// Reads and parses the file at `path`; a missing file raises DataError.
CsvTable readCsvFile(const QString& path, const QStringList& expectedHeader);

}  // namespace icra::reference
