#pragma once
// "Word'e Gönder": the merged report is written as an RTF file and opened
// with the system's handler for RTF (the office's word processor).

#include <QString>
#include <QUrl>

#include <functional>

class QTextDocument;

namespace icra::reports {

// Opens a file with its handler; QDesktopServices::openUrl by default.
using UrlOpener = std::function<bool(const QUrl&)>;

// Writes `doc` into a new RTF file in the temporary folder (named after
// `caption`) and opens it. On failure returns false and `message` says why;
// nothing else changes.
bool sendToWordProcessor(const QTextDocument& doc, const QString& caption, QString* message,
                         const UrlOpener& opener = {}, QString* writtenPath = nullptr);

}  // namespace icra::reports
