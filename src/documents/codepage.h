#pragma once
// The single-byte code pages RTF templates use: Windows-1254 (Turkish) and
// Windows-1252 (Western). Anything else is read as Windows-1252.

#include <QChar>
#include <optional>

namespace icra::documents {

// The character of `byte` in code page `codePage` (1254 or 1252).
QChar decodeByte(unsigned char byte, int codePage);
// The Windows-1254 byte of `c`, when it has one.
std::optional<unsigned char> encode1254(QChar c);

}  // namespace icra::documents
