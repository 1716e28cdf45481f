/*
 * Binds two main-window commands to modal windows: one opens TFrmDilekce on the window's current
 * file with the session, and the other opens TFrmDilekceHazirlay, which needs neither.
 */
#include "documents/ui/petitioncommands.h"

#include "documents/ui/tfrmdilekce.h"
#include "documents/ui/tfrmdilekcehazirlay.h"
#include "shell/ui/commands.h"
#include "shell/ui/tfrmicra.h"

namespace icra::documents {

void installPetitionCommands(shell::Tfrmicra& window, shell::Session& session)
{
    window.setCommand(shell::Cmd::Dilekceler, [&window, &session] {
        TFrmDilekce w(session, window.currentFile(), &window);
        w.run();
    });
    window.setCommand(shell::Cmd::BenimDilekcelerim, [&window] {
        TFrmDilekceHazirlay w(&window);
        w.run();
    });
}

}  // namespace icra::documents
