#pragma once
// TFrame04903_: Bank claims (`tip04903`): amount, earlier interest and its BSMV, interest from the referral date and
// its BSMV, notice cost.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame04903_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame04903_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
