/*
 * Maps proceeding-type strings, currency names and interest-type numbers to the fixed code values
 * of the export by plain comparisons in a fixed order. No type string appears in two branches of
 * the same function, so the order of the checks does not change any result. Input outside a table
 * gives empty values, except for interest types, where any unlisted number falls to "Diğer".
 * interestTableOf and rowTableOf agree except for 05601 and 05602, which have a row table but no
 * interest table.
 */
#include "etakip/codes.h"

#include <QStringList>

namespace icra::etakip {

namespace {

// Exact, case-sensitive comparison without trimming: a type with a trailing blank matches no list,
// and an empty list gives false.
bool in(const QString& type, std::initializer_list<const char*> list)
{
    for (const char* t : list)
        if (type == QLatin1String(t))
            return true;
    return false;
}

}  // namespace

// The type is not trimmed here, unlike the currency in currencyCodes; an unknown type returns all
// four fields empty, and dosyaTag writes those empty strings as they are.
ProceedingCodes proceedingCodes(const QString& t)
{
    if (in(t, {"04901", "04902", "04903", "04904", "04905", "04906", "04907", "04908", "04999"}))
        return {"1", "0", "0", QStringLiteral("Haciz")};
    if (t == QLatin1String("05001"))
        return {"1", "2", "1", QStringLiteral("Haciz")};
    if (in(t, {"05101", "05102", "05199"}))
        return {"1", "4", "1", QStringLiteral("Haciz ve Tahliye")};
    if (t == QLatin1String("05201"))
        return {"1", "1", "1", QStringLiteral("Kambiyo Senetlerine Mahsus İflas Yoluyla Takip")};
    if (t == QLatin1String("05301"))
        return {"0", "1", "0", QStringLiteral("Haciz")};
    if (t == QLatin1String("05401"))
        return {"0", "0", "0", QStringLiteral("Haciz, Tahliye ve Teslim")};
    if (t == QLatin1String("05501"))
        return {"0", "0", "1", QStringLiteral("Çocuk Teslimi")};
    if (in(t, {"05601", "05602"}))
        return {"1", "4", "0", QStringLiteral("Tahliye ve Teslim")};
    if (t == QLatin1String("15101"))
        return {"0", "1", "1", QStringLiteral("İpoteğin Paraya Çevrilmesi Yoluyla Takip")};
    if (t == QLatin1String("15201"))
        return {"1", "2", "0", QStringLiteral("İpoteğin Paraya Çevrilmesi Yoluyla Takip")};
    if (t == QLatin1String("15301"))
        return {"1", "1", "0", QStringLiteral("İflas")};
    if (t == QLatin1String("16301"))
        return {"1", "3", "0", QStringLiteral("Kambiyo Senetlerine Mahsus Haciz Yoluyla Takip")};
    return {};
}

CurrencyCodes currencyCodes(const QString& p)
{
    // Trimmed but case-sensitive: " USD " matches and "usd" does not; "TL" and "YTL" both give the
    // lira codes.
    const QString c = p.trimmed();
    if (c == QLatin1String("TL") || c == QLatin1String("YTL"))
        return liraCodes();
    if (c == QLatin1String("USD"))
        return {QStringLiteral("PRBRMUSD"), QStringLiteral("USD - Amerikan Doları")};
    if (c == QLatin1String("EUR"))
        return {QStringLiteral("PRBRMEUR"), QStringLiteral("EUR - Euro")};
    if (c == QLatin1String("DM"))
        return {QStringLiteral("PRBRMDEM"), QStringLiteral("DEM - Alman Markı")};
    if (c == QLatin1String("GBP"))
        return {QStringLiteral("PRBRMIST"), QStringLiteral("İNGİLİZ STERLİNİ")};
    return {};
}

CurrencyCodes liraCodes()
{
    return {QStringLiteral("PRBRMTL"), QStringLiteral("TL - Türk Lirası")};
}

// Only 99 gives an empty code. Any other number not listed, including 0 and negative values,
// returns "Diğer" with other set, so faiz() adds the row's own rate.
InterestCodes interestCodes(int f)
{
    switch (f) {
    case 2:
    case 21:
    case 22:
    case 23: return {QStringLiteral("FAIZT00011"), QStringLiteral("En Yüksek Mevduat Faizi(TL)")};
    case 3: return {QStringLiteral("FAIZT00005"), QStringLiteral("İşletme Kredi Faizi")};
    // The advance rate of the central bank: the variable advance rate and the
    // commercial default interest computed from it (3095 s. K. m. 2/2).
    case 4:
    case 10: return {QStringLiteral("FAIZT00007"), QStringLiteral("Reeskont Avans")};
    case 6: return {QStringLiteral("FAIZT00002"), QStringLiteral("Adi Kanuni Faiz")};
    case 9: return {QStringLiteral("FAIZT00001"), QStringLiteral("Reeskont İskonto")};
    case 99: return {};
    default: return {QStringLiteral("FAIZT00003"), QStringLiteral("Diğer"), true};
    }
}

// Unknown types give None, for which claimPart writes nothing. RentContract covers 05601 and
// 05602, which interestTableOf leaves without an interest table.
ClaimPart claimPartOf(const QString& t)
{
    if (t == QLatin1String("04901"))
        return ClaimPart::Notes;
    if (in(t, {"05201", "15301", "16301"}))
        return ClaimPart::NotesAndCheques;
    if (in(t, {"04904", "05101", "05102", "05199", "05601", "05602"}))
        return ClaimPart::RentContract;
    if (in(t, {"04902", "04903", "04905", "04907", "04908", "04999", "05001", "15201"}))
        return ClaimPart::OtherClaims;
    if (in(t, {"05301", "05401", "05501", "15101"}))
        return ClaimPart::Judgment;
    return ClaimPart::None;
}

QString interestTableOf(const QString& t)
{
    // These five types use a table named after the type itself, e.g. "04902" gives "tip04902".
    if (in(t, {"04901", "04902", "04903", "04907", "04908"}))
        return QStringLiteral("tip") + t;
    if (in(t, {"04904", "05101", "05102"}))
        return QStringLiteral("tip04904");
    if (in(t, {"04905", "05001"}))
        return QStringLiteral("tip04905");
    if (in(t, {"04999", "05199", "05301", "05401", "05501", "15101", "15201"}))
        return QStringLiteral("tip05301");
    if (in(t, {"05201", "15301", "16301"}))
        return QStringLiteral("tip16301");
    return {};
}

// The same mapping as interestTableOf, except that 05601 and 05602 also read their rows from
// "tip04904".
QString rowTableOf(const QString& t)
{
    if (in(t, {"04901", "04902", "04903", "04907", "04908"}))
        return QStringLiteral("tip") + t;
    if (in(t, {"04904", "05101", "05102", "05601", "05602"}))
        return QStringLiteral("tip04904");
    if (in(t, {"04905", "05001"}))
        return QStringLiteral("tip04905");
    if (in(t, {"04999", "05199", "15201", "05301", "05401", "05501", "15101"}))
        return QStringLiteral("tip05301");
    if (in(t, {"05201", "15301", "16301"}))
        return QStringLiteral("tip16301");
    return {};
}

}  // namespace icra::etakip
