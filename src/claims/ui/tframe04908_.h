#pragma once
// TFrame04908_: Telephone claims (`tip04908`): line, amount, late-payment charge and interest.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame04908_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame04908_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
