#pragma once
// TFrame05301_: Judgment items (`tip05301`): creditor, claim type, amount and interest.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame05301_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame05301_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
