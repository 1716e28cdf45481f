/*
 * Writes numbers in Turkish words. AmountToWords reduces the text to its rounded whole digits with
 * wholeDigits, splits them into groups of three from the right, writes each group with
 * ThreeDigitWords and appends the group's scale word. MoneyInWords rounds a Money value to
 * hundredths, picks the unit and sub-unit names from the currency code, and writes both parts with
 * AmountToWords, capitalising the first word.
 */
#include "documents/amountwords.h"

#include <array>

namespace icra::documents {

namespace {

// Indexed by digit; index 0 is empty so that zero digits add no word.
const std::array<QString, 10> Units = {QString(), QStringLiteral("bir"), QStringLiteral("iki"),
    QStringLiteral("üç"), QStringLiteral("dört"), QStringLiteral("beş"), QStringLiteral("altı"),
    QStringLiteral("yedi"), QStringLiteral("sekiz"), QStringLiteral("dokuz")};
const std::array<QString, 10> Tens = {QString(), QStringLiteral("on"), QStringLiteral("yirmi"),
    QStringLiteral("otuz"), QStringLiteral("kırk"), QStringLiteral("elli"), QStringLiteral("altmış"),
    QStringLiteral("yetmiş"), QStringLiteral("seksen"), QStringLiteral("doksan")};
// The scale word of each group of three digits, from the right.
const std::array<QString, 8> Scale = {QString(), QString(), QStringLiteral("bin"), QStringLiteral("milyon"),
    QStringLiteral("milyar"), QStringLiteral("trilyon"), QStringLiteral("katrilyon"), QStringLiteral("kentilyon")};

// The first letter a capital by Turkish rules (i → İ).
QString capitalised(QString words)
{
    if (!words.isEmpty())
        words[0] = words[0] == QLatin1Char('i') ? QChar(0x0130) : words[0].toUpper();
    return words;
}

// Any non-digit counts as 0.
int digit(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

// The whole digits of an amount text rounded half away from zero; "" when
// it is not a number.
QString wholeDigits(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    QChar decimal;
    // A comma is always the decimal mark. Without one, a single dot is decimal ("1234.5") and
    // several dots are thousands separators. "1.234" is therefore read as 1,234 and gives 1.
    if (t.contains(QLatin1Char(',')))
        decimal = QLatin1Char(',');
    else if (t.count(QLatin1Char('.')) == 1)
        decimal = QLatin1Char('.');
    QString whole = t;
    QString frac;
    if (!decimal.isNull()) {
        const qsizetype at = t.lastIndexOf(decimal);
        whole = t.left(at);
        frac = t.mid(at + 1);
    }
    // Thousands dots in the whole part are dropped: "1.234,50" gives "1234".
    whole.remove(QLatin1Char('.'));
    if (whole.isEmpty() && frac.isEmpty())
        return {};
    for (QChar c : whole + frac)
        if (!c.isDigit() || c.unicode() > '9')
            return {};
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Only the first fraction digit decides, and the sign is already gone, so rounding is half
    // away from zero. "199,5" carries through the nines to "200"; "999,5" becomes "000" and gets a
    // leading "1".
    if (!frac.isEmpty() && digit(frac[0]) >= 5) {
        // add one to the whole digits
        int i = int(whole.size()) - 1;
        while (i >= 0 && whole[i] == QLatin1Char('9'))
            whole[i--] = QLatin1Char('0');
        if (i < 0)
            whole.prepend(QLatin1Char('1'));
        else
            whole[i] = QChar(whole[i].unicode() + 1);
    }
    // Leading zeros are removed, keeping one so that zero stays "0".
    while (whole.size() > 1 && whole[0] == QLatin1Char('0'))
        whole.remove(0, 1);
    return whole;
}

}  // namespace

QString ThreeDigitWords(const QString& group)
{
    // Takes the last three digits, left-padded: "7" becomes "007".
    const QString g = group.right(3).rightJustified(3, QLatin1Char('0'));
    QString words;
    const int h = digit(g[0]);
    if (h > 0)
        words = (h > 1 ? Units[size_t(h)] : QString()) + QStringLiteral("yüz");  // "yüz", never "biryüz"
    // Example: "060" has no hundreds, Tens[6] "altmış" and Units[0] empty, giving "altmış".
    return words + Tens[size_t(digit(g[1]))] + Units[size_t(digit(g[2]))];
}

QString AmountToWords(const QString& text)
{
    const QString digits = wholeDigits(text);
    // Groups are the digit count divided by three, rounded up. Eight or more would run past Scale,
    // so at most 21 digits are written.
    const int groups = int((digits.size() + 2) / 3);
    if (digits.isEmpty() || groups >= int(Scale.size()))
        return {};
    if (digits == QLatin1String("0"))
        return QStringLiteral("sıfır");
    QString out;
    for (int n = groups; n >= 1; --n) {
        // n counts groups from the right. For "262660", n=2 takes "262" and n=1 takes "660",
        // giving "ikiyüzaltmışiki" + "bin" + "altıyüzaltmış".
        const qsizetype end = digits.size() - qsizetype(n - 1) * 3;
        const qsizetype begin = qMax<qsizetype>(0, end - 3);
        const QString group = digits.mid(begin, end - begin);
        // All-zero groups are skipped with their scale word, so 1000000 is "birmilyon" with no
        // "bin".
        if (group.toInt() == 0)
            continue;
        // One thousand is "bin", not "birbin"; one million is "birmilyon".
        const QString words = n == 2 && group.toInt() == 1 ? QString() : ThreeDigitWords(group);
        out += words + Scale[size_t(n)];
    }
    return out;
}

QString MoneyInWords(calc::Money amount, const QString& currency)
{
    using calc::Money;
    const QString code = currency.trimmed().toUpper();
    QString unit = code;
    QString subunit = QStringLiteral("sent");
    if (code.isEmpty() || code == QLatin1String("TL") || code == QLatin1String("TRY")) {
        unit = QStringLiteral("Türk Lirası");
        subunit = QStringLiteral("kuruş");
    } else if (code == QLatin1String("USD")) {
        unit = QStringLiteral("ABD Doları");
    } else if (code == QLatin1String("EUR")) {
        unit = QStringLiteral("Avro");
    } else if (code == QLatin1String("GBP")) {
        unit = QStringLiteral("İngiliz Sterlini");
        subunit = QStringLiteral("peni");
    } else if (code == QLatin1String("CHF")) {
        unit = QStringLiteral("İsviçre Frangı");
        subunit = QStringLiteral("santim");
    }
    // The sign is dropped.
    const qint64 raw = amount.raw() < 0 ? -amount.raw() : amount.raw();
    // Rounded to the kuruş first, so that 9,9999 is ten lira, not "yüz kuruş".
    const qint64 kurusTotal = (raw + Money::Scale / 200) / (Money::Scale / 100);
    const qint64 lira = kurusTotal / 100;
    const qint64 kurus = kurusTotal % 100;
    // Under one unit only the sub-unit is written: 0,50 TL gives "Elli kuruş".
    if (lira == 0 && kurus > 0)
        return capitalised(AmountToWords(QString::number(kurus))) + QLatin1Char(' ') + subunit;
    QString text = capitalised(AmountToWords(QString::number(lira))) + QLatin1Char(' ') + unit;
    if (kurus > 0)
        text += QLatin1Char(' ') + AmountToWords(QString::number(kurus)) + QLatin1Char(' ') + subunit;
    return text;
}

}  // namespace icra::documents
