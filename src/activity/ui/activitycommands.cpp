/*
 * Builds the collection and expense entry screens and registers them as main-window commands,
 * together with the mail settings window. makeCollectionScreen reads the file's currency to choose
 * the lira or the foreign-currency screen. run shows a screen only when it has a file, and reports
 * whether anything changed.
 */
#include "activity/ui/activitycommands.h"

#include "activity/collections.h"
#include "activity/ui/tformmasraflarn.h"
#include "activity/ui/tformtahsiln.h"
#include "activity/ui/tformtahsilxx.h"
#include "activity/ui/tfrmemail.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmicra.h"

namespace icra::activity::ui {

namespace {

ScreenOutcome run(EntryScreen& screen)
{
    // Without a file the outcome stays default-constructed, and nothing is shown.
    if (!screen.hasFile())
        return {};
    screen.exec();
    return {screen.changed(), screen.fileChanged()};
}

}  // namespace

std::unique_ptr<EntryScreen> makeCollectionScreen(shell::Session& session, qint64 icraSira, QWidget* parent)
{
    QString currency;
    try {
        currency = session.db()
                       .scalar(QStringLiteral("SELECT Icra_parabirimi FROM icra WHERE Icra_sira = ?"), {icraSira})
                       .toString();
    } catch (const db::DbError& e) {
        // After a read error the message is shown, and the empty currency is still passed to
        // collectionScreenFor.
        shell::messages().error(e.text());
    }
    if (collectionScreenFor(currency) == CollectionScreen::Lira)
        return std::make_unique<TFormTahsiln>(session, icraSira, parent);
    return std::make_unique<TFormTahsilxx>(session, icraSira, parent);
}

ScreenOutcome openCollections(shell::Session& session, qint64 icraSira, QWidget* parent)
{
    const auto screen = makeCollectionScreen(session, icraSira, parent);
    return run(*screen);
}

ScreenOutcome openExpenses(shell::Session& session, qint64 icraSira, QWidget* parent)
{
    TFormMasraflarn screen(session, icraSira, parent);
    return run(screen);
}

void installActivityCommands(shell::Tfrmicra& window)
{
    const auto collections = [&window] {
        if (window.currentFile() == 0)
            return;
        // The main window reloads the file only when the screen reports the file itself changed.
        if (openCollections(window.session(), window.currentFile(), &window).fileChanged)
            window.loadCurrentFile();
    };
    window.setCommand(shell::Cmd::Tahsilatlar, collections);
    // Both commands share one handler, so the screen depends on the file's currency, not on which
    // command was chosen.
    window.setCommand(shell::Cmd::TahsilatlarDoviz, collections);
    window.setCommand(shell::Cmd::Masraflar, [&window] {
        if (window.currentFile() != 0)
            openExpenses(window.session(), window.currentFile(), &window);
    });
    window.setCommand(shell::Cmd::EmailAyarlari, [&window] {
        TFrmEmail w(window.session(), &window);
        w.exec();
    });
}

}  // namespace icra::activity::ui
