#include "schema/reference/referenceset.h"

#include "schema/reference/commercialrate.h"
#include "schema/reference/csv.h"
#include "schema/reference/series.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace icra::reference {

const QStringList& parameterColumns()
{
    static const QStringList columns = {
        QStringLiteral("Parametre_faiz"),         QStringLiteral("Parametre_komisyon"),
        QStringLiteral("Parametre_protesto"),     QStringLiteral("Parametre_cezai"),
        QStringLiteral("Parametre_tazminat"),     QStringLiteral("Parametre_fon"),
        QStringLiteral("Parametre_bsmv"),         QStringLiteral("Parametre_pesinharc"),
        QStringLiteral("Parametre_basvuruharci"), QStringLiteral("Parametre_vekaletharci"),
        QStringLiteral("Parametre_baropulu"),     QStringLiteral("Parametre_dosyamasrafi"),
        QStringLiteral("Parametre_postagideri"),  QStringLiteral("Parametre_evrakgideri"),
        QStringLiteral("Parametre_damgapulu1"),   QStringLiteral("Parametre_damgapulu2"),
        QStringLiteral("Parametre_tahsilharci1"), QStringLiteral("Parametre_tahsilharci2"),
        QStringLiteral("Parametre_tahsilharci3"), QStringLiteral("Parametre_teminatorani"),
    };
    return columns;
}

namespace {

// Column widths of the catalogue tables.
constexpr int kInterestNameWidth = 30;
constexpr int kClaimNameWidth = 30;
constexpr int kPlaceNameWidth = 20;
constexpr int kRequestTextLength = 800;
constexpr int kTemplateNameWidth = 50;
constexpr qint64 kTemplateFileBytes = 64 * 1024 * 1024;  // as the RTF reader's bound
// The categories (`Tur`) of the template library.
const QSet<int> kTemplateCategories = {0, 1, 5, 6, 8, 10, 11, 12};
constexpr int kSmallIntMax = 32767;

// The date from which the "no interest" type's zero rate holds: before any
// claim item can start.
const QDate kNoInterestFrom(1900, 1, 1);

// How a column of the fee file reaches `parametre`. A percentage that the
// law fixes and that is not known to have changed carries its last known
// value into a later row that leaves it empty; a fixed amount never does,
// and neither do the collection fee rates, which are known to have changed
// in a period for which no figure was found. A cell "=" says that the value
// did not change on that row's date (a row added for another column's change
// in the middle of a year): it takes the value of the row before, in the
// database the row before as the office keeps it.
struct FeeColumn {
    const char* csv;
    const char* table;
    bool carriedForward;
};
constexpr FeeColumn kFeeColumns[] = {
    {"application_fee", "Parametre_basvuruharci", false},
    {"power_of_attorney_fee", "Parametre_vekaletharci", false},
    {"bar_stamp", "Parametre_baropulu", false},
    {"advance_fee_percent", "Parametre_pesinharc", true},
    {"collection_fee_before_seizure_percent", "Parametre_tahsilharci1", false},
    {"collection_fee_after_seizure_percent", "Parametre_tahsilharci2", false},
    {"collection_fee_after_sale_percent", "Parametre_tahsilharci3", false},
    {"stamp_duty_percent", "Parametre_damgapulu1", false},
    {"bsmv_percent", "Parametre_bsmv", true},
    {"cheque_compensation_percent", "Parametre_tazminat", true},
    {"commission_percent", "Parametre_komisyon", true},
    {"postage_fee", "Parametre_postagideri", false},
};

const QString kUnchanged = QStringLiteral("=");

QString upperTurkish(const QString& s) { return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(s); }

void checkAscending(const CsvRecord& rec, const QDate& previous, const QDate& current, const QString& column)
{
    if (previous.isValid() && current <= previous)
        rec.fail(column, QStringLiteral("tarih bir önceki satırın tarihinden sonra olmalı"));
}

void checkNonNegative(const CsvRecord& rec, const QString& column, std::optional<double> v)
{
    if (v && *v < 0)
        rec.fail(column, QStringLiteral("eksi olamaz"));
}

void checkSmallInt(const CsvRecord& rec, const QString& column, int v)
{
    if (v < 0 || v > kSmallIntMax)
        rec.fail(column, QStringLiteral("0 ile %1 arasında olmalı").arg(kSmallIntMax));
}

void checkName(const CsvRecord& rec, const QString& column, const QString& name, int width)
{
    if (name.isEmpty())
        rec.fail(column, QStringLiteral("boş olamaz"));
    if (name.size() > width)
        rec.fail(column, QStringLiteral("en çok %1 karakter olabilir").arg(width));
}

// Reads the files of one folder and keeps the warnings about them.
struct Folder {
    QString path;
    QStringList warnings;

