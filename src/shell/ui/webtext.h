#pragma once
// Fetching a small text file from the maker's web site without holding up
// the window. A failed fetch (no address, no answer, an error, a time-out)
// gives an empty text and says nothing.

#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QObject;

namespace icra::shell {

// Calls `done` once, later, on the window thread, with the text (UTF-8) or "".
// An invalid `url` gives "" without any request. `context` ends the wait
// when it is destroyed.
void fetchText(QNetworkAccessManager* manager, const QUrl& url, QObject* context,
               std::function<void(const QString&)> done, int timeoutMs = 10000);

}  // namespace icra::shell
