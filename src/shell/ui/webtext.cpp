/*
 * Fetches a short text over the network with QNetworkAccessManager and hands it once to a callback
 * run in the context object's thread. Every kind of failure arrives as an empty string.
 */
#include "shell/ui/webtext.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace icra::shell {

void fetchText(QNetworkAccessManager* manager, const QUrl& url, QObject* context,
               std::function<void(const QString&)> done, int timeoutMs)
{
    if (!url.isValid() || url.isEmpty()) {
        // Even with no request, the answer comes later through the event loop, never inside
        // fetchText, and not at all once context is destroyed.
        QTimer::singleShot(0, context, [done] { done(QString()); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // Follows redirects except those that lower security, such as a redirect from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager->get(request);
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A status of 0 means the reply carried no HTTP status, as with a non-HTTP URL, and is
        // accepted.
        if (reply->error() != QNetworkReply::NoError || (status != 0 && status != 200)) {
            done(QString());
            return;
        }
        // Small files only: anything beyond 64 KiB is not a message.
        done(QString::fromUtf8(reply->read(64 * 1024)).trimmed());
    });
}

}  // namespace icra::shell
