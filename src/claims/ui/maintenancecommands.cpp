/*
 * Registers, on the main window, a command for each window that keeps a reference table. It also
 * registers openers by caption that show the window for a place named in a message about a missing
 * value. Each window is built on the stack and run modally, so it exists only while open. The
 * openers capture the main window and session by reference and are removed when the main window is
 * destroyed. The interest detail opener handed to TFormAlacakBilgileri captures only the session.
 */
#include "claims/ui/maintenancecommands.h"

#include "claims/ui/tformalacakbilgileri.h"
#include "claims/ui/tformkurtablosu.h"
#include "claims/ui/tfrmalacaktipduzenle.h"
#include "claims/ui/tfrmfaizadlari.h"
#include "claims/ui/tfrmfaizler.h"
#include "claims/ui/tfrmfaizlerdetay.h"
#include "claims/ui/tfrmprmtr.h"
#include "claims/ui/tfrmprmtrav.h"
#include "shell/ui/tfrmicra.h"
#include "shell/valuewindows.h"

namespace icra::claims::ui {

namespace {

template <typename W>
void command(shell::Tfrmicra& window, shell::Session& session, shell::Cmd cmd)
{
    // The captured window and session are references, so both must outlive the registered command.
    window.setCommand(cmd, [&window, &session] {
        W w(session, &window);
        w.exec();
    });
}

}  // namespace

void installMaintenanceCommands(shell::Tfrmicra& window, shell::Session& session)
{
    command<TFrmAlacakTipDuzenle>(window, session, shell::Cmd::IlamliAlacakTipiSecimi);
    command<TFrmfaizler>(window, session, shell::Cmd::FaizOranlari);
    command<TFrmFaizlerx>(window, session, shell::Cmd::KullaniciAkdiFaizOranlari);
    command<TFrmfaizadlari>(window, session, shell::Cmd::FaizIsimleri);
    command<TFormkurtablosu>(window, session, shell::Cmd::DovizKuruTablosu);
    command<Tfrmprmtr>(window, session, shell::Cmd::OnDegerler);
    command<Tfrmprmtrav>(window, session, shell::Cmd::AvukatUcretTarifesi);
    // The windows a message naming a missing value offers to open.
    shell::setValueWindowOpener(QStringLiteral("Ön Değerler"), [&window, &session](const shell::ValuePlace& at) {
        Tfrmprmtr w(session, &window);
        // With a valid date, the constants window opens on the card for that date; otherwise it
        // opens in its own default view.
        if (at.date.isValid())
            w.showCardFor(at.date);
        w.exec();
    });
    shell::setValueWindowOpener(QStringLiteral("Faiz Tablosu"), [&window, &session](const shell::ValuePlace& at) {
        TFrmfaizler w(session, &window);
        // The rates window gets the interest type and the date even when the date is invalid.
        w.showTypeAt(at.interestType, at.date);
        w.exec();
    });
    shell::setValueWindowOpener(QStringLiteral("Kur Tablosu"), [&window, &session](const shell::ValuePlace& at) {
        TFormkurtablosu w(session, &window);
        if (at.date.isValid())
            w.showDate(at.date);
        w.exec();
    });
    shell::setValueWindowOpener(QStringLiteral("Avukat Ücret Tarifesi"), [&window, &session](const shell::ValuePlace&) {
        Tfrmprmtrav w(session, &window);
        w.exec();
    });
    // The openers hold a reference to the main window, so they are cleared when it is destroyed.
    QObject::connect(&window, &QObject::destroyed, [] {
        // These names must match the captions registered above exactly, or the opener stays.
        for (const char* name : {"Ön Değerler", "Faiz Tablosu", "Kur Tablosu", "Avukat Ücret Tarifesi"})
            shell::setValueWindowOpener(QString::fromUtf8(name), {});
    });
    TFormAlacakBilgileri::setInterestDetailOpener([&session](QWidget* parent, qint64 icraSira) {
        TFrmfaizlerdetay w(session, icraSira, parent);
        w.exec();
    });
}

}  // namespace icra::claims::ui
