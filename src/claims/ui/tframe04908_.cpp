/*
 * Builds a ClaimFrame for the file icraSira showing the Tip04908 table, and names it.
 */
#include "claims/ui/tframe04908_.h"

namespace icra::claims::ui {

TFrame04908_::TFrame04908_(shell::Session& session, qint64 icraSira, QWidget* parent)
    : ClaimFrame(session, icraSira, {ClaimTable::Tip04908}, parent)
{
    setObjectName(QStringLiteral("Frame04908_1"));
}

}  // namespace icra::claims::ui
