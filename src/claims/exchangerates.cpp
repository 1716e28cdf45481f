/*
 * Reads and writes the keyless kurtablosu table of daily USD, euro and DM rates, and imports the
 * central bank's daily XML file into it. Without a key, rows are matched by all their values plus
 * the version. update deletes the matching rows and, in one transaction, inserts the changed row
 * back along with its identical twins. parseCentralBankRates turns the file into a date plus
 * per-unit USD and euro selling rates. importCentralBankRates then inserts, skips, reports a
 * difference or overwrites that date's row. After Differs, overwriteCentralBankRates applies the
 * rates to the row the user was asked about.
 */
#include "claims/exchangerates.h"

#include "schema/rowconflict.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <cmath>

namespace icra::claims {

namespace {

std::optional<double> optionalReal(const db::Row& r, const QString& column)
{
    // Null columns read as nullopt, which keeps a missing rate distinct from zero.
    if (r.isNull(column))
        return std::nullopt;
    return r.real(column);
}

// An empty rate binds as a null value of double type.
QVariant variantOf(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double)); }

ExchangeRateRow rowFrom(const db::Row& r)
{
    ExchangeRateRow row;
    row.date = r.date(QStringLiteral("Kur_tarih"));
    row.dateText = r.text(QStringLiteral("Kur_tarihlong"));
    row.usd = optionalReal(r, QStringLiteral("Kur_usd"));
    row.euro = optionalReal(r, QStringLiteral("Kur_euro"));
    row.dm = optionalReal(r, QStringLiteral("Kur_dm"));
    row.version = int(r.integer(db::kRowVersion));
    return row;
}

// Values count as equal within 0.00005, so 34.56781 and 34.5678 match. An empty stored rate never
// matches.
bool same(const std::optional<double>& a, double b) { return a && std::abs(*a - b) < 0.00005; }

// A decimal as the central bank writes it ("34.5678"); a comma is accepted too.
std::optional<double> decimal(const QString& text)
{
    bool ok = false;
    QString t = text.trimmed();
    // Commas become points, so "34,5678" reads as 34.5678. Text that does not parse gives nullopt.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// The central bank writes its files in the Turkish single-byte code page
// (ISO-8859-9: Latin-1 but for six letters). It is read here, so that the
// file does not depend on the code pages the XML reader knows.
QByteArray utf8FromTurkishCodePage(const QByteArray& in)
{
    QString text;
    text.reserve(in.size());
    for (const char ch : in) {
        const uchar b = uchar(ch);
        switch (b) {
        case 0xD0: text += QChar(0x011E); break;  // Ğ
        case 0xDD: text += QChar(0x0130); break;  // İ
        case 0xDE: text += QChar(0x015E); break;  // Ş
        case 0xF0: text += QChar(0x011F); break;  // ğ
        case 0xFD: text += QChar(0x0131); break;  // ı
        case 0xFE: text += QChar(0x015F); break;  // ş
        default: text += QChar(b);
        }
    }
    return text.toUtf8();
}

QByteArray asUtf8(const QByteArray& xml)
{
    // Only a file that starts with an XML declaration naming one of the two code pages is
    // converted; any other input is returned as it is.
    const qsizetype end = xml.indexOf("?>");
    if (!xml.startsWith("<?xml") || end < 0)
        return xml;
    QByteArray declaration = xml.left(end + 2);
    const QByteArray lower = declaration.toLower();
    for (const char* name : {"iso-8859-9", "windows-1254"}) {
        const qsizetype at = lower.indexOf(name);
        if (at >= 0) {
            // The declaration is rewritten to UTF-8 to match the converted body that follows it.
            declaration.replace(at, qsizetype(qstrlen(name)), "UTF-8");
            return declaration + utf8FromTurkishCodePage(xml.mid(end + 2));
        }
    }
    return xml;
}

}  // namespace

QString exchangeDateText(const QDate& date)
{
    // The Turkish long date with the weekday is cut to 25 characters, the same cut that insert
    // applies.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(date, QStringLiteral("d MMMM yyyy dddd")).left(25);
}

std::vector<ExchangeRateRow> ExchangeRateStore::load()
{
    std::vector<ExchangeRateRow> out;
    for (const db::Row& r : db_.rows(QStringLiteral("select * from kurtablosu order by Kur_tarih")))
        out.push_back(rowFrom(r));
    return out;
}

std::optional<ExchangeRateRow> ExchangeRateStore::find(const QDate& date)
{
    const db::Row r = db_.first(QStringLiteral("select * from kurtablosu where Kur_tarih = ?"), {date});
    // When no row exists, the result lacks Kur_tarih, and that absence is what is tested here.
    if (!r.has(QStringLiteral("Kur_tarih")))
        return std::nullopt;
    return rowFrom(r);
}

