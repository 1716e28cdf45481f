/*
 * Builds a ClaimFrame for the file icraSira with the Tip16301 and Tip16302 tables, in that order,
 * and names it.
 */
#include "claims/ui/tframe16301_.h"

namespace icra::claims::ui {

TFrame16301_::TFrame16301_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip16301, ClaimTable::Tip16302}, parent)
{
    setObjectName(QStringLiteral("Frame16301_1"));
}

}  // namespace icra::claims::ui
