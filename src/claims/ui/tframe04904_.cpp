/*
 * Builds a ClaimFrame for the file icraSira showing the Tip04904 table, and names it.
 */
#include "claims/ui/tframe04904_.h"

namespace icra::claims::ui {

TFrame04904_::TFrame04904_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip04904}, parent)
{
    setObjectName(QStringLiteral("Frame04904_1"));
}

}  // namespace icra::claims::ui
