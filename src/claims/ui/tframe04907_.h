#pragma once
// TFrame04907_: Water utility claims (`tip04907`): amount, earlier penalty and its tax, penalty from the referral date
// and its tax, cleaning tax and its penalty.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame04907_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame04907_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
