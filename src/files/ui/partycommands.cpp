/*
 * Registers with the main window the commands that open the party windows: each closure builds its
 * dialog on the stack, runs it modally and destroys it when exec returns. The closures hold the
 * main window and the session by reference, so both must outlive the commands. The account table
 * is the one window made once and reused. The office window opener is set here too.
 */
#include "files/ui/partycommands.h"

#include "files/ui/officewindow.h"
#include "files/ui/tfrmborcludetay.h"
#include "files/ui/tfrmborcluliste.h"
#include "files/ui/tfrmibanicratablo.h"
#include "files/ui/tfrmmuvekkildetay.h"
#include "files/ui/tfrmmuvekkilliste.h"
#include "shell/session.h"
#include "shell/ui/commands.h"
#include "shell/ui/tfrmburo.h"
#include "shell/ui/tfrmicra.h"

namespace icra::files::ui {

void installPartyCommands(shell::Tfrmicra& window, shell::Session& session)
{
    using shell::Cmd;
    // The opener keeps a reference to the session for as long as it stays installed.
    setOfficeWindowOpener([&session](QWidget* parent) {
        shell::Tfrmburo w(session.db(), parent);
        w.exec();
    });
    window.setCommand(Cmd::MuvekkilListesi, [&window, &session] {
        TFrmMuvekkilListe w(session, int(window.currentFile()), false, &window);
        w.exec();
    });
    window.setCommand(Cmd::BorcluListesi, [&window, &session] {
        TFrmBorcluListe w(session, false, &window);
        w.exec();
    });
    // The account table lives as long as the main window and keeps its state.
    auto* accounts = new TFrmIbanIcraTablo(session, &window);
    window.setCommand(Cmd::IcraDaireBilgileri, [accounts] { accounts->exec(); });
    // sira is narrowed to int before it reaches either detail window.
    window.setPartyHandler([&window, &session](bool creditor, qint64 sira) {
        if (creditor) {
            TFrmMuvekkilDetay w(session, int(window.currentFile()), int(sira), &window);
            w.exec();
        } else {
            TFrmBorcluDetay w(session, int(sira), &window);
            w.exec();
        }
    });
}

}  // namespace icra::files::ui