    CsvTable read(const QString& file, const QStringList& header)
    {
        CsvTable t = readCsvFile(QDir(path).filePath(file), header);
        if (t.records.empty())
            warnings << QStringLiteral("%1: başlık satırından sonra satır yok; bu dosyadan bir şey yüklenmedi.").arg(file);
        return t;
    }
};

// A rate file with a date and a yearly rate per row.
RateSeries readRates(Folder& folder, const QString& file)
{
    const CsvTable t = folder.read(file, {"valid_from", "rate_percent"});
    RateSeries out;
    for (const CsvRecord& r : t.records) {
        const QDate d = r.date("valid_from");
        checkAscending(r, out.empty() ? QDate() : out.back().from, d, "valid_from");
        const double rate = r.number("rate_percent");
        checkNonNegative(r, "rate_percent", rate);
        out.push_back({d, roundRate(rate)});
    }
    return out;
}

// The late-payment surcharge: monthly rates; the yearly column, when filled
// in, must agree with twelve times the monthly rate.
RateSeries readPublicLate(Folder& folder)
{
    const CsvTable t = folder.read(files::publicLateInterest, {"valid_from", "monthly_percent", "yearly_percent"});
    RateSeries out;
    for (const CsvRecord& r : t.records) {
        const QDate d = r.date("valid_from");
        checkAscending(r, out.empty() ? QDate() : out.back().from, d, "valid_from");
        const double monthly = r.number("monthly_percent");
        checkNonNegative(r, "monthly_percent", monthly);
        const double yearly = yearlyFromMonthly(monthly);
        if (const auto stated = r.optionalNumber("yearly_percent"); stated && std::fabs(*stated - yearly) > 0.00005)
            r.fail("yearly_percent", QStringLiteral("aylık oranın 12 katı (%1) olmalı").arg(yearly));
        out.push_back({d, yearly});
    }
    return out;
}

std::vector<Place> readPlaces(Folder& folder)
{
    const CsvTable t = folder.read(files::provinces, {"province_code", "district_no", "name"});
    std::vector<Place> out;
    QSet<int> provinces;
    QSet<QPair<int, int>> seen;
    for (const CsvRecord& r : t.records) {
        Place p{r.integer("province_code"), r.integer("district_no"), r.text("name")};
        checkSmallInt(r, "province_code", p.province);
        checkSmallInt(r, "district_no", p.district);
        if (p.province == 0)
            r.fail("province_code", QStringLiteral("0 olamaz"));
        checkName(r, "name", p.name, kPlaceNameWidth);
        if (upperTurkish(p.name) != p.name)
            r.fail("name", QStringLiteral("büyük harfle yazılmalı"));
        if (seen.contains({p.province, p.district}))
            r.fail("district_no", QStringLiteral("bu il ve ilçe numarası bir kez daha var"));
        seen.insert({p.province, p.district});
        if (p.district == 0)
            provinces.insert(p.province);
        out.push_back(p);
    }
    for (const Place& p : out) {
        if (!provinces.contains(p.province))
            throw DataError(QStringLiteral("%1: %2 numaralı ilin kendi satırı (ilçe numarası 0) yok")
                                .arg(files::provinces)
                                .arg(p.province));
    }
    return out;
}

std::vector<InterestType> readInterestTypes(Folder& folder)
{
    const CsvTable t = folder.read(files::interestTypes, {"code", "name", "position", "offered"});
    std::vector<InterestType> out;
    QSet<int> codes;
    for (const CsvRecord& r : t.records) {
        InterestType it{r.integer("code"), r.text("name"), r.integer("position"), r.flag("offered")};
        checkSmallInt(r, "code", it.code);
        checkSmallInt(r, "position", it.position);
        checkName(r, "name", it.name, kInterestNameWidth);
        if (codes.contains(it.code))
            r.fail("code", QStringLiteral("bu faiz tipi bir kez daha var"));
        codes.insert(it.code);
        out.push_back(it);
    }
    return out;
}

std::vector<ClaimType> readClaimTypes(Folder& folder, const std::vector<InterestType>& interestTypes)
{
    const CsvTable t = folder.read(files::claimTypes, {"name", "interest_type", "position", "offered"});
    QSet<int> codes;
    for (const InterestType& it : interestTypes)
        codes.insert(it.code);
    std::vector<ClaimType> out;
    QSet<QString> names;
    for (const CsvRecord& r : t.records) {
        ClaimType c{r.text("name"), r.integer("interest_type"), r.integer("position"), r.flag("offered")};
        checkName(r, "name", c.name, kClaimNameWidth);
        checkSmallInt(r, "position", c.position);
        if (!codes.contains(c.interestType))
            r.fail("interest_type", QStringLiteral("%1 faiz tipleri dosyasında yok").arg(c.interestType));
        if (names.contains(upperTurkish(c.name)))
            r.fail("name", QStringLiteral("bu alacak tipi bir kez daha var"));
        names.insert(upperTurkish(c.name));
        out.push_back(c);
    }
    return out;
}

RequestTexts readRequestTexts(Folder& folder)
{
    const CsvTable t = folder.read(files::requestTexts, {"lira_text", "foreign_text"});
    if (t.records.size() != 1)
        throw DataError(QStringLiteral("%1: başlıktan sonra tek satır olmalı").arg(files::requestTexts));
    const CsvRecord& r = t.records.front();
    RequestTexts out{r.text("lira_text"), r.text("foreign_text")};
    if (out.lira.size() > kRequestTextLength)
        r.fail("lira_text", QStringLiteral("en çok %1 karakter olabilir").arg(kRequestTextLength));
    if (out.foreign.size() > kRequestTextLength)
        r.fail("foreign_text", QStringLiteral("en çok %1 karakter olabilir").arg(kRequestTextLength));
    return out;
}

std::vector<ParameterRow> readParameters(Folder& folder)
{
    QStringList header{"valid_from"};
    for (const FeeColumn& c : kFeeColumns)
        header << QLatin1String(c.csv);
    const CsvTable t = folder.read(files::feeParameters, header);

    std::vector<ParameterRow> out;
    std::vector<std::optional<double>> lastKnown(std::size(kFeeColumns));
    for (const CsvRecord& r : t.records) {
        ParameterRow row;
        row.date = r.date("valid_from");
        checkAscending(r, out.empty() ? QDate() : out.back().date, row.date, "valid_from");
        row.values.resize(size_t(parameterColumns().size()));
        // Columns the file does not hold are the office's own: a new row
        // takes them from the row before it.
        row.fromPrevious.assign(size_t(parameterColumns().size()), true);
        for (size_t i = 0; i < std::size(kFeeColumns); ++i) {
            const FeeColumn& c = kFeeColumns[i];
            const size_t column = size_t(parameterColumns().indexOf(QLatin1String(c.table)));
            const bool unchanged = r.text(c.csv) == kUnchanged;
            if (unchanged && out.empty())
                r.fail(c.csv, QStringLiteral("ilk satırda \"=\" olamaz"));
            std::optional<double> v = unchanged ? out.back().values[column] : r.optionalNumber(c.csv);
            checkNonNegative(r, c.csv, v);
            if (v)
                lastKnown[i] = v;
            else if (c.carriedForward && !unchanged)
                v = lastKnown[i];
            row.values[column] = v;
            row.fromPrevious[column] = unchanged;
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<Tariff> readTariffs(Folder& folder)
{
    const CsvTable t = folder.read(files::lawyerFeeTariff,
                                {"valid_from", "position", "lower", "upper", "rate_percent",
                                 "cumulative_fee_at_lower_minus_1"});
    std::vector<Tariff> out;
    std::vector<std::optional<double>> stated;  // of the tariff being read
    std::vector<const CsvRecord*> sources;
    auto finish = [&]() {
        if (out.empty())
            return;
        Tariff& tariff = out.back();
        if (const QString problem = bracketProblem(tariff.brackets); !problem.isEmpty())
            throw DataError(QStringLiteral("%1: %2 tarihli tarife: %3")
                                .arg(files::lawyerFeeTariff, tariff.date.toString(Qt::ISODate), problem));
        computeAccumulated(tariff.brackets);
        for (size_t i = 0; i < tariff.brackets.size(); ++i) {
            if (stated[i] && std::fabs(*stated[i] - tariff.brackets[i].accumulated) > 0.005)
                sources[i]->fail("cumulative_fee_at_lower_minus_1",
                                 QStringLiteral("dilimlerden hesaplanan değer %1")
                                     .arg(QString::number(tariff.brackets[i].accumulated, 'f', 2)));
        }
    };
    for (const CsvRecord& r : t.records) {
        const QDate d = r.date("valid_from");
        if (out.empty() || out.back().date != d) {
            finish();
            checkAscending(r, out.empty() ? QDate() : out.back().date, d, "valid_from");
            out.push_back({d, {}});
            stated.clear();
            sources.clear();
        }
        TariffBracket b;
        b.position = r.integer("position");
        checkSmallInt(r, "position", b.position);
        b.lower = r.number("lower");
        b.upper = r.number("upper");
        b.rate = r.number("rate_percent");
        out.back().brackets.push_back(b);
        stated.push_back(r.optionalNumber("cumulative_fee_at_lower_minus_1"));
        sources.push_back(&r);
    }
    finish();
    return out;
}

std::vector<FeeMinimum> readMinimums(Folder& folder)
{
    const CsvTable t =
        folder.read(files::lawyerFeeMinimums, {"valid_from", "icra_takip_min_fee", "eviction_min_fee"});
    std::vector<FeeMinimum> out;
    for (const CsvRecord& r : t.records) {
        FeeMinimum m{r.date("valid_from"), r.optionalNumber("icra_takip_min_fee")};
        checkAscending(r, out.empty() ? QDate() : out.back().date, m.date, "valid_from");
        checkNonNegative(r, "icra_takip_min_fee", m.amount);
        checkNonNegative(r, "eviction_min_fee", r.optionalNumber("eviction_min_fee"));
        out.push_back(m);
    }
    return out;
}

// The RTF text of the file named in the record's "file" column, a plain name
// in `rtfFolder`. A template must be an RTF file; its text is kept as written
// (RTF is 7-bit text, letters beyond ASCII are escaped inside it).
QString readTemplateFile(const CsvRecord& r, const QDir& rtfFolder)
{
    const QString file = r.text("file");
    if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\'))
        || file.startsWith(QLatin1Char('.')))
        r.fail("file", QStringLiteral("%1 klasöründe bir dosya adı olmalı").arg(files::petitionFolder));
    // Only a regular file of a template's size is read (not a device or a pipe).
    const QFileInfo info(rtfFolder.filePath(file));
    if (info.exists() && (!info.isFile() || info.size() > kTemplateFileBytes))
        r.fail("file", QStringLiteral("%1 bir dosya değil ya da %2 MB'tan büyük")
                           .arg(QDir(files::petitionFolder).filePath(file))
                           .arg(kTemplateFileBytes / (1024 * 1024)));
    QFile f(info.filePath());
    if (!f.open(QIODevice::ReadOnly))
        r.fail("file", QStringLiteral("%1 okunamadı").arg(QDir(files::petitionFolder).filePath(file)));
    const QByteArray bytes = f.read(kTemplateFileBytes);
    if (!bytes.startsWith("{\\rtf"))
        r.fail("file", QStringLiteral("%1 bir RTF dosyası değil").arg(QDir(files::petitionFolder).filePath(file)));
    return QString::fromLatin1(bytes);
}

// The template library: one row per template, its RTF in the petition
// folder. A template must be an RTF file; its text is kept as written (RTF is
// 7-bit text, letters beyond ASCII are escaped inside it).
std::vector<LibraryTemplate> readTemplates(Folder& folder)
{
    const CsvTable t = folder.read(files::petitions, {"number", "category", "name", "file"});
    const QDir rtfFolder(QDir(folder.path).filePath(files::petitionFolder));
    std::vector<LibraryTemplate> out;
    QSet<int> numbers;
    for (const CsvRecord& r : t.records) {
        LibraryTemplate lt{r.integer("number"), r.integer("category"), r.text("name"), {}};
        if (lt.number <= 0)
            r.fail("number", QStringLiteral("sıfırdan büyük olmalı"));
        if (numbers.contains(lt.number))
            r.fail("number", QStringLiteral("bu numara bir kez daha var"));
        numbers.insert(lt.number);
        if (!kTemplateCategories.contains(lt.category))
            r.fail("category", QStringLiteral("bilinen bir tür değil"));
        checkName(r, "name", lt.name, kTemplateNameWidth);
        lt.rtf = readTemplateFile(r, rtfFolder);
        out.push_back(std::move(lt));
    }
    return out;
}

// The stored request pages: one row per page code, its RTF in the same folder.
std::vector<RequestForm> readRequestForms(Folder& folder)
{
    const CsvTable t = folder.read(files::requestForms, {"name", "kind", "file"});
    const QDir rtfFolder(QDir(folder.path).filePath(files::petitionFolder));
    std::vector<RequestForm> out;
    QSet<QString> names;
    for (const CsvRecord& r : t.records) {
        RequestForm form{r.text("name"), r.text("kind"), {}};
        if (form.name.isEmpty() || form.name.size() > 3)
            r.fail("name", QStringLiteral("1 ile 3 karakter arasında olmalı"));
        if (names.contains(form.name))
            r.fail("name", QStringLiteral("bu sayfa bir kez daha var"));
        names.insert(form.name);
        if (form.kind.size() > 1)
            r.fail("kind", QStringLiteral("en çok 1 karakter olabilir"));
        form.rtf = readTemplateFile(r, rtfFolder);
        out.push_back(std::move(form));
    }
    return out;
}

constexpr int kHolidayNameWidth = 150;
const QString kBridgePrefix = QStringLiteral("İDARİ İZİN");

std::vector<Holiday> readHolidays(Folder& folder)
{
    const CsvTable t = folder.read(files::holidays, {"date", "name", "kind", "source"});
    std::vector<Holiday> out;
    QSet<QPair<qint64, QString>> seen;
    for (const CsvRecord& r : t.records) {
        Holiday h;
        h.date = r.date("date");
        checkAscending(r, out.empty() ? QDate() : out.back().date.addDays(-1), h.date, "date");
        h.name = r.text("name");
        checkName(r, "name", h.name, kHolidayNameWidth);
        const QString kind = r.text("kind");
        if (kind != QLatin1String("full") && kind != QLatin1String("half"))
            r.fail("kind", QStringLiteral("\"full\" ya da \"half\" olmalı"));
        h.half = kind == QLatin1String("half");
        h.bridge = h.name.startsWith(kBridgePrefix);
        h.religious = !h.bridge && (h.name.startsWith(QStringLiteral("Ramazan Bayramı"))
                                    || h.name.startsWith(QStringLiteral("Kurban Bayramı")));
        h.source = r.text("source");
        if (seen.contains({h.date.toJulianDay(), h.name}))
            r.fail("name", QStringLiteral("bu gün bu adla bir kez daha var"));
        seen.insert({h.date.toJulianDay(), h.name});
        out.push_back(std::move(h));
    }
    return out;
}

void addSeries(std::vector<RateRow>& rates, int type, const RateSeries& series)
{
    for (const DatedRate& r : series)
        rates.push_back({type, r.from, r.rate});
}

// The rate rows of `faiz`. Types without a sourced series get none, so that
// choosing them stops the calculation with its request to fill the table.
std::vector<RateRow> assembleRates(Folder& folder, const std::vector<InterestType>& interestTypes)
{
    const RateSeries legal = readRates(folder, files::legalInterest);
    const RateSeries advance = readRates(folder, files::advanceInterest);

    std::vector<RateRow> rates;
    addSeries(rates, interest::kLegal, legal);
    addSeries(rates, interest::kAdvance, advance);
    addSeries(rates, interest::kRediscount, readRates(folder, files::rediscountInterest));
    addSeries(rates, interest::kPublicLate, readPublicLate(folder));
    addSeries(rates, interest::kCommercial, commercialDefaultRates(advance, legal));
    // A contract-rate item is computed over the periods of its type with its
    // own rate in every period; the periods are those of the legal rate, which
    // is also the rate the law applies when a contract names no rate.
    addSeries(rates, interest::kContract, legal);
    rates.push_back({interest::kNoInterest, kNoInterestFrom, 0});

    QSet<int> codes;
    for (const InterestType& it : interestTypes)
        codes.insert(it.code);
    for (const RateRow& r : rates) {
        if (!codes.contains(r.type))
            throw DataError(
                QStringLiteral("%1: %2 faiz tipi yok, oranları yüklenemez").arg(files::interestTypes).arg(r.type));
    }
    std::stable_sort(rates.begin(), rates.end(), [](const RateRow& a, const RateRow& b) { return a.type < b.type; });
    return rates;
}

}  // namespace

ReferenceSet readReferenceFolder(const QString& path)
{
    Folder folder{path, {}};
    ReferenceSet set;
    set.places = readPlaces(folder);
    set.interestTypes = readInterestTypes(folder);
    set.rates = assembleRates(folder, set.interestTypes);
    set.parameters = readParameters(folder);
    set.tariffs = readTariffs(folder);
    set.minimums = readMinimums(folder);
    set.claimTypes = readClaimTypes(folder, set.interestTypes);
    set.requestTexts = readRequestTexts(folder);
    set.templates = readTemplates(folder);
    set.requestForms = readRequestForms(folder);
    set.holidays = readHolidays(folder);
    set.warnings = folder.warnings;
    return set;
}

}  // namespace icra::reference
