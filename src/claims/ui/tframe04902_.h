#pragma once
// TFrame04902_: Commercial claims (`tip04902`): amount, invoice date, interest and notice cost.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame04902_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame04902_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
