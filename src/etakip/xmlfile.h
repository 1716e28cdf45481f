#pragma once
// Writing the finished document: into a temporary file beside the target,
// renamed over it only when everything was written, so that a failed write
// never leaves a half file under the user's name.

#include <QByteArray>
#include <QString>

namespace icra::etakip {

// True when `path` now holds `document`; otherwise `error` is the message
// for the user (the file and the cause) and the target is untouched.
bool writeDocument(const QString& path, const QByteArray& document, QString* error = nullptr);

}  // namespace icra::etakip
