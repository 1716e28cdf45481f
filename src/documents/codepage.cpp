/*
 * Turns template bytes into characters and back again. Code pages 1252 and 1254 are decoded here
 * from a fixed table plus a few Turkish overrides. Every other page gets a Qt decoder chosen by
 * its converter name. CodePageDecoder picks one of these two paths once, when it is built, and is
 * then fed bytes one at a time. encode1254 reverses decodeByte by searching its bytes, and
 * storedRtfBytes uses it to turn a stored text column back into template bytes.
 */
#include "documents/codepage.h"

#include <array>

namespace icra::documents {

namespace {

// 0x80..0x9F of Windows-1252; 0 where the byte has no character.
constexpr std::array<char16_t, 32> High1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns 0xFFFF for each byte on which 1254 agrees with 1252, so decodeByte falls through to the
// shared rules; 0 marks a byte that has no character in 1254.
char16_t turkish(unsigned char b)
{
    switch (b) {
    case 0xD0: return 0x011E;  // Ğ
    case 0xDD: return 0x0130;  // İ
    case 0xDE: return 0x015E;  // Ş
    case 0xF0: return 0x011F;  // ğ
    case 0xFD: return 0x0131;  // ı
    case 0xFE: return 0x015F;  // ş
    case 0x8A: case 0x8E: case 0x9A: case 0x9E: return 0;  // not in 1254
    default: return 0xFFFF;
    }
}

}  // namespace

QChar decodeByte(unsigned char b, int codePage)
{
    // With page 1254, byte 0xFD gives ı; with 1252 the same byte passes the table and comes out as
    // U+00FD.
    if (codePage == 1254) {
        const char16_t t = turkish(b);
        if (t != 0xFFFF)
            return t ? QChar(t) : QChar(QChar::ReplacementCharacter);
    }
    if (b >= 0x80 && b < 0xA0) {
        const char16_t c = High1252[b - 0x80];
        return c ? QChar(c) : QChar(QChar::ReplacementCharacter);
    }
    return QChar(char16_t(b));
}

int codePageOfCharset(int charset)
{
    switch (charset) {
    case 0: case 1: return 0;        // ANSI, default: the document's
    case 2: return 1252;             // symbol fonts: their bytes as they are
    case 77: return 10000;           // Mac
    case 128: return 932;            // Shift-JIS
    case 129: return 949;            // Hangul
    case 130: return 1361;           // Johab
    case 134: return 936;            // GB2312
    case 136: return 950;            // Big5
    case 161: return 1253;           // Greek
    case 162: return 1254;           // Turkish
    case 163: return 1258;           // Vietnamese
    case 177: return 1255;           // Hebrew
    case 178: return 1256;           // Arabic
    case 186: return 1257;           // Baltic
    case 204: return 1251;           // Cyrillic
    case 222: return 874;            // Thai
    case 238: return 1250;           // Central European
    case 254: return 437;            // PC 437
    case 255: return 850;            // OEM
    default: return 0;
    }
}

namespace {

// The name Qt's converters know a code page by.
QByteArray converterName(int cp)
{
    switch (cp) {
    case 65001: return "UTF-8";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 1361: return "johab";
    case 10000: return "macintosh";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurope";
    case 10079: return "x-mac-icelandic";
    case 10081: return "x-mac-turkish";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    default: break;
    }
    // Gives "windows-874" and "windows-1250".."windows-1258"; 28595 gives "ISO-8859-5" and 850
    // gives "IBM850". Any other page gets an empty name, which leaves the decoder invalid.
    if (cp == 874 || (cp >= 1250 && cp <= 1258))
        return "windows-" + QByteArray::number(cp);
    if (cp >= 28591 && cp <= 28606)
        return "ISO-8859-" + QByteArray::number(cp - 28590);
    if (cp >= 437 && cp <= 869)
        return "IBM" + QByteArray::number(cp);
    return {};
}

}  // namespace

QString codePageName(int cp)
{
    switch (cp) {
    case 65001: return QStringLiteral("UTF-8");
    case 10000: return QStringLiteral("Mac Roman");
    case 437: return QStringLiteral("DOS 437 (\\pc)");
    case 850: return QStringLiteral("DOS 850 (\\pca)");
    default: break;
    }
    if (cp == 874 || (cp >= 1250 && cp <= 1258))
        return QStringLiteral("Windows-%1").arg(cp);
    return QStringLiteral("%1").arg(cp);
}

CodePageDecoder::CodePageDecoder(int codePage)
    : codePage_(codePage), builtIn_(codePage == 1252 || codePage == 1254)
{
    // 1252 and 1254 never go through Qt, so they decode even where Qt has no converter for them.
    if (!builtIn_) {
        const QByteArray name = converterName(codePage);
        if (!name.isEmpty())
            qt_ = QStringDecoder(name.constData());
    }
}

QString CodePageDecoder::feed(unsigned char byte)
{
    if (builtIn_)
        return QString(decodeByte(byte, codePage_));
    // Without a converter each byte becomes one replacement character, so the text still has one
    // character per byte.
    if (!qt_.isValid())
        return QString(QChar(QChar::ReplacementCharacter));
    const char c = char(byte);
    QString out = qt_.decode(QByteArrayView(&c, 1));
    // A single-byte page gives every byte at once, though a byte without a
    // character gives nothing; only a lead byte leaves the decoder waiting.
    mid_ = out.isEmpty() && byte >= 0x80;
    return out;
}

void CodePageDecoder::reset()
{
    // Only a decoder left waiting on a lead byte has state to drop; mid_ is cleared in every case,
    // so midCharacter() is false afterwards.
    if (mid_)
        qt_.resetState();
    mid_ = false;
}

std::optional<unsigned char> encode1254(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return static_cast<unsigned char>(u);
    // Searches 0x80..0xFF for a byte that decodes to c, so the answer always agrees with
    // decodeByte: ğ finds 0xF0. The replacement character is refused because several bytes decode
    // to it.
    for (int b = 0x80; b < 0x100; ++b)
        if (decodeByte(static_cast<unsigned char>(b), 1254) == c && c != QChar(QChar::ReplacementCharacter))
            return static_cast<unsigned char>(b);
    return std::nullopt;
}

QByteArray storedRtfBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        // A character below 0x100 is written as the byte it was loaded from, before any 1254
        // search. So é (U+00E9) stays 0xE9, while ı (U+0131) is searched and comes out as 0xFD.
        if (c.unicode() < 0x100)
            out.append(char(c.unicode()));
        else if (const auto b = encode1254(c))
            out.append(char(*b));
        else
            out.append("\\u" + QByteArray::number(qint16(c.unicode())) + '?');
    }
    return out;
}

}  // namespace icra::documents
