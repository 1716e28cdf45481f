/*
 * Holds the fixed code tables of an enforcement file and the lookups over them. Each table is a
 * function-local static, built once on first use from UTF-8 description/code pairs. Every lookup
 * trims the code first, so padded codes read from the database still match. The proceeding type
 * list carries a heading row, which proceedingTypeChoice steps past and proceedingTypeRow never
 * returns. currencyForDate and isLiraCurrency decide the lira label from the filing date.
 */
#include "files/filecodes.h"

namespace icra::files {

namespace {

// The literals are decoded as UTF-8 so the Turkish letters in the descriptions survive.
std::vector<CodeEntry> build(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::vector<CodeEntry> out;
    for (const auto& [d, c] : list)
        out.push_back({QString::fromUtf8(d), QString::fromUtf8(c)});
    return out;
}

// The code of the heading row in the editor list; it marks a row that cannot be chosen as a type.
const QString kHeadingCode = QStringLiteral("04900");

}  // namespace

const std::vector<CodeEntry>& proceedingTypeList()
{
    // The order is the display order. The indices that proceedingTypeChoice and proceedingTypeRow
    // work with refer to it, so inserting a row shifts every later index.
    static const std::vector<CodeEntry> list = build({
        {"2     - MENKUL TESLİMİ VEYA GAYRIMENKUL TAHLİYE VE TESLİMİ (54)", "05401"},
        {"3     - ÇOCUK TESLİMİ VEYA ÇOCUKLA KİŞİSEL İLİŞKİ (55)", "05501"},
        {"4-5  - İLAMLI İCRA EMRİ (53)", "05301"},
        {"6     - İPOTEĞİN PARAYA ÇEVRİLMESİ (İLAMLI) (151)", "15101"},
        {"7     - İLAMSIZ TAKİPLER (49)", "04900"},
        {"         SENEDE BAĞLI ADİ ALACAK", "04901"},
        {"         TİCARİ ALACAK", "04902"},
        {"         BANKA ALACAĞI", "04903"},
        {"         KİRA ALACAĞI", "04904"},
        {"         DİĞER ALACAK", "04905"},
        {"         ASKİ ALACAĞI", "04907"},
        {"         TELEKOM ALACAĞI", "04908"},
        {"         GENEL", "04999"},
        {"8     - MENKUL REHNİNİN PARAYA ÇEVRİLMESİ (50)", "05001"},
        {"9     - İPOTEĞİN PARAYA ÇEVRİLMESİ (152)", "15201"},
        {"10   - KAMBİYO SENETLERİYLE İCRA TAKİBİ (163)", "16301"},
        {"11   - İFLAS YOLU İLE ADİ TAKİP (153)", "15301"},
        {"12   - KAMBİYO SENETLERİYLE İFLAS TAKİBİ (52)", "05201"},
        {"13   - ADİ KİRA VE HASILAT KİRASI (51)", "05101"},
        {"        ADİ KİRA VE HASILAT KİRASI", "05199"},
        {"14   - İLAMSIZ TAHLİYE (56)", "05601"},
    });
    return list;
}

int proceedingTypeChoice(int index)
{
    const auto& list = proceedingTypeList();
    // An index out of range, such as -1, comes back unchanged.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return index;
    // Index 4 holds the heading "04900", so 5 is returned, which is the first entry under it.
    // Every other index maps to itself.
    return list[index].code == kHeadingCode ? index + 1 : index;
}

int proceedingTypeRow(const QString& code)
{
    // The code is trimmed, so " 04901 " finds row 5.
    const QString c = code.trimmed();
    const auto& list = proceedingTypeList();
    for (int i = 0; i < static_cast<int>(list.size()); ++i)
        if (list[i].code == c && c != kHeadingCode)
            return i;
    return -1;
}

QString searchTypeDescription(const QString& code)
{
    // A separate list from the editor's. It holds codes the editor list lacks (05102, 05602) and
    // its labels carry the group number. The first matching entry wins, and an unknown code gives
    // an empty string.
    static const std::vector<CodeEntry> list = build({
        {"7  - SENEDE BAĞLI ADİ ALACAK", "04901"},
        {"7  - TİCARİ ALACAK", "04902"},
        {"7  - BANKA ALACAĞI", "04903"},
        {"7  - KİRA ALACAĞI", "04904"},
        {"7  - DİĞER ALACAK", "04905"},
        {"7  - ASKİ ALACAĞI", "04907"},
        {"7  - TELEKOM ALACAĞI", "04908"},
        {"7  - GENEL", "04999"},
        {"8  - MENKUL REHNİNİN PARAYA ÇEVRİLMESİ", "05001"},
        {"13 - ADİ KİRA VE HASILAT KİRASI", "05101"},
        {"13 - ADİ KİRA VE HASILAT KİRASI ) TAHLİYE İSTEMLİ)", "05102"},
        {"13 - ADİ KİRA VE HASILAT KİRASI", "05199"},
        {"12 - KAMBİYO SENETLERİYLE İFLAS TAKİBİ", "05201"},
        {"4-5 - İLAMLI İCRA EMRİ", "05301"},
        {"2  - MENKUL TESLİMİ VEYA GAYRIMENKUL TAHLİYE VE TESLİMİ", "05401"},
        {"3  - ÇOCUK TESLİMİ VEYA ÇOCUKLA KİŞİSEL İLİŞKİ", "05501"},
        {"14 - İLAMSIZ TAHLİYE", "05601"},
        {"56 - İLAMSIZ TAHLİYE (TAHLİYE TAAHHÜDÜ NEDENİYLE)", "05602"},
        {"6  - İPOTEĞİN PARAYA ÇEVRİLMESİ", "15101"},
        {"9  - İPOTEĞİN PARAYA ÇEVRİLMESİ", "15201"},
        {"11 - İFLAS YOLU İLE ADİ TAKİP", "15301"},
        {"10 - KAMBİYO SENETLERİYLE İCRA TAKİBİ", "16301"},
    });
    const QString c = code.trimmed();
    for (const CodeEntry& e : list)
        if (e.code == c)
            return e.description;
    return {};
}

const std::vector<CodeEntry>& currencyList()
{
    static const std::vector<CodeEntry> list = build({
        {"Türk Lirası", "TL"},
        {"Yeni Türk Lirası", "YTL"},
        {"Amerikan Doları", "USD"},
        {"Euro", "EUR"},
        {"Alman Markı", "DM"},
        {"İngiliz Sterlini", "GBP"},
    });
    return list;
}

const std::vector<CodeEntry>& stateList()
{
    static const std::vector<CodeEntry> list = build({
        {"Derdest", "0"},
        {"İnfaz", "1"},
        {"Atıl", "2"},
        {"İade", "3"},
    });
    return list;
}

QString stateName(const QString& code)
{
    const QString c = code.trimmed();
    // The lookup runs over stateList after trimming, so " 1" gives "İnfaz".
    for (const CodeEntry& e : stateList())
        if (e.code == c)
            return e.description;
    return {};
}

bool isLiraCurrency(const QString& code)
{
    const QString c = code.trimmed();
    // " TL " and "" count as lira; "USD" does not.
    return c.isEmpty() || c == QLatin1String("TL") || c == QLatin1String("YTL");
}

QString currencyForDate(const QString& code, const QDate& filingDate)
{
    const QString c = code.trimmed();
    // With an invalid date the trimmed code is returned unchanged.
    if (!filingDate.isValid())
        return c;
    // Both ends of the range are inclusive. "TL" on a date inside the range becomes "YTL", "YTL"
    // outside it becomes "TL", and "USD" passes through.
    const bool newLiraYears = filingDate >= QDate(2005, 1, 1) && filingDate <= QDate(2008, 12, 31);
    if (c == QLatin1String("TL") && newLiraYears)
        return QStringLiteral("YTL");
    if (c == QLatin1String("YTL") && !newLiraYears)
        return QStringLiteral("TL");
    return c;
}

}  // namespace icra::files
