#pragma once
// TFrame16301_: Bills and cheques (`tip16301` in the upper grid, `tip16302` in the lower one).

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame16301_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame16301_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
