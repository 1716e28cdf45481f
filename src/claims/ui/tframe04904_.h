#pragma once
// TFrame04904_: Rent claims (`tip04904`): amount, interest start, interest and the period's description.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame04904_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame04904_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
