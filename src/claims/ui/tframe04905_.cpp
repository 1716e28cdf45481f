/*
 * Builds a ClaimFrame for the file icraSira showing the Tip04905 table, and names it.
 */
#include "claims/ui/tframe04905_.h"

namespace icra::claims::ui {

TFrame04905_::TFrame04905_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip04905}, parent)
{
    setObjectName(QStringLiteral("Frame04905_1"));
}

}  // namespace icra::claims::ui
