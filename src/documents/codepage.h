#pragma once
// The single-byte code pages RTF templates use: Windows-1254 (Turkish) and
// Windows-1252 (Western). Anything else is read as Windows-1252.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace icra::documents {

// The character of `byte` in code page `codePage` (1254 or 1252).
QChar decodeByte(unsigned char byte, int codePage);
// The Windows-1254 byte of `c`, when it has one.
std::optional<unsigned char> encode1254(QChar c);

// The bytes of an RTF template kept in a text column. Rows loaded from the
// delivered files hold each byte as the character of the same number, and
// go back byte for byte; a letter typed or pasted into a row (ş, ğ, İ ...)
// goes out as its Windows-1254 byte, and any other character as an RTF
// Unicode escape, so nothing becomes a question mark.
QByteArray storedRtfBytes(const QString& text);

}  // namespace icra::documents
