/*
 * Builds a ClaimFrame for the file icraSira with an empty table list, and names it.
 */
#include "claims/ui/tframe00000_.h"

namespace icra::claims::ui {

TFrame00000_::TFrame00000_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {}, parent)
{
    setObjectName(QStringLiteral("Frame00000_1"));
}

}  // namespace icra::claims::ui
