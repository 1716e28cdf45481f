#pragma once
// Sends one message through an SMTP server with libcurl, either with TLS
// from the first byte (SMTPS) or over STARTTLS, which the server must offer:
// the session is refused when it does not, so the password never travels in
// the clear. The server's certificate is checked against the system's
// certificate store, or against `caFile` when one is given (an office with
// its own mail server). AUTH uses what the server offers.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace icra::eposta {

struct SmtpJob {
    QString host;
    int port = 0;
    bool implicitTls = false;   // SMTPS; otherwise STARTTLS is required
    QString login;
    QString password;
    QString from;
    QStringList recipients;
    QByteArray message;   // the whole message, CRLF line ends
    QString caFile;       // empty: the system store
    int timeoutSeconds = 120;
};

// Empty on success, otherwise why the message was not sent (Turkish, with
// libcurl's own explanation and the server's last answer when it gave one).
QString sendMail(const SmtpJob& job);

}  // namespace icra::eposta
