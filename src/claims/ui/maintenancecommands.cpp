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

namespace icra::claims::ui {

namespace {

template <typename W>
void command(shell::Tfrmicra& window, shell::Session& session, shell::Cmd cmd)
{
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
    TFormAlacakBilgileri::setInterestDetailOpener([&session](QWidget* parent, qint64 icraSira) {
        TFrmfaizlerdetay w(session, icraSira, parent);
        w.exec();
    });
}

}  // namespace icra::claims::ui
