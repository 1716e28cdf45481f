#pragma once
// TFrame00000_: The screen of the files without claim items (the unsaved new file, eviction without judgment): an empty
// panel.

#include "claims/ui/claimframe.h"

namespace icra::claims::ui {

class TFrame00000_ : public ClaimFrame {
    Q_OBJECT
public:
    TFrame00000_(shell::Session& session, qint64 icraSira, QWidget* parent = nullptr);
};

}  // namespace icra::claims::ui