namespace {

// The table has no key: a row is found by every value as it was read (the
// version aside).
std::pair<QString, QVariantList> rowAsRead(const ExchangeRateRow& read)
{
    // Kur_tarihlong is compared trimmed, with null taken as empty, so a stored null matches a read
    // text of "".
    QString match = QStringLiteral("Kur_tarih = ? and trim(coalesce(Kur_tarihlong, '')) = ?");
    QVariantList matchParams{read.date, read.dateText};
    const std::pair<const char*, const std::optional<double>*> rates[] = {
        {"Kur_usd", &read.usd}, {"Kur_euro", &read.euro}, {"Kur_dm", &read.dm}};
    for (const auto& [column, value] : rates) {
        // A present rate is matched by value and a missing one with "is null", because "= ?" never
        // matches null.
        if (*value) {
            match += QStringLiteral(" and %1 = ?").arg(QLatin1String(column));
            matchParams << **value;
        } else {
            match += QStringLiteral(" and %1 is null").arg(QLatin1String(column));
        }
    }
    return {match, matchParams};
}

}  // namespace

int ExchangeRateStore::update(const ExchangeRateRow& read, const ExchangeRateRow& now)
{
    // The change touches the row read only, even beside an identical twin.
    auto [match, matchParams] = rowAsRead(read);
    // With the version added to the match, a row changed since (in any value or in its version)
    // leaves n at 0 for requireRow.
    match += QStringLiteral(" and Satir_surum = ?");
    matchParams << read.version;
    db::Transaction tx(db_);
    // Without a key the row is taken out and put back changed with the next
    // version; identical twins of it go back unchanged, so exactly one row
    // changes.
    const int n = db_.exec(QStringLiteral("delete from kurtablosu where ") + match, matchParams);
    db::requireRow(n, db::recordName(QStringLiteral("kurtablosu")));
    ExchangeRateRow written = now;
    // The written row gets the version after the one read.
    written.version = read.version + 1;
    insert(written);
    // When n is above 1, twins were deleted too and n - 1 copies of the read row go back; for
    // example, n of 3 puts back 2.
    for (int i = 1; i < n; ++i)
        insert(read);
    tx.commit();
    return written.version;
}

void ExchangeRateStore::remove(const ExchangeRateRow& read)
{
    const auto [match, matchParams] = rowAsRead(read);
    db::Transaction tx(db_);
    // Identical twins of the row go back, so exactly one row goes.
    const int n = db::deleteVersioned(db_, QStringLiteral("kurtablosu"), match, matchParams, read.version);
    for (int i = 1; i < n; ++i)
        insert(read);
    tx.commit();
}

void ExchangeRateStore::insert(const ExchangeRateRow& row)
{
    // An empty date text is filled from the date. A version of 0 or less is written as 1, so new
    // rows start at version 1.
    db_.exec(QStringLiteral("insert into kurtablosu (Kur_tarih, Kur_tarihlong, Kur_usd, Kur_euro, Kur_dm, Satir_surum) "
                            "values (?, ?, ?, ?, ?, ?)"),
             {row.date, (row.dateText.isEmpty() ? exchangeDateText(row.date) : row.dateText).left(25), variantOf(row.usd),
              variantOf(row.euro), variantOf(row.dm), row.version > 0 ? row.version : 1});
}

