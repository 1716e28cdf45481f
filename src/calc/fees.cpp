/*
 * Computes the fees and costs entered when a file is opened, and its collection fee, from the
 * parameters in force. Fee parameters held in new lira are multiplied by a million for old-unit
 * files. Each parameter a figure needs is checked with CheckKnown, which adds a MissingValue to
 * the figures when it is absent. WriteInitialCosts needs the filing totals already set in the
 * figures.
 */
#include "calc/fees.h"

#include "calc/filekind.h"

#include <QHash>

namespace icra::calc {

namespace {
constexpr std::int64_t Million = 1000000;

const QString kApplication = QStringLiteral("Parametre_basvuruharci");
const QString kPowerOfAttorney = QStringLiteral("Parametre_vekaletharci");
const QString kBarStamp = QStringLiteral("Parametre_baropulu");
const QString kPostage = QStringLiteral("Parametre_postagideri");
const QString kStampDuty = QStringLiteral("Parametre_damgapulu1");

// The column of `parametre` an initial cost row is computed from.
QString columnOfInitialCost(const QString& caption)
{
    // Captions are compared after trimming. Any caption not listed here, file or document cost
    // among them, gives an empty column.
    static const QHash<QString, QString> columns = {
        {QStringLiteral("BAŞVURU HARCI"), kApplication}, {QStringLiteral("VEKALET HARCI"), kPowerOfAttorney},
        {QStringLiteral("BARO PULU"), kBarStamp},        {QStringLiteral("POSTA GİDERİ"), kPostage},
        {QStringLiteral("DAMGA PULU"), kStampDuty},
    };
    return columns.value(caption.trimmed());
}
}  // namespace

QString ParameterName(const QString& column)
{
    static const QHash<QString, QString> names = {
        {kApplication, QStringLiteral("başvurma harcı")},
        {kPowerOfAttorney, QStringLiteral("vekalet suret harcı")},
        {kBarStamp, QStringLiteral("baro pulu")},
        {kPostage, QStringLiteral("posta gideri")},
        {kStampDuty, QStringLiteral("senet damga vergisi oranı")},
        {QStringLiteral("Parametre_pesinharc"), QStringLiteral("peşin harç oranı")},
        {QStringLiteral("Parametre_tahsilharci1"), QStringLiteral("hacizden önce tahsil harcı oranı")},
        {QStringLiteral("Parametre_tahsilharci2"), QStringLiteral("hacizden sonra tahsil harcı oranı")},
        {QStringLiteral("Parametre_tahsilharci3"), QStringLiteral("satıştan sonra tahsil harcı oranı")},
        {QStringLiteral("Parametre_bsmv"), QStringLiteral("BSMV oranı")},
        {QStringLiteral("Parametre_tazminat"), QStringLiteral("çek tazminatı oranı")},
        {QStringLiteral("Parametre_komisyon"), QStringLiteral("komisyon oranı")},
    };
    return names.value(column);
}

bool CheckKnown(const Parameters& p, const QString& column, QDate date, AccountFigures& f)
{
    if (p.known(column))
        return true;
    // Every missing parameter is reported for "Ön Değerler" as a yearly value, and addMissing
    // drops a repeat of the same name, date and window.
    f.addMissing({ParameterName(column), date, QStringLiteral("Ön Değerler"), true, {}});
    return false;
}

void RecordUnknownInitialCosts(const FileInputs& in, const Parameters& filing, AccountFigures& f)
{
    const QDate date = in.file.Icra_takiptarihi;
    for (const QString& caption : in.initialCostsUnknown) {
        const QString column = columnOfInitialCost(caption);
        if (column.isEmpty()) {
            f.addMissing({caption, date, QStringLiteral("Harçlar"), true,
                          QStringLiteral("Dosyanın ilk masraflarında \"%1\" tutarı boş (Harçlar).").arg(caption.trimmed())});
            continue;
        }
        // When the filing-date parameters lack the fee too, CheckKnown has already reported it for
        // "Ön Değerler", and no second entry is made.
        if (!CheckKnown(filing, column, date, f))
            continue;
        // Otherwise the fee is known now but the row was saved empty, so the note tells the user
        // to write it with "Tazele".
        f.addMissing({ParameterName(column), date, QStringLiteral("Harçlar"), true,
                      QStringLiteral("Dosyanın %1 tutarı boş; %2 yılı için Ön Değerler'de tanımlı, "
                                     "Harçlar penceresinde \"Tazele\" ile yazılır.")
                          .arg(ParameterName(column))
                          .arg(date.year())});
    }
}

bool TakesAdvanceFee(const QString& proceedingType)
{
    static const QStringList judgmentForms = {"053", "054", "055", "151"};
    // Only the first three characters are compared: "05301" gives "053" and takes no fee, while
    // "16301" gives "163" and does.
    return !judgmentForms.contains(FormNumber(proceedingType));
}

Money ComputeAdvanceFee(const FileRow& file, Money filingTotalTl, const Parameters& p)
{
    if (!TakesAdvanceFee(file.Icra_takiptip))
        return Money();
    const Money fee = Money::percentOf(filingTotalTl, p.Parametre_pesinharc);
    // Example for an old-unit file: a fee of 1 234 567.4 rounds to 1 234 567 and is cut to 1 200
    // 000.
    if (IsOldUnit(file.Icra_takiptarihi))
        return fee.roundWhole().truncToMultipleOf(100000);
    return fee.roundCents();
}

Money PostalCostFor(const FileRow& file, int debtors, const Parameters& p)
{
    const Money cost = p.Parametre_postagideri * debtors;
    return IsOldUnit(file.Icra_takiptarihi) ? cost * Million : cost;
}

Money DocumentCostFor(const FileRow& file, int debtors, const Parameters& p)
{
    const Money cost = p.Parametre_evrakgideri * debtors;
    return IsOldUnit(file.Icra_takiptarihi) ? cost * Million : cost;
}

Money StampDutyFor(const FileRow& file, Money billsSum, const Parameters& p)
{
    if (!billsSum.isPositive())
        return Money();
    const Money proportional = Money::percentOf(billsSum, p.Parametre_damgapulu1);
    // The two units add the fixed part differently. An old-unit file adds it as stored, after
    // rounding the proportional part to whole units. A new-unit file converts it to new lira first
    // and rounds the sum to cents once.
    if (IsOldUnit(file.Icra_takiptarihi))
        return proportional.roundWhole() + p.Parametre_damgapulu2;
    return (proportional + OldToNewLira(p.Parametre_damgapulu2)).roundCents();
}

Money BillsSum(const FileInputs& in)
{
    Money sum;
    for (const ClaimItem& item : in.items) {
        if (item.table == ClaimTable::Tip16301)
            sum += item.Tip_alacak;
    }
    return sum;
}

std::vector<InitialCostRow> WriteInitialCosts(const FileInputs& in, const Parameters& p, AccountFigures& f)
{
    const FileRow& file = in.file;
    const bool oldUnit = IsOldUnit(file.Icra_takiptarihi);
    // The advance fee reads f.FilingTotalTl, so the filing totals must be set before this call.
    f.AdvanceFee = ComputeAdvanceFee(file, f.FilingTotalTl, p);
    const std::int64_t scale = oldUnit ? Million : 1;
    f.ApplicationFee = p.Parametre_basvuruharci * scale;
    f.PowerOfAttorneyFee = p.Parametre_vekaletharci * scale;
    f.BarStamp = p.Parametre_baropulu * scale;
    f.FileCost = p.Parametre_dosyamasrafi * scale;
    f.PostalCost = PostalCostFor(file, in.debtorCount, p);
    f.DocumentCost = DocumentCostFor(file, in.debtorCount, p);
    // Stamp duty is computed only for type 16301 exactly; the other bill types get 0.
    const bool bills = file.Icra_takiptip.trimmed() == QLatin1String("16301");
    f.StampDuty = bills ? StampDutyFor(file, BillsSum(in), p) : Money();
    const QDate date = file.Icra_takiptarihi;
    // The checks run in row order, which is also the order of the missing list. An empty parameter
    // reads as 0, so only the check tells it apart from a real 0.
    const bool application = CheckKnown(p, kApplication, date, f);
    const bool powerOfAttorney = CheckKnown(p, kPowerOfAttorney, date, f);
    const bool barStamp = CheckKnown(p, kBarStamp, date, f);
    // With no debtors there is no postage, so a missing postage parameter is not reported. Stamp
    // duty is checked only when bills with a positive sum make it due.
    const bool postage = in.debtorCount <= 0 || CheckKnown(p, kPostage, date, f);
    const bool stampDuty = !bills || !BillsSum(in).isPositive() || CheckKnown(p, kStampDuty, date, f);
    // File cost and document cost are always marked known, as no parameter is checked for them.
    return {
        {QStringLiteral("BAŞVURU HARCI"), f.ApplicationFee.roundCents(), application},
        {QStringLiteral("VEKALET HARCI"), f.PowerOfAttorneyFee.roundCents(), powerOfAttorney},
        {QStringLiteral("BARO PULU"), f.BarStamp.roundCents(), barStamp},
        {QStringLiteral("DOSYA MASRAFI"), f.FileCost.roundCents(), true},
        {QStringLiteral("POSTA GİDERİ"), f.PostalCost.roundCents(), postage},
        {QStringLiteral("EVRAK GİDERİ"), f.DocumentCost.roundCents(), true},
        {QStringLiteral("DAMGA PULU"), f.StampDuty.roundCents(), stampDuty},
    };
}

Money SumOfInitialCosts(const FileRow& file, Money storedSum)
{
    // A sum of exactly 1 000 000 stays as it is for both units. Example: an old-unit file storing
    // 150 gives 150 000 000, and a new-unit file storing 2 500 000 gives 2.5.
    const Money million = Money::units(Million);
    if (IsOldUnit(file.Icra_takiptarihi))
        return storedSum < million ? storedSum * Million : storedSum;
    return storedSum > million ? storedSum.mulDiv(1, Million) : storedSum;
}

CollectionFeeResult ComputeCollectionFee(const FileRow& file, Money filingTotalTl, const Parameters& p)
{
    CollectionFeeResult r;
    const QString stage = file.Icra_tahsilharci.trimmed();
    // Any stage other than "0", "1" or "2" leaves CollectionFeeRate at its default value.
    if (stage == QLatin1String("0"))
        r.CollectionFeeRate = p.Parametre_tahsilharci1;
    else if (stage == QLatin1String("1"))
        r.CollectionFeeRate = p.Parametre_tahsilharci2;
    else if (stage == QLatin1String("2"))
        r.CollectionFeeRate = p.Parametre_tahsilharci3;
    const Rounding rounding = RoundingFor(file.Icra_takiptarihi);
    r.CollectionFee = UnitRound(Money::percentOf(filingTotalTl, r.CollectionFeeRate), rounding);
    // The half is taken of the fee already rounded, and the result is rounded again with the same
    // unit rounding.
    if (file.Icra_tahsilharciharicen)
        r.CollectionFee = UnitRound(r.CollectionFee / 2, rounding);
    return r;
}

}  // namespace icra::calc
