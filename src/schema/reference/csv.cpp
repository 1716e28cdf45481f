/*
 * Parses the reference CSV files in three stages joined by callbacks. parseDevice reads and
 * UTF-8-decodes one physical line at a time. RecordSplitter turns the characters into records with
 * a quote-aware state machine whose state carries across lines. TableBuilder checks each finished
 * record against the expected header and wraps it as a CsvRecord, which turns cells into typed
 * values on request. The splitter must be finished before the builder, because the splitter's
 * finish emits the last record.
 */
#include "schema/reference/csv.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <functional>

namespace icra::reference {

CsvRecord::CsvRecord(QString source, int line, QStringList header, QStringList cells)
    : source_(std::move(source)), line_(line), header_(std::move(header)), cells_(std::move(cells))
{
}

QString CsvRecord::where() const { return QStringLiteral("%1, satır %2").arg(source_).arg(line_); }

// A column missing from the header throws instead of returning -1, so the at() in text never gets
// a negative index.
int CsvRecord::indexOf(const QString& column) const
{
    const int i = header_.indexOf(column);
    if (i < 0)
        throw DataError(QStringLiteral("%1: \"%2\" sütunu yok").arg(where(), column));
    return i;
}

void CsvRecord::fail(const QString& column, const QString& problem) const
{
    throw DataError(QStringLiteral("%1, %2 sütunu: %3").arg(where(), column, problem));
}

QString CsvRecord::text(const QString& column) const { return cells_.at(indexOf(column)); }

// Unquoted cells are trimmed when split, so a cell of spaces counts as empty; a quoted cell of
// spaces keeps them and is not empty.
bool CsvRecord::isEmpty(const QString& column) const { return text(column).isEmpty(); }

QDate CsvRecord::date(const QString& column) const
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString s = text(column);
    if (s.isEmpty())
        fail(column, QStringLiteral("boş olamaz"));
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    // Both checks must pass. The pattern pins exactly four, two and two digits, and isValid
    // rejects days that do not exist, such as 2023-02-30.
    if (!shape.match(s).hasMatch() || !d.isValid())
        fail(column, QStringLiteral("\"%1\" tarih değil (YYYY-AA-GG biçiminde olmalı)").arg(s));
    return d;
}

