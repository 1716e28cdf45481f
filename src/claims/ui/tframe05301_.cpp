/*
 * Builds a ClaimFrame for the file icraSira showing the Tip05301 table, and names it.
 */
#include "claims/ui/tframe05301_.h"

namespace icra::claims::ui {

TFrame05301_::TFrame05301_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip05301}, parent)
{
    setObjectName(QStringLiteral("Frame05301_1"));
}

}  // namespace icra::claims::ui
