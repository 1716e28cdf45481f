/*
 * Registers four main-window commands: client account, payment plan, backup and restore. The
 * file-bound commands do nothing when no file is selected. The plan window is destroyed at the end
 * of its block before the date field is reset to today. A successful restore quits through a
 * zero-delay timer, so quit runs from the event loop after the command returns.
 */
#include "activity/ui/accountcommands.h"

#include "activity/ui/tformmuvekkilcari.h"
#include "activity/ui/tfrmodemeplan.h"
#include "activity/ui/tfrmyedekle.h"
#include "shell/ui/datefield.h"
#include "shell/ui/tfrmicra.h"

#include <QApplication>
#include <QTimer>

namespace icra::activity::ui {

void installAccountCommands(shell::Tfrmicra& window)
{
    window.setCommand(shell::Cmd::MuvekkilCari, [&window] {
        if (window.currentFile() == 0)
            return;
        TFormMuvekkilCari screen(window.session(), window.currentFile(), &window);
        // A screen that could not load its file is not shown.
        if (screen.hasFile())
            screen.exec();
    });
    window.setCommand(shell::Cmd::OdemePlani, [&window] {
        if (window.currentFile() == 0)
            return;
        {
            TFrmOdemePlan plan(window.session(), window.currentFile(), &window);
            plan.exec();
        }
        window.dateField()->setValue(QDate::currentDate());
    });
    window.setCommand(shell::Cmd::VeritabaniYedekle, [&window] {
        TFrmYedekle w(window.session(), TFrmYedekle::Mode::Backup, &window);
        w.run();
    });
    window.setCommand(shell::Cmd::YedegeDon, [&window] {
        TFrmYedekle w(window.session(), TFrmYedekle::Mode::Restore, &window);
        if (w.run())
            QTimer::singleShot(0, qApp, &QApplication::quit);
    });
}

}  // namespace icra::activity::ui
