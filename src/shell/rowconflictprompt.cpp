/*
 * Builds the conflict text and shows it as a warning, then asks the shared reload question through
 * the installed Messages.
 */
#include "shell/rowconflictprompt.h"

#include "shell/messages.h"

namespace icra::shell {

QString conflictText(const QString& message, const QStringList& changes)
{
    if (changes.isEmpty())
        return message;
    // The message is followed by a blank line, a heading and then one change per line.
    return message + QStringLiteral("\n\nDeğişenler:\n") + changes.join(QLatin1Char('\n'));
}

bool offerReload(const QString& message, const QStringList& changes)
{
    messages().warn(conflictText(message, changes));
    return messages().ask(db::reloadQuestion());
}

bool offerReload(const db::RowChangedElsewhere& e, const QStringList& changes) { return offerReload(e.text(), changes); }

}  // namespace icra::shell
