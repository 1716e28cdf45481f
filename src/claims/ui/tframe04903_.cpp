/*
 * Builds a ClaimFrame for the file icraSira showing the Tip04903 table, and names it.
 */
#include "claims/ui/tframe04903_.h"

namespace icra::claims::ui {

TFrame04903_::TFrame04903_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip04903}, parent)
{
    setObjectName(QStringLiteral("Frame04903_1"));
}

}  // namespace icra::claims::ui
