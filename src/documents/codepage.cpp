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

std::optional<unsigned char> encode1254(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return static_cast<unsigned char>(u);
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
