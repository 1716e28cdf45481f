#include "etakip/xmlfile.h"

#include <QSaveFile>

namespace icra::etakip {

bool writeDocument(const QString& path, const QByteArray& document, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace icra::etakip
