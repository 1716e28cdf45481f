/*
 * Builds a ClaimFrame for the file icraSira showing the Tip04907 table, and names it.
 */
#include "claims/ui/tframe04907_.h"

namespace icra::claims::ui {

TFrame04907_::TFrame04907_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip04907}, parent)
{
    setObjectName(QStringLiteral("Frame04907_1"));
}

}  // namespace icra::claims::ui
