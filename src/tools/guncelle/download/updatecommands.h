#pragma once
// The main window's update items: the download after the update check's
// "Evet" (TFrmGuncelleURL) and "Duyuru", which opens the maker's current
// announcement in the web browser.

#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QObject;

namespace icra::shell {
class Tfrmicra;
}

namespace icra::guncelle::ui {

// "Duyuru": fetches the announcement's address from `site` and hands it to
// `open` when it is a web address; an unreachable site does nothing.
void showAnnouncement(QNetworkAccessManager* network, const QString& site, QObject* context,
                      std::function<void(const QUrl&)> open);

void installUpdateCommands(shell::Tfrmicra& window);

}  // namespace icra::guncelle::ui
