/*
 * Treats a printer's output file as newly written only when it exists and was modified no earlier
 * than a second before the object was built, so an older file of that name is not reported.
 */
#include "shell/ui/printedfile.h"

#include "shell/messages.h"
#include "shell/qttranslations.h"

#include <QFileInfo>
#include <QPrinter>

namespace icra::shell {

QString PrintedFileReport::report(const QPrinter& printer) const
{
    const QString file = printer.outputFileName();
    if (file.isEmpty())
        return {};
    const QFileInfo written(file);
    if (!written.exists() || written.lastModified() < since_)
        return {};
    messages().inform(savedMessage(written.absoluteFilePath()));
    return written.absoluteFilePath();
}

}  // namespace icra::shell
