#pragma once
// The command line of eposta, as the main program's collection notice starts
// it (the calling convention is written down beside that caller):
//   1 "QuilbexMail"  2 host  3 port  4 account  5 recipients  6 subject
//   7 message text   8 optional attachment
// and the account's password as the first line of standard input.

#include <QString>
#include <QStringList>

namespace icra::eposta {

inline const QString kMark = QStringLiteral("QuilbexMail");

struct MailCommand {
    QString host;
    int port = 0;
    // TLS from the first byte (SMTPS) or STARTTLS. The host may be written
    // "smtps://name" or "smtp://name" to choose; otherwise port 465 is SMTPS
    // and every other port STARTTLS.
    bool implicitTls = false;
    QString account;        // the login and the From address
    QStringList recipients; // one RCPT TO each
    QString subject;
    QString text;
    QString attachment;     // empty, or a file that exists
};

// False when the first argument is not the mark exactly (letter case
// counts): the program then ends without sending anything.
bool passesGate(const QStringList& arguments);

// The command of `arguments` (the mark first, the program name not
// included). Missing arguments count as empty. Raises nothing: an argument
// that cannot be used is reported in `error` (Turkish, for standard error).
MailCommand parseCommand(const QStringList& arguments, QString* error);

// The addresses of a comma-separated list; blanks around them go, empty
// items are dropped.
QStringList splitRecipients(const QString& list);

// A bare address usable in an SMTP envelope and a header: one "@", no
// blanks, no control characters and none of <>,;:"()[]\.
bool plainAddress(const QString& address);

}  // namespace icra::eposta
