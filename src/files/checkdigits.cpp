/*
 * Pure tests of length, digits and check digits for identity numbers and IBANs, plus the question
 * texts shown when check digits do not match.
 */
#include "files/checkdigits.h"

namespace icra::files {

const QString kIdentityCheckQuestion =
    QStringLiteral("TC kimlik numarasının kontrol haneleri tutmuyor, yazım hatası olabilir. Yine de kaydedilsin mi?");
const QString kIbanCheckQuestion =
    QStringLiteral("IBAN hesap numarasının kontrol haneleri tutmuyor, yazım hatası olabilir. Yine de kaydedilsin mi?");

bool hasDigits(const QString& text, int count)
{
    if (text.size() != count)
        return false;
    for (QChar c : text) {
        // Only ASCII 0-9 count; other Unicode digits fail.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool identityNumberValid(const QString& number)
{
    if (!hasDigits(number, 11) || number.at(0) == QLatin1Char('0'))
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = number.at(i).unicode() - '0';
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    // The tenth digit is (7 × the sum of digits 1, 3, 5, 7, 9 − the sum of digits 2, 4, 6, 8) mod
    // 10. Adding 10 and taking % again turns a negative remainder into 0-9: for odd 5 and even 40,
    // -5 becomes 5.
    const int tenth = ((odd * 7 - even) % 10 + 10) % 10;
    int firstTen = 0;
    for (int i = 0; i < 10; ++i)
        firstTen += d[i];
    // The eleventh digit must equal the sum of the first ten, mod 10.
    return d[9] == tenth && d[10] == firstTen % 10;
}

bool ibanValid(const QString& iban)
{
    QString s;
    for (QChar c : iban) {
        // Whitespace anywhere is ignored, not only at the ends.
        if (!c.isSpace())
            s += c.toUpper();
    }
    if (s.size() < 5 || s.size() > 34)
        return false;
    // Country and check digits go to the end; letters count 10 (A) to 35 (Z).
    const QString moved = s.mid(4) + s.left(4);
    int remainder = 0;
    for (QChar c : moved) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            // The remainder is reduced after each digit, so it stays small enough for int instead
            // of building the whole number. A letter adds two digits, hence × 100.
            remainder = (remainder * 10 + (c.unicode() - '0')) % 97;
        } else if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            const int v = c.unicode() - 'A' + 10;
            remainder = (remainder * 100 + v) % 97;
        } else {
            // Any other character, such as "-", makes the IBAN invalid.
            return false;
        }
    }
    return remainder == 1;
}

}  // namespace icra::files