std::optional<double> CsvRecord::optionalNumber(const QString& column) const
{
    static const QRegularExpression shape(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString s = text(column);
    if (s.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!shape.match(s).hasMatch() || !ok || !std::isfinite(v))
        fail(column, QStringLiteral("\"%1\" sayı değil (ondalık ayırıcı nokta olmalı)").arg(s));
    return v;
}

double CsvRecord::number(const QString& column) const
{
    const auto v = optionalNumber(column);
    if (!v)
        fail(column, QStringLiteral("boş olamaz"));
    return *v;
}

int CsvRecord::integer(const QString& column) const
{
    // At most nine digits keep the value within int range (999999999 is below 2147483647), so
    // toInt below cannot overflow.
    static const QRegularExpression shape(QStringLiteral("^-?\\d{1,9}$"));
    const QString s = text(column);
    if (s.isEmpty())
        fail(column, QStringLiteral("boş olamaz"));
    if (!shape.match(s).hasMatch())
        fail(column, QStringLiteral("\"%1\" tam sayı değil").arg(s));
    return s.toInt();
}

bool CsvRecord::flag(const QString& column) const
{
    const QString s = text(column);
    if (s == QLatin1String("1"))
        return true;
    if (s == QLatin1String("0"))
        return false;
    fail(column, QStringLiteral("1 ya da 0 olmalı"));
}

namespace {

struct RawRecord {
    int line = 0;
    QStringList cells;
    bool blank = false;  // an empty line
};

// Splits text into records as it arrives, so that a large file is never
// held whole. `line` counts the physical lines of the file from 1.
class RecordSplitter {
public:
    RecordSplitter(QString source, std::function<void(RawRecord&&)> sink)
        : source_(std::move(source)), sink_(std::move(sink))
    {
    }

    // A call may stop anywhere, even inside a quoted field; state_, cell_ and rec_ carry over to
    // the next call.
    void feed(QStringView text)
    {
        for (const QChar c : text)
            take(c);
    }

    void finish()
    {
        // Called once after the last feed. An open quoted field is reported at the line where its
        // record began. A closing quote or an unquoted cell at the end of input still ends the
        // last record, which covers a file without a final newline.
        switch (state_) {
        case State::Quoted: fail(rec_.line, QStringLiteral("kapanmayan tırnak"));
        case State::AfterCr: fail(line_, QStringLiteral("satır sonunda tek başına CR karakteri"));
        case State::QuoteInQuoted: endCell(); endRecord(); break;
        case State::Unquoted: endCell(); endRecord(); break;
        case State::FieldStart:
            if (inRecord_) {  // after a final comma: one more, empty cell
                endCell();
                endRecord();
            }
            break;
        }
    }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCr };

    [[noreturn]] void fail(int at, const QString& problem) const
    {
        throw DataError(QStringLiteral("%1, satır %2: %3").arg(source_).arg(at).arg(problem));
    }

    void take(QChar c)
    {
        if (!inRecord_) {
            inRecord_ = true;
            rec_ = RawRecord{};
            rec_.line = line_;
            anyQuoted_ = false;
        }
        switch (state_) {
        case State::FieldStart:
            if (c == QLatin1Char('"')) {
                anyQuoted_ = true;
                quotedCell_ = true;
                state_ = State::Quoted;
                return;
            }
            // Any other first character is handled again as an unquoted one, so a comma or line
            // end right at the field start gives an empty cell.
            quotedCell_ = false;
            state_ = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
            if (c == QLatin1Char(',') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
                return delimiter(c);
            cell_ += c;
            return;
        case State::Quoted:
            // A quote here may close the field or be the first of a doubled pair; the next
            // character decides.
            if (c == QLatin1Char('"')) {
                state_ = State::QuoteInQuoted;
                return;
            }
            // A line break inside quotes stays in the cell but still counts toward the physical
            // line numbers.
            if (c == QLatin1Char('\n'))
                ++line_;
            cell_ += c;
            return;
        case State::QuoteInQuoted:
            if (c == QLatin1Char('"')) {  // a doubled quote stands for one
                cell_ += c;
                state_ = State::Quoted;
                return;
            }
            // Only a delimiter may follow a closing quote, so "ab"c, or a space after the quote,
            // is refused.
            if (c != QLatin1Char(',') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
                fail(line_, QStringLiteral("tırnak içindeki alandan sonra virgül bekleniyordu"));
            return delimiter(c);
        case State::AfterCr:
            // A CR is accepted only as part of CRLF. The line count rises here because delimiter
            // held it back for the CR.
            if (c != QLatin1Char('\n'))
                fail(line_, QStringLiteral("satır sonunda tek başına CR karakteri"));
            ++line_;
            endRecord();
            return;
        }
    }

    void delimiter(QChar c)
    {
        endCell();
        if (c == QLatin1Char(',')) {
            state_ = State::FieldStart;
        } else if (c == QLatin1Char('\r')) {
            state_ = State::AfterCr;
        } else {
            ++line_;
            endRecord();
        }
    }

    void endCell()
    {
        // Only unquoted cells are trimmed and checked for stray quotes; a quoted cell keeps its
        // blanks as written.
        if (!quotedCell_) {
            if (cell_.contains(QLatin1Char('"')))
                fail(line_, QStringLiteral("tırnaksız alanda tırnak işareti"));
            cell_ = cell_.trimmed();
        }
        rec_.cells << cell_;
        cell_.clear();
        quotedCell_ = false;
    }

    void endRecord()
    {
        // An empty line yields one empty cell with no quotes. A line holding only "" is a record
        // with one empty cell, not a blank.
        rec_.blank = !anyQuoted_ && rec_.cells.size() == 1 && rec_.cells.front().isEmpty();
        state_ = State::FieldStart;
        inRecord_ = false;
        sink_(std::move(rec_));
    }

    QString source_;
    std::function<void(RawRecord&&)> sink_;
    State state_ = State::FieldStart;
    int line_ = 1;
    bool inRecord_ = false;
    bool anyQuoted_ = false;
    bool quotedCell_ = false;
    QString cell_;
    RawRecord rec_;
};

// Checks each record as it comes: the header first, then rows of the
// header's width, blank lines only at the end.
class TableBuilder {
public:
    TableBuilder(const QString& source, const QStringList& expectedHeader) : expected_(expectedHeader)
    {
        table_.source = source;
        table_.header = expectedHeader;
    }

    void add(RawRecord&& r)
    {
        const QString& source = table_.source;
        if (!headerSeen_) {
            if (r.blank)
                throw DataError(QStringLiteral("%1: başlık satırı yok").arg(source));
            if (r.cells != expected_)
                throw DataError(QStringLiteral("%1: başlık satırı \"%2\" olmalı, \"%3\" bulundu")
                                    .arg(source, expected_.join(QLatin1Char(',')), r.cells.join(QLatin1Char(','))));
            headerSeen_ = true;
            return;
        }
        if (r.blank) {
            if (!firstBlank_)
                firstBlank_ = r.line;
            return;
        }
        if (firstBlank_)
            throw DataError(QStringLiteral("%1, satır %2: boş satırdan sonra veri var").arg(source).arg(firstBlank_));
        if (r.cells.size() != expected_.size())
            throw DataError(QStringLiteral("%1, satır %2: %3 alan bekleniyordu, %4 bulundu")
                                .arg(source)
                                .arg(r.line)
                                .arg(expected_.size())
                                .arg(r.cells.size()));
        table_.records.emplace_back(source, r.line, table_.header, std::move(r.cells));
    }

    CsvTable finish()
    {
        // Input with no characters at all emits no record, so only here is the missing header
        // noticed.
        if (!headerSeen_)
            throw DataError(QStringLiteral("%1: başlık satırı yok").arg(table_.source));
        return std::move(table_);
    }

private:
    QStringList expected_;
    CsvTable table_;
    bool headerSeen_ = false;
    int firstBlank_ = 0;
};

// Reads `device` line by line: each line is decoded and split before the
// next is read. A line that is not UTF-8 is refused with its number.
CsvTable parseDevice(QIODevice& device, const QString& source, const QStringList& expectedHeader)
{
    TableBuilder builder(source, expectedHeader);
    RecordSplitter splitter(source, [&builder](RawRecord&& r) { builder.add(std::move(r)); });
    QStringDecoder decoder(QStringDecoder::Utf8);  // skips a leading byte-order mark
    int line = 0;
    while (!device.atEnd()) {
        // readLine keeps the line's own newline, so the splitter sees every line end; a quoted
        // field may span several reads.
        const QByteArray bytes = device.readLine();
        if (bytes.isEmpty())
            break;
        ++line;
        const QString text = decoder(bytes);
        if (decoder.hasError())
            throw DataError(QStringLiteral("%1, satır %2: UTF-8 olmayan karakter var (dosya UTF-8 olarak kaydedilmeli)")
                                .arg(source)
                                .arg(line));
        splitter.feed(text);
    }
    // finish flushes the last record before the builder checks that a header was seen.
    splitter.finish();
    return builder.finish();
}

}  // namespace

CsvTable parseCsv(const QByteArray& bytes, const QString& source, const QStringList& expectedHeader)
{
    // Wrapping the bytes in a buffer lets in-memory data take the same line-by-line path as a
    // file.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return parseDevice(buffer, source, expectedHeader);
}

CsvTable readCsvFile(const QString& path, const QStringList& expectedHeader)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.exists())
        throw DataError(QStringLiteral("%1: dosya bulunamadı").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("%1: dosya okunamadı (%2)").arg(name, f.errorString()));
    return parseDevice(f, name, expectedHeader);
}

}  // namespace icra::reference
