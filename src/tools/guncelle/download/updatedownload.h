#pragma once
// Downloading a release for the main program: the release date, then the
// package and its signature from the maker's site into the download folder.
// The signature is checked before the update program is started with the
// package; a package that fails the check is deleted.
//
// Addresses (on the site named by the `WebAdresi` setting):
//   /Update/OmbrelaIcra/GuncelTarih.txt                 release date YYYYMMDD
//   /Update/OmbrelaIcra/<date>/OmbrelaIcraGuncelle.paket the package
//   ... .paket.imza                                      its signature
//   /Duyurular/Duyuru.txt                                address of the announcement
// Only HTTPS is used; plain HTTP only to this machine itself (127.0.0.1,
// ::1, localhost), where nothing travels over a network.

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace icra::guncelle {

inline const QString kDownloadFailed = QStringLiteral("Dosya alınamadı. Lütfen internet bağlantınızı kontrol edin.");
inline const QString kAnnouncementPath = QStringLiteral("/Duyurular/Duyuru.txt");
inline const QString kLocalPackageName = QStringLiteral("PellomarGuncelle.paket");

// "Dosya alınamadı, güncelle dosyasını <site> sitesinden indirebilirsiniz..."
QString fileMissingMessage(const QString& site);

// True for an https address, or an http address of this machine.
bool allowedAddress(const QUrl& url);

// The address of an announcement that may be opened: http or https only.
bool openableAnnouncement(const QUrl& url);

// "/Update/OmbrelaIcra/<date>/OmbrelaIcraGuncelle.paket"
QString packagePath(const QString& releaseDate);

// Where downloads go: the user's download folder, else the desktop, else
// the temporary folder.
QString downloadFolder();

// One download run; emits progress() while data arrives and finished() once.
class UpdateDownload : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Ready, Failed, FileMissing, Refused };

    UpdateDownload(QNetworkAccessManager* network, QString site, QString folder, QString publicKeyFile,
                   QObject* parent = nullptr);

    void start();
    const QString& packageFile() const { return packageFile_; }
    const QString& refusal() const { return refusal_; }

signals:
    void progress(qint64 received, qint64 total);
    void finished(icra::guncelle::UpdateDownload::Outcome outcome);

private:
    void fetch(const QString& path, const QString& file, std::function<void(bool ok)> done);
    void finish(Outcome o);
    QNetworkAccessManager* network_;
    QString site_;
    QString folder_;
    QString publicKey_;
    QString packageFile_;
    QString refusal_;
    bool done_ = false;
};

}  // namespace icra::guncelle