CentralBankRates parseCentralBankRates(const QByteArray& xml)
{
    const QString notOurs = QStringLiteral("Dosya Merkez Bankası'nın günlük kur dosyası değil");
    QXmlStreamReader r(asUtf8(xml));
    CentralBankRates out;
    std::optional<double> usd, euro;
    bool root = false;
    QString code;
    std::optional<double> unit, selling;
    // This runs at each Currency end tag. Only USD and EUR are kept, each as the selling rate
    // divided by the unit, with a missing or non-positive unit taken as 1; for example, selling
    // 40.0 for unit 100 gives 0.4. The state is then cleared for the next currency.
    auto closeCurrency = [&] {
        if (code == QLatin1String("USD") || code == QLatin1String("EUR")) {
            if (!selling || *selling <= 0)
                throw CentralBankFileError(QStringLiteral("%1 için döviz satış kuru okunamadı.").arg(code));
            const double perUnit = *selling / (unit && *unit > 0 ? *unit : 1.0);
            (code == QLatin1String("USD") ? usd : euro) = perUnit;
        }
        code.clear();
        unit.reset();
        selling.reset();
    };
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QStringView name = r.name();
            // The first start element must be the Tarih_Date root. Its date is taken from Tarih as
            // dd.MM.yyyy, or else from Date as MM/dd/yyyy.
            if (!root) {
                if (name != QLatin1String("Tarih_Date"))
                    throw CentralBankFileError(notOurs + QStringLiteral(" (kök öğe Tarih_Date değil)."));
                root = true;
                const QString tarih = r.attributes().value(QLatin1String("Tarih")).toString().trimmed();
                out.date = QDate::fromString(tarih, QStringLiteral("dd.MM.yyyy"));
                if (!out.date.isValid())
                    out.date = QDate::fromString(r.attributes().value(QLatin1String("Date")).toString().trimmed(),
                                                 QStringLiteral("MM/dd/yyyy"));
                if (!out.date.isValid())
                    throw CentralBankFileError(QStringLiteral("Kur dosyasında tarih okunamadı."));
            } else if (name == QLatin1String("Currency")) {
                code = r.attributes().value(QLatin1String("Kod")).toString().trimmed().toUpper();
                if (code.isEmpty())
                    code = r.attributes().value(QLatin1String("CurrencyCode")).toString().trimmed().toUpper();
            } else if (name == QLatin1String("Unit") && !code.isEmpty()) {
                unit = decimal(r.readElementText());
            } else if (name == QLatin1String("ForexSelling") && !code.isEmpty()) {
                selling = decimal(r.readElementText());
            }
        } else if (r.isEndElement() && r.name() == QLatin1String("Currency")) {
            closeCurrency();
        }
    }
    // A reader error is reported with its line and message. A file with no root or without USD or
    // EUR is refused, and USD is named first when both are missing.
    if (r.hasError())
        throw CentralBankFileError(notOurs + QStringLiteral(" (satır %1: %2).").arg(r.lineNumber()).arg(r.errorString()));
    if (!root)
        throw CentralBankFileError(notOurs + QStringLiteral("."));
    if (!usd || !euro)
        throw CentralBankFileError(QStringLiteral("Kur dosyasında %1 kuru yok.").arg(!usd ? QStringLiteral("USD") : QStringLiteral("EUR")));
    out.usd = *usd;
    out.euro = *euro;
    return out;
}

QString overwriteRatesQuestion(const QDate& date)
{
    return QStringLiteral("%1 tarihli kurlar tabloda başka değerlerle kayıtlı. Merkez Bankası kurları ile değiştirilsin mi?")
        .arg(date.toString(QStringLiteral("dd.MM.yyyy")));
}

namespace {

RateImport overwriteRow(ExchangeRateStore& store, const CentralBankRates& rates, const ExchangeRateRow& read)
{
    ExchangeRateRow now = read;
    now.usd = rates.usd;
    now.euro = rates.euro;
    if (now.dateText.isEmpty())
        now.dateText = exchangeDateText(now.date);
    store.update(read, now);
    return RateImport::Updated;
}

}  // namespace

RateImport importCentralBankRates(db::Database& db, const CentralBankRates& rates, bool overwrite, ExchangeRateRow* differing)
{
    ExchangeRateStore store(db);
    // The lookup, the insert and the overwrite share one transaction; the Unchanged and Differs
    // returns leave without committing.
    db::Transaction tx(db);
    const std::optional<ExchangeRateRow> existing = store.find(rates.date);
    if (!existing) {
        ExchangeRateRow row;
        row.date = rates.date;
        row.usd = rates.usd;
        row.euro = rates.euro;
        // The new row has no date text, so insert fills it from the date.
        store.insert(row);
        tx.commit();
        return RateImport::Inserted;
    }
    // When both rates already match within the tolerance, nothing is written.
    if (same(existing->usd, rates.usd) && same(existing->euro, rates.euro))
        return RateImport::Unchanged;
    // A row holding neither rate is overwritten without asking. A row with rates needs overwrite;
    // otherwise the stored row is handed back through differing and Differs is returned.
    const bool empty = !existing->usd && !existing->euro;
    if (!empty && !overwrite) {
        if (differing)
            *differing = *existing;
        return RateImport::Differs;
    }
    const RateImport result = overwriteRow(store, rates, *existing);
    tx.commit();
    return result;
}

RateImport overwriteCentralBankRates(db::Database& db, const CentralBankRates& rates, const ExchangeRateRow& asked)
{
    ExchangeRateStore store(db);
    // The row is updated exactly as it was shown to the user. If it changed since then, the match
    // on those values and that version finds no row.
    return overwriteRow(store, rates, asked);
}

}  // namespace icra::claims
