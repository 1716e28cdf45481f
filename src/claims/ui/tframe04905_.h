#pragma once
// TFrame04905_: Other claims (`tip04905`): amount, claim date, interest and description.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame04905_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame04905_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
