/*
 * Binds the main window's document commands to dialogs. Most commands open a document window for
 * the current file through openFor, the asset-declaration list gets the given file chooser, and
 * the bulk print collects a selection first. The lambdas hold the window and the session by
 * reference, so both must outlive the installed commands.
 */
#include "documents/ui/documentcommands.h"

#include "documents/ui/tfrmkapaky.h"
#include "documents/ui/tfrmtakipkarti.h"
#include "documents/ui/tfrmtebligzarfionarka.h"
#include "documents/ui/tfrmtebligzarfiy.h"
#include "documents/ui/tfrmtoplubaski.h"
#include "documents/ui/tfrmvekaletname.h"
#include "files/ui/searchresultmodel.h"
#include "files/ui/tframearabul_.h"
#include "shell/ui/tfrmicra.h"

namespace icra::documents {

namespace {

template <typename Window>
void openFor(shell::Tfrmicra& window, shell::Session& session)
{
    // Without a current file (an id of 0 or less) the command does nothing.
    if (window.currentFile() <= 0)
        return;
    // The window runs modally and is gone when the command returns.
    Window w(session, window.currentFile(), &window);
    w.run();
}

}  // namespace

void installDocumentCommands(shell::Tfrmicra& window, shell::Session& session, TFrmMalbeyani::FileChooser chooseFiles)
{
    using shell::Cmd;
    window.setCommand(Cmd::TakipKarti, [&window, &session] { openFor<TFrmTakipKarti>(window, session); });
    window.setCommand(Cmd::TebligZarfi, [&window, &session] { openFor<TFrmTebligZarfiy>(window, session); });
    window.setCommand(Cmd::TebligZarfiArkaliOnlu,
                      [&window, &session] { openFor<TFrmTebligZarfionarka>(window, session); });
    window.setCommand(Cmd::KapakSayfasi, [&window, &session] { openFor<TFrmKapaky>(window, session); });
    window.setCommand(Cmd::Vekaletname, [&window, &session] { openFor<TFrmVekaletname>(window, session); });
    window.setCommand(Cmd::MalBeyanindaBulunmayanlar, [&window, &session, chooseFiles] {
        TFrmMalbeyani w(session, chooseFiles, &window);
        w.run();
    });
    window.setCommand(Cmd::TopluDokum, [&window, &session] {
        BulkSelection selection;
        selection.currentFile = window.currentFile();
        // From the search view, the Icra_sira of each row whose `c` is set is collected; from any
        // other view only the current file is passed.
        if (window.view() == shell::View::Search) {
            selection.fromSearch = true;
            if (auto* search = qobject_cast<files::ui::TFrameArabul_*>(window.viewWidget(shell::View::Search)))
                for (const auto& row : search->model()->rows())
                    if (row.c)
                        selection.ticked << row.Icra_sira;
        }
        TFrmTopluBaski w(session, selection, &window);
        w.exec();
    });
}

}  // namespace icra::documents
