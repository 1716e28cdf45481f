/*
 * Maps a proceeding type code to the object name of its claim entry frame; several codes share one
 * frame.
 */
#include "files/claimframes.h"

namespace icra::files {

QString claimFrameName(const QString& proceedingType)
{
    // The code is trimmed and read as an integer, so "04901" and "4901" both give Frame04901_1.
    // Text that is not a number gives "".
    const QString code = proceedingType.trimmed();
    bool ok = false;
    const int n = code.toInt(&ok);
    if (!ok)
        return {};
    switch (n) {
    case 1: case 5601: case 5602: return QStringLiteral("Frame00000_1");
    case 4901: return QStringLiteral("Frame04901_1");
    case 4902: return QStringLiteral("Frame04902_1");
    case 4903: return QStringLiteral("Frame04903_1");
    case 4904: case 5101: case 5102: return QStringLiteral("Frame04904_1");
    case 4905: case 5001: return QStringLiteral("Frame04905_1");
    case 4907: return QStringLiteral("Frame04907_1");
    case 4908: return QStringLiteral("Frame04908_1");
    case 4999: case 5199: case 5301: case 5401: case 5501: case 15101: case 15201: return QStringLiteral("Frame05301_1");
    case 5201: case 15301: case 16301: return QStringLiteral("Frame16301_1");
    // A number that is not listed gets no frame.
    default: return {};
    }
}

}  // namespace icra::files
