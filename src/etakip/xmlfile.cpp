/*
 * Passes the path, the bytes and the error slot straight to io::writeFile.
 */
#include "etakip/xmlfile.h"

#include "schema/outputfile.h"

namespace icra::etakip {

bool writeDocument(const QString& path, const QByteArray& document, QString* error)
{
    return io::writeFile(path, document, error);
}

}  // namespace icra::etakip
