#include "schema/reference/csv.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

namespace icra::reference {

CsvRecord::CsvRecord(QString source, int line, QStringList header, QStringList cells)
    : source_(std::move(source)), line_(line), header_(std::move(header)), cells_(std::move(cells))
{
}

QString CsvRecord::where() const { return QStringLiteral("%1, satır %2").arg(source_).arg(line_); }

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

bool CsvRecord::isEmpty(const QString& column) const { return text(column).isEmpty(); }

QDate CsvRecord::date(const QString& column) const
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString s = text(column);
    if (s.isEmpty())
        fail(column, QStringLiteral("boş olamaz"));
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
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

std::vector<RawRecord> splitRecords(const QString& text, const QString& source)
{
    std::vector<RawRecord> out;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    int line = 1;
    auto fail = [&](int at, const QString& problem) {
        throw DataError(QStringLiteral("%1, satır %2: %3").arg(source).arg(at).arg(problem));
    };
    while (pos < n) {
        RawRecord rec;
        rec.line = line;
        bool anyQuoted = false;
        for (;;) {
            QString cell;
            if (pos < n && text.at(pos) == QLatin1Char('"')) {
                anyQuoted = true;
                ++pos;
                for (;;) {
                    if (pos >= n)
                        fail(rec.line, QStringLiteral("kapanmayan tırnak"));
                    const QChar c = text.at(pos);
                    if (c == QLatin1Char('"')) {
                        if (pos + 1 < n && text.at(pos + 1) == QLatin1Char('"')) {
                            cell += QLatin1Char('"');
                            pos += 2;
                            continue;
                        }
                        ++pos;
                        break;
                    }
                    if (c == QLatin1Char('\n'))
                        ++line;
                    cell += c;
                    ++pos;
                }
                if (pos < n && text.at(pos) != QLatin1Char(',') && text.at(pos) != QLatin1Char('\n')
                    && text.at(pos) != QLatin1Char('\r'))
                    fail(line, QStringLiteral("tırnak içindeki alandan sonra virgül bekleniyordu"));
            } else {
                const qsizetype start = pos;
                while (pos < n && text.at(pos) != QLatin1Char(',') && text.at(pos) != QLatin1Char('\n')
                       && text.at(pos) != QLatin1Char('\r'))
                    ++pos;
                cell = text.mid(start, pos - start);
                if (cell.contains(QLatin1Char('"')))
                    fail(line, QStringLiteral("tırnaksız alanda tırnak işareti"));
                cell = cell.trimmed();
            }
            rec.cells << cell;
            if (pos < n && text.at(pos) == QLatin1Char(',')) {
                ++pos;
                continue;
            }
            if (pos < n && text.at(pos) == QLatin1Char('\r')) {
                if (pos + 1 >= n || text.at(pos + 1) != QLatin1Char('\n'))
                    fail(line, QStringLiteral("satır sonunda tek başına CR karakteri"));
                ++pos;
            }
            if (pos < n && text.at(pos) == QLatin1Char('\n')) {
                ++pos;
                ++line;
            }
            break;
        }
        rec.blank = !anyQuoted && rec.cells.size() == 1 && rec.cells.front().isEmpty();
        out.push_back(std::move(rec));
    }
    return out;
}

}  // namespace

CsvTable parseCsv(const QByteArray& bytes, const QString& source, const QStringList& expectedHeader)
{
    QStringDecoder decoder(QStringDecoder::Utf8);  // skips a leading byte-order mark
    const QString text = decoder(bytes);
    if (decoder.hasError())
        throw DataError(QStringLiteral("%1: UTF-8 olmayan karakter var").arg(source));

    std::vector<RawRecord> raw = splitRecords(text, source);
    if (raw.empty() || raw.front().blank)
        throw DataError(QStringLiteral("%1: başlık satırı yok").arg(source));
    if (raw.front().cells != expectedHeader)
        throw DataError(QStringLiteral("%1: başlık satırı \"%2\" olmalı, \"%3\" bulundu")
                            .arg(source, expectedHeader.join(QLatin1Char(',')),
                                 raw.front().cells.join(QLatin1Char(','))));

    CsvTable table;
    table.source = source;
    table.header = expectedHeader;
    int firstBlank = 0;
    for (size_t i = 1; i < raw.size(); ++i) {
        RawRecord& r = raw[i];
        if (r.blank) {
            if (!firstBlank)
                firstBlank = r.line;
            continue;
        }
        if (firstBlank)
            throw DataError(QStringLiteral("%1, satır %2: boş satırdan sonra veri var").arg(source).arg(firstBlank));
        if (r.cells.size() != expectedHeader.size())
            throw DataError(QStringLiteral("%1, satır %2: %3 alan bekleniyordu, %4 bulundu")
                                .arg(source)
                                .arg(r.line)
                                .arg(expectedHeader.size())
                                .arg(r.cells.size()));
        table.records.emplace_back(source, r.line, table.header, std::move(r.cells));
    }
    return table;
}

CsvTable readCsvFile(const QString& path, const QStringList& expectedHeader)
{
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.exists())
        throw DataError(QStringLiteral("%1: dosya bulunamadı").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("%1: dosya okunamadı (%2)").arg(name, f.errorString()));
    return parseCsv(f.readAll(), name, expectedHeader);
}

}  // namespace icra::reference
