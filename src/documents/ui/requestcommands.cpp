/*
 * Binds three main-window commands. "TakipTalebi" computes the current file's filing totals in a
 * TFrmHesapla, hands that calculator to TFrmtakipy, and turns rate-table, money-overflow and
 * database errors into messages inside the command. "SonHesap" opens TFrmsondurumy for the current
 * file, and the third command edits the request user texts through Tfrmprmtrtalep.
 */
#include "documents/ui/requestcommands.h"

#include "calc/interest.h"
#include "calc/money.h"
#include "calc/valuenotices.h"
#include "calc/tfrmhesapla.h"
#include "documents/ui/tfrmprmtrtalep.h"
#include "documents/ui/tfrmsondurumy.h"
#include "documents/ui/tfrmtakipy.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/ui/tfrmicra.h"

namespace icra::documents::ui {

void installRequestCommands(shell::Tfrmicra& window, shell::Session& session)
{
    window.setCommand(shell::Cmd::TakipTalebi, [&window, &session] {
        const qint64 file = window.currentFile();
        // A file number of zero or below means no file is current, so the command does nothing and
        // no totals are computed.
        if (file <= 0)
            return;
        // The figures the request lists: the file's totals at filing.
        calc::TFrmHesapla hesap(session);
        hesap.setCurrentFile(file);
        try {
            hesap.ComputeFilingTotals();
            TFrmtakipy w(session, file, &hesap, &window);
            // Missing values are offered only when the request window actually opened, just before
            // it runs.
            if (w.opened()) {
                calc::OfferMissingValues(calc::DocumentMissingHeading, calc::MissingValuesOf(session, file));
                w.run();
            }
        } catch (const calc::RateTableError& e) {
            calc::ReportRateTableStop(e);
        } catch (const calc::MoneyOverflow& e) {
            shell::messages().error(e.text(), e.title());
        } catch (const db::DbError& e) {
            shell::messages().error(e.text());
        }
    });
    window.setCommand(shell::Cmd::SonHesap, [&window, &session] {
        if (window.currentFile() <= 0)
            return;
        TFrmsondurumy w(session, window.currentFile(), &window);
        w.run();
    });
    window.setCommand(shell::Cmd::TakipTalebiTanimlari, [&window, &session] {
        Tfrmprmtrtalep w(session.db(), &window);
        w.exec();
    });
}

}  // namespace icra::documents::ui
