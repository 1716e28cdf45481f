/*
 * Carries out one download run as a chain of asynchronous requests. start() reads the release
 * date, fetch() then gets the package and after it the signature into the download folder, and the
 * last callback verifies the pair and emits finished() with one Outcome. Every request passes
 * allowedAddress first, and finish() lets only the first outcome through. The free functions
 * supply the addresses, the folder and the message text that the windows use.
 */
#include "tools/guncelle/download/updatedownload.h"

#include "schema/outputfile.h"
#include "shell/notices.h"
#include "tools/guncelle/updatepackage.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStandardPaths>

#include <memory>

namespace icra::guncelle {

QString fileMissingMessage(const QString& site)
{
    return QStringLiteral("Dosya alınamadı, güncelle dosyasını ") + site + QStringLiteral(" sitesinden indirebilirsiniz...");
}

bool allowedAddress(const QUrl& url)
{
    // A relative or host-less address is refused before its scheme is looked at.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

bool openableAnnouncement(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // Unlike allowedAddress, plain http to any host passes here, because the page goes to the
    // browser and is not downloaded.
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

QString packagePath(const QString& releaseDate)
{
    // The date is inserted unchecked; start() calls this only after the date has matched eight
    // digits.
    return QStringLiteral("/Update/OmbrelaIcra/") + releaseDate + QStringLiteral("/OmbrelaIcraGuncelle.paket");
}

QString downloadFolder()
{
    // The locations are tried in order, and the first one that Qt reports and that exists or can
    // be created is used.
    for (const auto where : {QStandardPaths::DownloadLocation, QStandardPaths::DesktopLocation, QStandardPaths::TempLocation}) {
        const QString folder = QStandardPaths::writableLocation(where);
        if (!folder.isEmpty() && QDir().mkpath(folder))
            return folder;
    }
    return QDir::tempPath();
}

UpdateDownload::UpdateDownload(QNetworkAccessManager* network, QString site, QString folder, QString publicKeyFile,
                               QObject* parent)
    : QObject(parent), network_(network), site_(std::move(site)), folder_(std::move(folder)),
      publicKey_(std::move(publicKeyFile))
{
}

void UpdateDownload::finish(Outcome o)
{
    // Keeps finished() to a single emission: a later callback reporting another result is dropped.
    if (done_)
        return;
    done_ = true;
    emit finished(o);
}

void UpdateDownload::fetch(const QString& path, const QString& file, std::function<void(bool ok)> done)
{
    const QUrl url = shell::makerAddress(site_, path);
    // A refused address reports failure through `done` at once, with no request, so the caller's
    // chain carries on as it would after a network error.
    if (!allowedAddress(url)) {
        done(false);
        return;
    }
    QNetworkRequest request(url);
    // The transfer is aborted after 60 seconds with no data moving, and redirects from https down
    // to http are not followed.
    request.setTransferTimeout(60000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    // what arrives goes into a temporary file that replaces `file` only when complete
    auto out = std::make_shared<io::OutputFile>(file);
    // The open result is checked only when the reply finishes, so a file that could not be opened
    // still makes the fetch fail.
    const bool opened = out->open();
    connect(reply, &QNetworkReply::downloadProgress, this, [this, file](qint64 received, qint64 total) {
        // Only the package transfer reaches progress(); the signature fetch runs the same code but
        // writes to a different file.
        if (file == packageFile_)
            emit progress(received, total);
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, out] { out->write(reply->readAll()); });
    connect(reply, &QNetworkReply::finished, this, [reply, out, opened, done] {
        // The reply is still read below; deleteLater defers the deletion until control returns to
        // the event loop.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A missing status attribute reads as 0 and is accepted, as is 200; any other status, such
        // as 404, fails.
        const bool ok = opened && reply->error() == QNetworkReply::NoError && (status == 0 || status == 200);
        if (!ok) {
            out->discard();
            done(false);
            return;
        }
        // Picks up any bytes left after the last readyRead, and the commit's result becomes the
        // fetch's result.
        out->write(reply->readAll());
        done(out->commit());
    });
}

void UpdateDownload::start()
{
    // A blank site ends the run as Failed before any request is made.
    if (site_.trimmed().isEmpty()) {
        finish(Outcome::Failed);
        return;
    }
    // The release date first: a small text file.
    const QUrl dateUrl = shell::makerAddress(site_, shell::kReleaseDatePath);
    if (!allowedAddress(dateUrl)) {
        finish(Outcome::Failed);
        return;
    }
    QNetworkRequest request(dateUrl);
    request.setTransferTimeout(30000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // At most 1024 bytes are read and the first eight characters are kept after trimming:
        // "YYYYMMDD\r\n" yields the date, while seven digits fail the match below.
        const QString date = QString::fromUtf8(reply->read(1024)).trimmed().left(8);
        static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
        if (reply->error() != QNetworkReply::NoError || (status != 0 && status != 200)
            || !eightDigits.match(date).hasMatch()) {
            finish(Outcome::Failed);
            return;
        }
        // Copies from an earlier run are removed first, so any file present after the fetches was
        // written by this run.
        packageFile_ = QDir(folder_).filePath(kLocalPackageName);
        QFile::remove(packageFile_);
        QFile::remove(packageFile_ + kSignatureSuffix);
        fetch(packagePath(date), packageFile_, [this, date](bool ok) {
            if (!ok) {
                finish(Outcome::Failed);
                return;
            }
            // The callback runs even when the signature fetch failed, so the outcome is always
            // decided by the checks below.
            fetch(packagePath(date) + kSignatureSuffix, packageFile_ + kSignatureSuffix, [this](bool sigOk) {
                // A package that is gone after a successful fetch is reported as FileMissing,
                // separate from Failed.
                if (!QFile::exists(packageFile_)) {
                    finish(Outcome::FileMissing);
                    return;
                }
                if (!sigOk)
                    QFile::remove(packageFile_ + kSignatureSuffix);  // checked below: unsigned
                QString why;
                if (!openVerifiedPackage(packageFile_, publicKey_, &why)) {
                    removeDownloadedPackage(packageFile_);  // ours: downloaded just now under our name
                    // refusal_ is set only on the Refused path and holds openVerifiedPackage's
                    // reason for the window to show.
                    refusal_ = why;
                    finish(Outcome::Refused);
                    return;
                }
                finish(Outcome::Ready);
            });
        });
    });
}

}  // namespace icra::guncelle
