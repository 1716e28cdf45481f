/*
 * Wires the main window's two update commands: the download command opens a modal TFrmGuncelleURL
 * for the WebAdresi setting, and the announcement command fetches a text file that holds an
 * address and opens that address in the browser. Both commands share one network manager, which
 * the window owns.
 */
#include "tools/guncelle/download/updatecommands.h"

#include "shell/notices.h"
#include "shell/session.h"
#include "shell/ui/commands.h"
#include "shell/ui/tfrmicra.h"
#include "shell/ui/webtext.h"
#include "tools/guncelle/download/tfrmguncelleurl.h"
#include "tools/guncelle/download/updatedownload.h"
#include "tools/guncelle/updatepackage.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>

namespace icra::guncelle::ui {

void showAnnouncement(QNetworkAccessManager* network, const QString& site, QObject* context,
                      std::function<void(const QUrl&)> open)
{
    QUrl address = shell::makerAddress(site, kAnnouncementPath);
    // An address outside https or loopback http is swapped for an empty QUrl instead of being
    // requested.
    if (!allowedAddress(address))
        address = QUrl();
    shell::fetchText(network, address, context, [open](const QString& text) {
        const QUrl page(text.trimmed());
        // The reply must trim to a non-empty http or https address, and a null `open` skips the
        // call.
        if (!text.trimmed().isEmpty() && openableAnnouncement(page) && open)
            open(page);
    });
}

void installUpdateCommands(shell::Tfrmicra& window)
{
    auto* network = new QNetworkAccessManager(&window);
    window.setCommand(shell::Cmd::GuncellemeIndir, [&window, network] {
        TFrmGuncelleURL w(network, window.session().settings.value(shell::Settings::WebAdresi), downloadFolder(),
                          installedPublicKeyPath(), &window);
        w.exec();
    });
    window.setCommand(shell::Cmd::Duyuru, [&window, network] {
        showAnnouncement(network, window.session().settings.value(shell::Settings::WebAdresi), &window,
                         [](const QUrl& page) { QDesktopServices::openUrl(page); });
    });
}

}  // namespace icra::guncelle::ui
