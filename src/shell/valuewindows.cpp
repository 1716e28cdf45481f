/*
 * Keeps one process-wide table from window name to opener. Installing, checking and offering a
 * value window all go through it, so a missing-value warning becomes a yes/no question only when
 * some opener is installed.
 */
#include "shell/valuewindows.h"

#include "shell/messages.h"

#include <QHash>

namespace icra::shell {

namespace {

QHash<QString, ValueWindowOpener>& openers()
{
    static QHash<QString, ValueWindowOpener> table;
    return table;
}

}  // namespace

void setValueWindowOpener(const QString& window, ValueWindowOpener opener)
{
    // An empty function removes the entry, after which offerValueWindow falls back to a plain
    // warning for that window.
    if (opener)
        openers().insert(window, std::move(opener));
    else
        openers().remove(window);
}

bool canOpenValueWindow(const QString& window) { return openers().contains(window); }

bool offerValueWindow(const QString& message, const ValuePlace& place, const QString& title)
{
    const auto it = openers().constFind(place.window);
    if (it == openers().constEnd()) {
        messages().warn(message, title);
        return false;
    }
    if (!messages().ask(message + QStringLiteral("\n\n%1 penceresi açılsın mı?").arg(place.window)))
        return false;
    const ValueWindowOpener opener = it.value();  // the table may change while the window is open
    opener(place);
    return true;
}

}  // namespace icra::shell
