#pragma once
// TFrame04901_: Notes of an ordinary claim (`tip04901`): amount, issue and due dates, interest, protest cost,
// commission, guarantor.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame04901_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame04901_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
