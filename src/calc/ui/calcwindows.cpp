/*
 * Registers two commands on the main window. Each opens a modal window for the current file and
 * does nothing while no file is selected (key 0). Also creates the account table window, hidden.
 */
#include "calc/ui/calcwindows.h"

#include "calc/ui/tformharclary.h"
#include "calc/ui/tfrmhesapnakli.h"
#include "calc/ui/tfrmiskonto.h"
#include "shell/ui/tfrmicra.h"

namespace icra::calc::ui {

TFrmHesapNakli* installCalcWindows(shell::Tfrmicra& window, shell::Session& session)
{
    // The commands capture the window and the session by reference, so both must outlive the
    // commands.
    window.setCommand(shell::Cmd::IlkMasraflar, [&window, &session] {
        if (window.currentFile() == 0)
            return;
        TFormHarclary costs(session, window.currentFile(), &window);
        costs.exec();
    });
    window.setCommand(shell::Cmd::Indirim, [&window, &session] {
        if (window.currentFile() == 0)
            return;
        TFrmIskonto discount(session, window.currentFile(), &window);
        discount.exec();
    });
    // Parented to the main window, which deletes it.
    auto* accountTable = new TFrmHesapNakli(session, &window);
    accountTable->hide();
    return accountTable;
}

}  // namespace icra::calc::ui
