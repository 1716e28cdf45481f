/*
 * Pure text helpers for the export document: XML escaping, Turkish upper case, name splitting, and
 * the formatting of amounts, dates and stored numbers.
 */
#include "etakip/xmltext.h"

#include "calc/money.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace icra::etakip {

namespace {

// True for tab, LF, CR and the listed ranges. Other control characters, surrogate code units,
// U+FFFE and U+FFFF fail, and XmlEscape drops them.
bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

QString XmlEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        char32_t code = ch.unicode();
        // A complete surrogate pair is copied unchanged and skips the switch. Every pair encodes a
        // code point from U+10000 up, which the allowed ranges include.
        if (ch.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += text.at(++i);
            continue;
        }
        if (ch.isSurrogate())
            continue;  // a lone half of a pair
        switch (code) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // A CR followed by LF uses up both characters, so "a\r\nb" stays one break, "a\r\nb",
        // while a lone CR in "a\rb" also becomes "a\r\nb".
        case '\r':
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\r\n");
            break;
        case '\n': out += QLatin1String("\r\n"); break;
        // Everything else that is allowed is copied, the apostrophe included. A character that is
        // not allowed, such as U+0001, is dropped with nothing put in its place.
        default:
            if (allowedInXml(code))
                out += ch;
        }
    }
    return out;
}

QString TurkishUpper(const QString& text)
{
    QString out = text;
    // Surrogates are left alone so a pair is never broken. Each QChar maps to exactly one QChar,
    // so "istanbul" becomes "İSTANBUL" with the same length.
    for (QChar& ch : out) {
        if (ch == QLatin1Char('i'))
            ch = QChar(0x0130);  // İ
        else if (ch == QChar(0x0131))
            ch = QLatin1Char('I');  // ı
        else if (!ch.isSurrogate())
            ch = ch.toUpper();
    }
    return out;
}

NameParts SplitName(const QString& name)
{
    // For "Ali Veli Can" the last blank is at 8 and the surname is "Can"; " Can" is found at 8 and
    // removed with its blank, leaving "Ali Veli". For "Ali" both parts are "Ali". For "Ali " the
    // surname is "" and the given name is "Ali".
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    NameParts p;
    p.surname = blank < 0 ? name : name.mid(blank + 1);
    p.given = name;
    const qsizetype at = name.indexOf(QLatin1Char(' ') + p.surname);
    if (at >= 0)
        p.given.remove(at, p.surname.size() + 1);
    return p;
}

QString FormatAmount(double value)
{
    const std::int64_t raw = calc::Money::fromDouble(value).raw();
    const std::int64_t a = raw < 0 ? -raw : raw;
    // The arithmetic treats raw as hundredths of a cent: raw 123450 gives (123450 + 50) / 100 =
    // 1235 cents, printed as "12.35".
    const std::int64_t cents = (a + 50) / 100;  // half a cent away from zero
    QString s = QString::number(cents / 100) + QLatin1Char('.')
        + QString::number(cents % 100).rightJustified(2, QLatin1Char('0'));
    // The minus sign is added only when the rounded amount is not zero, so a tiny negative value
    // prints "0.00".
    return raw < 0 && cents != 0 ? QLatin1Char('-') + s : s;
}

QString FormatDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormatStored(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool ok = false;
    const double d = value.toDouble(&ok);
    // A value that does not convert to a number is returned as its trimmed text.
    if (!ok)
        return value.toString().trimmed();
    // The C locale gives "." and no grouping, and the shortest form drops trailing zeros, so
    // 1500.0 prints as "1500".
    return QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest);
}

}  // namespace icra::etakip
