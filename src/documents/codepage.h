#pragma once
// The code pages of RTF templates. Windows-1254 (Turkish) and Windows-1252
// (Western) are built in; any other code page a template names (Cyrillic,
// Greek, Mac, DOS, UTF-8, the East Asian double-byte pages ...) is read
// through the converters Qt has on this machine.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace icra::documents {

// The character of `byte` in code page `codePage` (1254 or 1252).
QChar decodeByte(unsigned char byte, int codePage);
// The code page of an RTF font charset (\fcharsetN); 0 where the font
// follows the document's code page.
int codePageOfCharset(int charset);

// How a code page is called in messages ("Windows-1251", "UTF-8", "Mac Roman").
QString codePageName(int codePage);

// Decodes the bytes of one code page one at a time. A character of a
// multi-byte code page comes out with its last byte; until then feed()
// gives nothing and midCharacter() is true.
class CodePageDecoder {
public:
    explicit CodePageDecoder(int codePage);
    // False when Qt cannot read this code page here.
    bool isValid() const { return builtIn_ || qt_.isValid(); }
    QString feed(unsigned char byte);
    bool midCharacter() const { return mid_; }
    // Drops an incomplete character.
    void reset();

private:
    int codePage_;
    bool builtIn_;
    QStringDecoder qt_;
    bool mid_ = false;
};

// The Windows-1254 byte of `c`, when it has one.
std::optional<unsigned char> encode1254(QChar c);

// The bytes of an RTF template kept in a text column. Rows loaded from the
// delivered files hold each byte as the character of the same number, and
// go back byte for byte; a letter typed or pasted into a row (ş, ğ, İ ...)
// goes out as its Windows-1254 byte, and any other character as an RTF
// Unicode escape, so nothing becomes a question mark.
QByteArray storedRtfBytes(const QString& text);

}  // namespace icra::documents
