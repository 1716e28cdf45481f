/*
 * Binds "Raporlar Ekranı" to a TFrmRaporEkrani shown modally over the main window with exec.
 */
#include "reports/ui/reportcommands.h"

#include "reports/ui/tfrmraporekrani.h"
#include "shell/ui/commands.h"
#include "shell/ui/tfrmicra.h"

#include <QTimer>

namespace icra::reports::ui {

void installReportCommands(shell::Tfrmicra& window, shell::Session& session)
{
    window.setCommand(shell::Cmd::RaporlarEkrani, [&window, &session] {
        TFrmRaporEkrani screen(session, &window);
        // The criteria come first, over the opened screen.
        QTimer::singleShot(0, &screen, [&screen] { screen.start(); });
        screen.exec();
    });
}

}  // namespace icra::reports::ui
