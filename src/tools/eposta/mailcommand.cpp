/*
 * Turns the helper's argument list into a MailCommand and checks it. The gate compares the first
 * argument with the mark, and parseCommand reads positions 2 to 8. splitRecipients and
 * plainAddress clean and vet the addresses. parseCommand always returns a filled command and
 * reports only the first problem it meets, so callers must check the error before using the
 * command.
 */
#include "tools/eposta/mailcommand.h"

#include <QFileInfo>

#include <utility>

namespace icra::eposta {

bool passesGate(const QStringList& arguments)
{
    return !arguments.isEmpty() && arguments.first() == kMark;
}

QStringList splitRecipients(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString a = part.trimmed();
        if (!a.isEmpty())
            out << a;
    }
    return out;
}

bool plainAddress(const QString& address)
{
    if (address.count(QLatin1Char('@')) != 1 || address.startsWith(QLatin1Char('@'))
        || address.endsWith(QLatin1Char('@')) || address.size() > 254)
        return false;
    static const QString forbidden = QStringLiteral("<>,;:\"()[]\\");
    for (const QChar c : address) {
        if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
    }
    return true;
}

MailCommand parseCommand(const QStringList& arguments, QString* error)
{
    // Positions are 1-based as in mailcommand.h, and a position past the end yields an empty
    // string, so a short list fails the checks below instead of reading out of range.
    const auto arg = [&arguments](int position) {
        return position - 1 < arguments.size() ? arguments.at(position - 1) : QString();
    };
    MailCommand c;
    QString problem;
    c.host = arg(2).trimmed();
    bool portOk = false;
    c.port = arg(3).trimmed().toInt(&portOk);
    c.implicitTls = c.port == 465;
    for (const auto& [scheme, tls] : {std::pair{QStringLiteral("smtps://"), true},
                                      std::pair{QStringLiteral("smtp://"), false}}) {
        if (c.host.startsWith(scheme, Qt::CaseInsensitive)) {
            c.host = c.host.mid(scheme.size());
            c.implicitTls = tls;
        }
    }
    c.account = arg(4).trimmed();
    c.recipients = splitRecipients(arg(5));
    c.subject = arg(6);
    c.text = arg(7);
    const QString attachment = arg(8).trimmed();
    // A path that is not an existing file is dropped without a problem being reported, leaving
    // attachment empty.
    if (!attachment.isEmpty() && QFileInfo(attachment).isFile())
        c.attachment = attachment;

    if (c.host.isEmpty() || c.host.contains(QLatin1Char('/')) || c.host.contains(QLatin1Char(' ')))
        problem = QStringLiteral("Geçersiz posta sunucusu: \"%1\"").arg(c.host);
    else if (!portOk || c.port <= 0 || c.port > 65535)
        problem = QStringLiteral("Geçersiz port: \"%1\"").arg(arg(3));
    else if (!plainAddress(c.account))
        problem = QStringLiteral("Geçersiz gönderen adresi: \"%1\"").arg(c.account);
    else if (c.recipients.isEmpty())
        problem = QStringLiteral("Alıcı adresi yok");
    else {
        for (const QString& r : c.recipients) {
            if (!plainAddress(r)) {
                problem = QStringLiteral("Geçersiz alıcı adresi: \"%1\"").arg(r);
                break;
            }
        }
    }
    if (error)
        *error = problem;
    return c;
}

}  // namespace icra::eposta
