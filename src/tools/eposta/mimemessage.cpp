/*
 * Builds the raw bytes of one outgoing message: the headers, then either a single base64 text body
 * or a multipart/mixed body holding the text and the attachment. flatten turns CR, LF and tab into
 * blanks, so a caller's value cannot start a new header line. randomToken supplies both the
 * Message-ID and the multipart boundary.
 */
#include "tools/eposta/mimemessage.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace icra::eposta {

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

QString flatten(QString value)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    return value.replace(breaks, QStringLiteral(" "));
}

bool plainAscii(const QString& value)
{
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// RFC 5322 date: "Mon, 05 Feb 2024 14:05:09 +0300", in English whatever the locale.
QByteArray mailDate(const QDateTime& when)
{
    const QLocale c = QLocale::c();
    // Seconds become minutes: an offset of 10800 s gives 180, printed as "+0300". The C locale
    // keeps day and month names in English.
    const int offset = when.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray randomToken()
{
    QByteArray bytes(12, Qt::Uninitialized);
    // Three 32-bit words fill the 12 bytes, and hex encoding turns them into 24 characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 3);
    return bytes.toHex();
}

// RFC 2231 form of a file name that is not plain ASCII: filename*=UTF-8''%C4%B0...
QByteArray fileNameParameters(const QString& name)
{
    const QString flat = flatten(name);
    // A quote or backslash would break the quoted form, so such names also take the
    // percent-encoded RFC 2231 form.
    if (plainAscii(flat) && !flat.contains(QLatin1Char('"')) && !flat.contains(QLatin1Char('\\')))
        return "name=\"" + flat.toLatin1() + "\"";
    return "name*=UTF-8''" + flat.toUtf8().toPercentEncoding();
}

}  // namespace

QByteArray encodeHeaderText(const QString& value)
{
    const QString flat = flatten(value);
    if (plainAscii(flat))
        return flat.toLatin1();
    // Encoded words of at most 75 characters: "=?UTF-8?B?" + 60 base64 + "?="
    // holds 45 bytes; a character is never split between two words.
    QList<QByteArray> words;
    QByteArray chunk;
    for (int i = 0; i < flat.size();) {
        // A surrogate pair is taken as one character so its four UTF-8 bytes stay in the same
        // word.
        const int len = flat.at(i).isHighSurrogate() && i + 1 < flat.size() ? 2 : 1;
        const QByteArray bytes = flat.mid(i, len).toUtf8();
        // Example: with 44 bytes in the chunk, a two-byte letter would make 46, so the word closes
        // at 44 and the letter starts the next one.
        if (chunk.size() + bytes.size() > 45) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
        i += len;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            out += kCrlf + ' ';
        out += "=?UTF-8?B?" + words.at(i).toBase64() + "?=";
    }
    return out;
}

QByteArray base64Lines(const QByteArray& data)
{
    const QByteArray all = data.toBase64();
    QByteArray out;
    // Leaves room for a CRLF after each 76-character line plus one for the last short line; empty
    // data gives an empty result.
    out.reserve(all.size() + all.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < all.size(); i += 76)
        out += all.mid(i, 76) + kCrlf;
    return out;
}

QByteArray buildMessage(const MimeParts& parts)
{
    const QByteArray from = parts.from.toLatin1();
    const QByteArray domain = from.mid(from.indexOf('@') + 1);
    QByteArray m;
    m += "Date: " + mailDate(parts.date) + kCrlf;
    m += "From: <" + from + ">" + kCrlf;
    QByteArray to;
    for (const QString& r : parts.to)
        to += (to.isEmpty() ? "" : ",\r\n ") + ("<" + r.toLatin1() + ">");
    m += "To: " + to + kCrlf;
    m += "Subject: " + encodeHeaderText(parts.subject) + kCrlf;
    // The part of the sender after '@' names the Message-ID domain; an empty sender or one ending
    // in '@' falls back to localhost.
    m += "Message-ID: <" + randomToken() + "@" + (domain.isEmpty() ? QByteArray("localhost") : domain) + ">" + kCrlf;
    m += "MIME-Version: 1.0" + kCrlf;

    const QByteArray textPart = "Content-Type: text/plain; charset=UTF-8" + kCrlf
                                + "Content-Transfer-Encoding: base64" + kCrlf + kCrlf
                                + base64Lines(parts.text.toUtf8());
    if (parts.attachmentName.isEmpty()) {
        m += textPart;
        return m;
    }
    const QByteArray boundary = "=_tavrolin_" + randomToken();
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"" + kCrlf + kCrlf;
    m += "This is a message in MIME format." + kCrlf;
    m += "--" + boundary + kCrlf + textPart;
    const QByteArray params = fileNameParameters(parts.attachmentName);
    m += "--" + boundary + kCrlf;
    m += "Content-Type: application/octet-stream; " + params + kCrlf;
    m += "Content-Transfer-Encoding: base64" + kCrlf;
    // The same params serve both headers: "name=..." in Content-Type, and after the "file" prefix,
    // "filename=..." in Content-Disposition.
    m += "Content-Disposition: attachment; file" + params + kCrlf + kCrlf;
    m += base64Lines(parts.attachment);
    m += "--" + boundary + "--" + kCrlf;
    return m;
}

}  // namespace icra::eposta
