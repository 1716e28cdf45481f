#pragma once
// One mail message in MIME form: UTF-8 text, the subject as RFC 2047
// encoded words, and an optional attachment in base64 under its file name.
// Lines end in CRLF; no line is longer than 78 characters.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace icra::eposta {

struct MimeParts {
    QString from;
    QStringList to;
    QString subject;
    QString text;
    QString attachmentName;   // empty: no attachment
    QByteArray attachment;
    QDateTime date = QDateTime::currentDateTime();
};

// A header value as it goes on the wire: plain ASCII stays, anything else
// becomes "=?UTF-8?B?...?=" words of at most 75 characters, folded onto
// continuation lines. Line breaks in the value become blanks.
QByteArray encodeHeaderText(const QString& value);

// Base64 split into lines of 76 characters, each ended by CRLF.
QByteArray base64Lines(const QByteArray& data);

// The whole message, headers and body.
QByteArray buildMessage(const MimeParts& parts);

}  // namespace icra::eposta
