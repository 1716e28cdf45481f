/*
 * Builds a ClaimFrame for the file icraSira showing the Tip04901 table, and names it.
 */
#include "claims/ui/tframe04901_.h"

namespace icra::claims::ui {

TFrame04901_::TFrame04901_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip04901}, parent)
{
    setObjectName(QStringLiteral("Frame04901_1"));
}

}  // namespace icra::claims::ui
