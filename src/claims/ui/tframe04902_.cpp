/*
 * Builds a ClaimFrame for the file icraSira showing the Tip04902 table, and names it.
 */
#include "claims/ui/tframe04902_.h"

namespace icra::claims::ui {

TFrame04902_::TFrame04902_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip04902}, parent)
{
    setObjectName(QStringLiteral("Frame04902_1"));
}

}  // namespace icra::claims::ui
