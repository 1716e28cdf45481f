/*
 * Binds each report and list command of the main window to a lambda that builds the matching
 * window and runs it. open constructs the window with the session database, any extra arguments
 * and the main window as parent. The lambdas hold pointers to the main window and the session, so
 * both must outlive the commands.
 */
#include "reports/ui/printedreportcommands.h"

#include "files/filesearch.h"
#include "reports/ui/masterdetailwindow.h"
#include "reports/ui/rowlistwindow.h"
#include "reports/ui/tfrmbilarapor.h"
#include "reports/ui/tfrmicradosyalari.h"
#include "reports/ui/tfrmtahsilatrapor.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmicra.h"

namespace icra::reports {

namespace {

template <typename Window, typename... Args>
void open(shell::Tfrmicra& window, shell::Session& session, Args... args)
{
    // The window is a local variable, destroyed when open returns, so it exists only while run()
    // does.
    Window w(session.db(), args..., &window);
    w.run();
}

}  // namespace

void installPrintedReportCommands(shell::Tfrmicra& window, shell::Session& session)
{
    using shell::Cmd;
    // The pointers are captured by value, so each lambda does not depend on this function's frame.
    auto* w = &window;
    auto* s = &session;
    window.setCommand(Cmd::MasraflarRaporu, [w, s] { open<TFrmRaporMasraflar>(*w, *s); });
    window.setCommand(Cmd::TahsilatlarRaporu, [w, s] {
        // The creditor and debtor names of every file, as they are now.
        try {
            // The name tables are rebuilt before the collections report opens. On a database error
            // the message is shown and no window opens.
            files::FileSearch(s->db()).buildNameTables();
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
            return;
        }
        open<TFrmRaporTahsilatlar>(*w, *s);
    });
    window.setCommand(Cmd::HacizBilgileriRaporu, [w, s] { open<TFrmRaporHacizler>(*w, *s); });
    window.setCommand(Cmd::BorclularListesi, [w, s] { open<TFrmRaporBorclular>(*w, *s); });
    window.setCommand(Cmd::TahsilatListesi, [w, s] { open<TFrmTahsilatRapor>(*w, *s); });
    // The same window class serves two commands, told apart by the notification mode.
    window.setCommand(Cmd::BilaTebligler, [w, s] { open<TFrmBilaRapor>(*w, *s, NotificationMode::Unserved); });
    window.setCommand(Cmd::TebligiGelmeyenler, [w, s] { open<TFrmBilaRapor>(*w, *s, NotificationMode::NotServed); });
    window.setCommand(Cmd::IcraDosyalariRaporu, [w, s] {
        // The session's calculation date when it is valid, otherwise today.
        const QDate date = s->CalculationDate.isValid() ? s->CalculationDate : QDate::currentDate();
        open<TFrmicradosyalari>(*w, *s, date);
    });
    window.setCommand(Cmd::MasraflarListesi, [w, s] { open<Tfrmmasraflarliste>(*w, *s); });
    window.setCommand(Cmd::HarclarListesi, [w, s] { open<TFrmharclarlistesi>(*w, *s); });
    window.setCommand(Cmd::MahkemeBilgileriListesi, [w, s] { open<TFrmmahkemeliste>(*w, *s); });
    window.setCommand(Cmd::HacizBilgileriListesi, [w, s] { open<TFrmhacizliste>(*w, *s); });
    window.setCommand(Cmd::TebligatBilgileriListesi, [w, s] { open<TFrmtebligatliste>(*w, *s); });
}

}  // namespace icra::reports
